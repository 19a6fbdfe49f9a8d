/*
 * Snapshots the current round and puts it back. The snapshot holds the round's game codes, four
 * cells per player and the pairing and results flags. A window that rewrites the round takes
 * CurrentRoundAsItStands first and hands the snapshot to SaveChangedRoundBoards. ResultsEntered
 * counts the boards that a rewrite would erase. The two wrappers skip a hook that is left null.
 */
#include "tourman/dialogs/changed_round.h"

#include "tournament/capacities.h"
#include "tournament/game_code.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"

#include <cstdint>

// Both hooks start null. SaveChangedRoundBoards and FocusAfterChangedRound treat a null hook as
// nothing to do.
ChangedRoundHooks ChangedRoundWindow;

RoundAsItStood CurrentRoundAsItStands() {
    // Board 0 is included, giving SwissMaxBoards + 1 codes. The flags are copied from
    // IsPairingDone and IsGetResultDone.
    RoundAsItStood round{std::vector<int>(std::size_t(SwissMaxBoards) + 1), {}, IsPairingDone, IsGetResultDone};
    for (int board = 0; board <= SwissMaxBoards; ++board) round.codes[std::size_t(board)] = GameTable(board, CurrentRound);
    // Without a float-history table, each player's fourth cell is stored as 0.
    const bool floats = ActiveTables().floatHistory != nullptr;
    // Player id's cells sit at 4*id to 4*id+3 for ids 0 to the lesser of PlayerCount and
    // MaxPlayers. With 10 players that makes 44 ints.
    for (int id = 0; id <= PlayerCount && id <= MaxPlayers; ++id)
        round.cells.insert(round.cells.end(), {ColorHistory(id, CurrentRound), OpponentTable(id, CurrentRound),
                                               PlayerResultTable(id, CurrentRound),
                                               floats ? FloatHistory(id, CurrentRound) : 0});
    return round;
}

void PutRoundBack(const RoundAsItStood& before) {
    // Bounded both by the board rows and by the snapshot's own length.
    for (int board = 0; board <= SwissMaxBoards && board < int(before.codes.size()); ++board)
        GameTable(board, CurrentRound) = before.codes[std::size_t(board)];
    const bool floats = ActiveTables().floatHistory != nullptr;
    // Stops at the last complete group of four. 44 ints restore ids 0 to 10, and 45 ints would
    // still stop at 10.
    for (std::size_t id = 0; 4 * id + 3 < before.cells.size(); ++id) {
        const int* cells = &before.cells[4 * id];
        // Values are narrowed back to each table's own integer type.
        ColorHistory(int(id), CurrentRound) = std::int16_t(cells[0]);
        OpponentTable(int(id), CurrentRound) = cells[1];
        PlayerResultTable(int(id), CurrentRound) = std::uint16_t(cells[2]);
        if (floats) FloatHistory(int(id), CurrentRound) = std::uint16_t(cells[3]);
    }
    // A re-pairing accepts the round it pairs: one that was not goes back.
    if (before.pairingDone == 0 && IsPairingDone != 0) AcceptanceUndone(before.resultsDone);
    // Called once, after boards, cells and flags are all back.
    RoundBoardsChanged();
}

// A board counts only when both sides hold a player and the digit is not NotPlayed. A board with
// one side 0, such as the BYE's, is never counted.
int ResultsEntered(int round) {
    int entered = 0;
    for (int board = 1; board <= RoundBoardCount(round); ++board) {
        int white, black, digit;
        DecodeGameCode(GameTable(board, round), white, black, digit);
        if (white != 0 && black != 0 && digit != NotPlayed) ++entered;
    }
    return entered;
}

bool SaveChangedRoundBoards(const RoundAsItStood& before) {
    // A missing save hook counts as success.
    return ChangedRoundWindow.save == nullptr || ChangedRoundWindow.save(before);
}

void FocusAfterChangedRound() {
    if (ChangedRoundWindow.focusNextStep) ChangedRoundWindow.focusNextStep();
}
