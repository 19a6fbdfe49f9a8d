/*
 * Edits one player's opponent, result and colour for one accepted round of a Swiss tournament.
 * EditPlayerGames checks the tournament, asks for confirmation and shows the dialog built by
 * OpenGameDialog. The dialog's widgets stay in GameDialog until its window is destroyed.
 * OnGameDialogOk validates the round and the opponent, maps the two drop-downs to a result code
 * and a colour, and refuses a BYE round or a clash with the round's boards. It then writes the
 * three cells and saves them through GameEdit.save. If the save fails, it puts the old cells back
 * and leaves the dialog open.
 */
#include "tourman/dialogs/game_dialog.h"

#include "message_boxes/message_boxes.h"
#include "toolkit/core/draw.h"
#include "toolkit/core/object_attrs.h"
#include "toolkit/core/shell.h"
#include "toolkit/widgets/combo_box.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list.h"
#include "toolkit/widgets/push_button.h"
#include "tourman/dialogs/close_buttons.h"
#include "tournament/game_code.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"
#include "tournament/settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

GameDialogFields GameDialog;
// The save hook is optional: when it is null the edit stays in memory only and the dialog closes.
GameEditHooks GameEdit;

namespace {

constexpr int kFontHelvSmall = 4, kFontTimesSmall = 6;

// Each points text has two codes, chosen by whether the opponent is 0. With "1", opponent 0 gives
// WinUnplayed and opponent 7 gives WinAtBoard.
struct PointsRow {
    const char* text;
    int withoutOpponent, withOpponent;
};
// In the drop-down's order.
constexpr PointsRow kPoints[] = {
    {"0", LossUnplayed, LossAtBoard},
    {"1", WinUnplayed, WinAtBoard},
    {"\xBD", HalfUnplayed, DrawAtBoard},
};

struct ColourRow {
    const char* text;
    int colour;
};
// Each value is the colour written to ColorHistory. "NO TB" also stores 0 but differs from "NOCOL"
// because it forces HalfNoGameCode as the result.
constexpr ColourRow kColours[] = {{"WHITE", 1}, {"BLACK", -1}, {"NOCOL", 0}, {"NO TB", 0}};
constexpr const char* kNoTieBreak = "NO TB";

// Destroy handler: it nulls every field, so OnGameDialogOk and OpenGameDialog never use widgets of
// a window that is gone.
void Forget(WkObject*, WkMessage*, void*, std::uint32_t) {
    GameDialog = GameDialogFields();
}

WkObject* NumberField(WkObject* table, const char* text, int length) {
    WkObject* field = WkCreateEdit(table, text, length, kFontHelvSmall);
    WkEditSetFilter(field, WK_FILTER_DIGITS, nullptr);
    return field;
}

WkObject* DropDown(WkObject* table, const char* text, int length, int rows) {
    WkObject* combo = WkCreateComboBox(table, text, length, length, rows, kFontHelvSmall);
    WkEditSetReadOnly(combo);
    return combo;
}

// The number a digits-only field holds, -1 when it is empty.
int FieldNumber(WkObject* field) {
    const char* text = WkEditGetText(field);
    return text && *text ? std::atoi(text) : -1;
}

std::string FieldText(WkObject* field) {
    const char* text = WkEditGetText(field);
    return text ? text : "";
}

// The user goes on at the refused field, when one is named, typing it over.
void Refuse(MessageNumber message, WkObject* field = nullptr) {
    RefuseFieldValue(field, MessageText(message), MessageText(MsgClose));
}

void RefuseText(const std::string& text) {
    ShowAlert(text, MessageText(MsgClose));
}

} // namespace

std::string GameDialogByeRefusal(int player, int round) {
    return "Player " + std::to_string(player) + " had the BYE in round " + std::to_string(round) +
           ": only the BYE's result can be recorded, opponent 0, points 1 and NOCOL.";
}

std::string GameDialogConflictRefusal(int round, const std::string& conflict) {
    return "This change would contradict the games of round " + std::to_string(round) + ":\n" + conflict +
           ".";
}

WkObject* OpenGameDialog(int player, const char* name) {
    if (GameDialog.window) WkShellDestroy(GameDialog.window);
    GameDialogFields& g = GameDialog;
    std::string title = name ? name : "";
    // Trailing spaces are trimmed. A name made only of spaces gives npos + 1, which is 0, so the
    // whole name is erased.
    title.erase(title.find_last_not_of(' ') + 1);
    title = std::to_string(player) + ": " + title;
    g.window = WkCreateShell(title.c_str(), WK_SHELL_DIALOG);
    WkFormSetSpacing(WkFormOf(g.window), 10);
    WkObjectSetBackgroundImageFile(WkFormOf(g.window), "tile6.bmp", WK_IMAGE_TILED);
    WkObjectAddDestroyHandler(g.window, Forget, nullptr);

    WkObject* table = WkCreateTableForm(g.window, 4);
    WkObjectSetTransparency(table, 255);
    WkObjectSetSize(table, 300, 70);
    for (int message : {MsgRound, MsgOpponent, MsgPoints, MsgColour})
        WkCreateLabel(table, MessageText(message).c_str(), kFontHelvSmall);
    g.round = NumberField(table, "", 2);
    g.opponent = NumberField(table, "0", 3);
    WkEditSetPreset(g.opponent, 1); // the 0 of no opponent, typed over
    // Starts on the text of kPoints' third row, so a plain OK finds a matching row.
    g.points = DropDown(table, "\xBD", 2, 3);
    for (const PointsRow& row : kPoints) WkListAddItem(WkComboBoxGetList(g.points), row.text, 0);
    g.colour = DropDown(table, "NOCOL", 6, 4);
    for (const ColourRow& row : kColours) WkListAddItem(WkComboBoxGetList(g.colour), row.text, 0);

    WkObject* buttons = WkCreateHorizontalForm(g.window);
    WkObjectSetTransparency(buttons, 255);
    WkObjectSetShadow(buttons, 0, 0, 0);
    g.closeButton = WkCreateButton(buttons, MessageText(MsgClose).c_str(), kFontTimesSmall);
    WkButtonSetCallback(g.closeButton, OnCloseDialog, nullptr);
    g.okButton = WkCreateButton(buttons, MessageText(MsgOk).c_str(), kFontTimesSmall);
    // The player id travels as the callback's data, cast to a pointer and read back by
    // OnGameDialogOk.
    WkButtonSetCallback(g.okButton, OnGameDialogOk, reinterpret_cast<void*>(std::intptr_t(player)));
    return g.window;
}

void OnGameDialogOk(WkObject* button, void*, void* data) {
    const GameDialogFields& g = GameDialog;
    const int player = int(reinterpret_cast<std::intptr_t>(data));
    const int round = FieldNumber(g.round);
    // A round proposed is not saved: an edit of it would show in standings
    // that no file of the tournament holds.
    const int lastAccepted = CurrentRoundProposed() ? CurrentRound - 1 : CurrentRound;
    if (round < 1 || round > lastAccepted) return Refuse(MsgRoundOutOfRange, g.round);
    const int opponent = FieldNumber(g.opponent);
    // 0 means no opponent. The player's own id is refused.
    if (opponent < 0 || opponent > PlayerCount || opponent == player)
        return Refuse(MsgPlayerIdOutOfRange, g.opponent);

    const std::string points = FieldText(g.points), colour = FieldText(g.colour);
    // Kept when the points text matches no row.
    int result = LossUnplayed;
    for (const PointsRow& row : kPoints)
        if (points == row.text) result = opponent == 0 ? row.withoutOpponent : row.withOpponent;
    int played = 0;
    for (const ColourRow& row : kColours)
        if (colour == row.text) played = row.colour;
    // Applied after the points lookup, so "NO TB" overrides whatever points were chosen.
    if (colour == kNoTieBreak) result = HalfNoGameCode;

    // What the edit leaves must still agree with the round's games and the
    // other players' cells, or the round-state file saved next would be
    // refused when the tournament is opened again.
    std::vector<int> games;
    bool bye = false;
    for (int board = 1; board <= RoundBoardCount(round); ++board) {
        int white, black, digit;
        DecodeGameCode(GameTable(board, round), white, black, digit);
        // The player had the BYE if ByeBoardResult finds a BYE result on one of his boards.
        bye = bye || ((white == player || black == player) && ByeBoardResult(white, black, false) >= 0);
        games.push_back(GameTable(board, round));
    }
    // On a BYE round only opponent 0, points "1" and a colour of 0 pass. "NO TB" always fails,
    // because it turns the result into HalfNoGameCode.
    if (bye && (opponent != 0 || result != WinUnplayed || played != 0))
        return RefuseText(GameDialogByeRefusal(player, round));
    const OpponentConflict conflict = FindOpponentConflict(
        PlayerCount, games, [&](int id) { return id == player ? opponent : int(OpponentTable(id, round)); });
    if (conflict.player != 0) return RefuseText(GameDialogConflictRefusal(round, conflict.what));

    // The old cells are kept so that a failed save can restore them.
    const auto opponentBefore = OpponentTable(player, round);
    const auto resultBefore = PlayerResultTable(player, round);
    const auto playedBefore = ColorHistory(player, round);
    OpponentTable(player, round) = opponent;
    PlayerResultTable(player, round) = std::uint16_t(result);
    ColorHistory(player, round) = std::int16_t(played);
    // The edit reaches the disk before the standings show it: a stop in
    // between leaves a tournament that holds it, whose next open writes them.
    // One that cannot be saved is taken back, what was typed kept.
    if (GameEdit.save && !GameEdit.save()) {
        OpponentTable(player, round) = opponentBefore;
        PlayerResultTable(player, round) = resultBefore;
        ColorHistory(player, round) = playedBefore;
        return;
    }
    // Reached only after a successful save, or when there is no save hook.
    WkShellDestroy(button);
}

void EditPlayerGames(int player) {
    // No field is named here, so the refusal is only an alert.
    if (ClosedRegistration == 0) return Refuse(MsgRegistrationStillOpen);
    if (IsRoundRobin()) return Refuse(MsgNotInRoundRobin);
    // An answer of 0 stops before the player's id is checked.
    if (AskQuestion(MessageText(MsgChangePlayerGamesQuestion), MessageText(MsgNo), MessageText(MsgYes)) == 0)
        return;
    // An unregistered id only beeps, and no dialog is built.
    if (!IsRegisteredId(player)) {
        WkBeep();
        return;
    }
    WkShellRealize(OpenGameDialog(player, Players[player].name));
}
