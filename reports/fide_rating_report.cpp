/*
 * Builds the three FIDE report files from the round tables and player records: a comma-separated
 * rating list, a cross table, and one card per rating participant. The cross-table order, by
 * standings or by pairing numbers, is computed once and turned into a position per id. That same
 * positions vector feeds both the cross-table cells and the cards, so both refer to opponents by
 * the same numbers. Each writer runs even when an earlier one failed, and the results are combined
 * afterwards. Removal finds the round in each file's head, and the cards go with the cross table.
 */
#include "reports/fide_rating_report.h"

#include "reports/rating_report_data.h"
#include "reports/report_file.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"
#include "tournament/settings.h"
#include "tournament/standings_order.h"

#include <string>

namespace {

// Width of the dashed rules that frame each card's table of games.
constexpr int CardRuleWidth = 81;

// Where the heads name the round reported: the line of the cross table's
// (the cards name none: they are written with it), the seventh field of
// the rating list's first line.
constexpr const char* CrossTableRoundLabel = "\nFinal Cross Table after round ";
constexpr RoundInHead RatingListRound(1, 6);

// Gives 0 for a negative id or one at or past the vector's end. An opponent without a position
// then prints as 0 instead of reading outside the vector.
int PositionOf(const std::vector<int>& positions, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < positions.size()
               ? positions[static_cast<std::size_t>(id)]
               : 0;
}

// The rating list's tournament record and one line per rating participant.
std::string FideRatingList(int players, int rounds) {
    // The tournament record cuts arbiter, name, place and begin date to their field widths with
    // %N.N and ends with the round count. The fixed "0", " 0.0" and "0000" fields are written as
    // they stand.
    std::string out;
    AppendFormat(out, "%8.8s,%-32.32s,0,%3.3s,%8.8s, 0.0,%2d,0000\n",
                 CommaFreeField(Settings.Arbiter).c_str(), CommaFreeField(Settings.Name).c_str(),
                 CommaFreeField(Settings.Place).c_str(), CommaFreeField(Settings.BeginDate).c_str(), rounds);
    // Only ids that pass TakesPartInRating get a line. Points, game count and the average of the
    // opponents' FIDE ratings come from CountRatedGames over rounds 1..rounds.
    for (int id = 1; id <= players; ++id) {
        if (!TakesPartInRating(id, rounds)) continue;
        const Player& p = Players[id];
        const RatedGames games = CountRatedGames(id, rounds);
        AppendFormat(out, "%8d,%-32.32s,%c,%3.3s,%8.8s,%4.1f,%2d,%4lld\n", p.fideId,
                     CommaFreeField(p.name).c_str(), CommaFreeLetter(p.gender),
                     CommaFreeField(p.country).c_str(), CommaFreeField(p.birthDate).c_str(), games.points,
                     games.count, AverageOf(games.fideRatingSum, games.count));
    }
    return out;
}

// One six-character cell of the cross table.
void AppendCrossCell(std::string& out, int player, int round, const std::vector<int>& positions) {
    const int opponent = OpponentTable(player, round);
    const int code = PlayerResultTable(player, round);
    // Without an opponent the cell shows only the unplayed result. The unplayed win and loss codes
    // give +BYE and -BYE, the unplayed half and HalfNoGameCode both give =BYE, and any other code
    // gives " --   ".
    if (opponent == 0) {
        switch (code) {
        case WinUnplayed:
            out += "+BYE  ";
            break;
        case LossUnplayed:
            out += "-BYE  ";
            break;
        case HalfUnplayed:
        case HalfNoGameCode:
            out += "=BYE  ";
            break;
        default:
            out += " --   ";
            break;
        }
        return;
    }
    char result = ' '; // a code no round table should hold keeps the cell's width
    // The three tests exclude each other. An unplayed win or loss that still has an opponent
    // prints + or - with that opponent's position, like a game at the board.
    if (code == WinAtBoard || code == WinUnplayed) result = '+';
    if (code == LossAtBoard || code == LossUnplayed) result = '-';
    if (code == DrawAtBoard || code == HalfUnplayed) result = '=';
    const int colour = ColorHistory(player, round);
    // A colour of 1 is W, -1 is B and anything else N. The cell is the result, the colour letter,
    // the opponent's position left-justified in three columns and a blank, six characters for
    // positions up to 999. For example, a draw as black against position 12 gives "=B12  ".
    const char colourLetter = colour == 1 ? 'W' : (colour == -1 ? 'B' : 'N');
    AppendFormat(out, "%c%c%-3d ", result, colourLetter, PositionOf(positions, opponent));
}

// Row i is player order[i-1], so order must hold at least players ids. The row number printed is
// i, which is that player's position in the positions vector built from the same order.
std::string FideCrossTable(int players, int rounds, const std::vector<int>& order,
                           const std::vector<int>& positions) {
    std::string out;
    AppendFormat(out, "Tournament: %s\n", FieldText(Settings.Name).c_str());
    AppendFormat(out, "%s - %s,%s\n", FieldText(Settings.Place).c_str(),
                 FieldText(Settings.BeginDate).c_str(), FieldText(Settings.EndDate).c_str());
    // CrossTableRoundLabel begins with a newline, so a blank line precedes the round line.
    // RemoveFideReportOfRoundGone searches for this same label to read the round back.
    AppendFormat(out, "%s%d\n\n", CrossTableRoundLabel, rounds);
    for (int i = 1; i <= players; ++i) {
        const int id = order[static_cast<std::size_t>(i - 1)];
        const Player& p = Players[id];
        // A player who is not available gets his name cut to 17 characters followed by "(W)", so
        // the name column stays 20 wide either way.
        const char* head = p.available ? "%3d %-20.20s %4d %3.3s %3.3s %4.1f | "
                                       : "%3d %-17.17s(W) %4d %3.3s %3.3s %4.1f | ";
        AppendFormat(out, head, i, FieldText(p.name).c_str(), p.ratingUsed, FieldText(p.title).c_str(),
                     FieldText(p.country).c_str(), PlayerScores[id].score);
        for (int r = 1; r <= rounds; ++r)
            AppendCrossCell(out, id, r, positions);
        out += '\n';
    }
    return out;
}

// A card lists only the rounds IsRatedGame accepts, each with a running total, and ends with the
// average FIDE rating of those opponents.
void AppendCard(std::string& out, int id, int rounds, const std::vector<int>& positions) {
    const Player& p = Players[id];
    AppendFormat(out, "\n\n%s, %s, %s,%s - Arbiter: %s\n", CommaFreeField(Settings.Name).c_str(),
                 CommaFreeField(Settings.Place).c_str(), CommaFreeField(Settings.BeginDate).c_str(),
                 CommaFreeField(Settings.EndDate).c_str(), CommaFreeField(Settings.Arbiter).c_str());
    AppendFormat(out, "No: %d, Name: %-20.20s, country:%3.3s,  code-FIDE: %8d,  Elo=%4d\n",
                 PositionOf(positions, id), CommaFreeField(p.name).c_str(), CommaFreeField(p.country).c_str(),
                 p.fideId, p.fideRating);
    AppendRule(out, '-', CardRuleWidth);
    out += " round  Col  IDOpp   Name Opponent         codeFIDE   Elo   res   total\n";
    AppendRule(out, '-', CardRuleWidth);
    // Tallied here game by game rather than taken from CountRatedGames, so the total column can
    // show the points after each round.
    RatedGames games;
    for (int r = 1; r <= rounds; ++r) {
        if (!IsRatedGame(id, r)) continue;
        const int opponentId = OpponentTable(id, r);
        const Player& opponent = PlayerRecord(opponentId);
        const int code = PlayerResultTable(id, r);
        ++games.count;
        games.fideRatingSum += opponent.fideRating;
        float result = 0.0f;
        // The res column uses the tournament's score system for a win or draw at the board, while
        // the total adds 1 and 0.5. With a score system other than 1 and 0.5 the two columns
        // differ. Every other code scores 0 in both.
        if (code == WinAtBoard) games.points += 1.0f, result = Settings.ScoreSystem.win;
        if (code == DrawAtBoard) games.points += 0.5f, result = Settings.ScoreSystem.draw;
        const int colour = ColorHistory(id, r);
        // White and black take different halves of a two-character field, so the colours line up
        // in separate columns; any other colour leaves it blank.
        const char* colourText = colour == 1 ? "W " : (colour == -1 ? " B" : "  ");
        AppendFormat(out, "  %2d    %2s   %3d     %-20.20s  %8d   %4d  %3.1f  %4.1f\n", r, colourText,
                     PositionOf(positions, opponentId), CommaFreeField(opponent.name).c_str(),
                     opponent.fideId, opponent.fideRating, result, games.points);
    }
    AppendRule(out, '-', CardRuleWidth);
    AppendFormat(out, " Average Rating Opponent: %4lld  \n", AverageOf(games.fideRatingSum, games.count));
}

std::vector<int> CrossTableOrder(int players, int byStandings) {
    std::vector<int> order;
    for (int id = 1; id <= players; ++id)
        order.push_back(id);
    SortPlayerIds(order, byStandings != 0 ? CompareStandings : ComparePairingNumberOrder);
    return order;
}

// The vector has PlayerRows entries, all 0, and each listed id gets its 1-based place. For
// example, order {5, 2, 9} sets positions[5]=1, positions[2]=2 and positions[9]=3. Every id in
// order must be below PlayerRows.
std::vector<int> PositionsInOrder(const std::vector<int>& order) {
    std::vector<int> positions(PlayerRows, 0);
    for (std::size_t i = 0; i < order.size(); ++i)
        positions[static_cast<std::size_t>(order[i])] = static_cast<int>(i) + 1;
    return positions;
}

} // namespace

// A negative FIDE rating always excludes the player. For example, a rating of 0 with two rated
// games gives false, and a rating of 1850 with one gives true.
bool TakesPartInRating(int player, int rounds) {
    const int rating = PlayerRecord(player).fideRating;
    if (rating < 0) return false;
    const int games = CountRatedGames(player, rounds).count;
    return rating > 0 ? games >= 1 : games >= 3;
}

// The same order and positions that WriteFideCrossTable computes, for ReportedPlayers(players).
std::vector<int> CrossTablePositions(int players, int byStandings) {
    return PositionsInOrder(CrossTableOrder(ReportedPlayers(players), byStandings));
}

// Players and rounds are the reported ones, not the raw counts.
bool WriteFideRatingList(int players) {
    return WriteReportFile(DataFolderFile("fideelo.txt"),
                           FideRatingList(ReportedPlayers(players), ReportedRounds()));
}

// The cross table is written first, then the cards with the same positions, even when the cross
// table failed. The result is true only when both were written.
bool WriteFideCrossTable(int players, int byStandings) {
    const int n = ReportedPlayers(players);
    const std::vector<int> order = CrossTableOrder(n, byStandings);
    const std::vector<int> positions = PositionsInOrder(order);
    const bool ok = WriteReportFile(DataFolderFile("fidecros.txt"),
                                    FideCrossTable(n, ReportedRounds(), order, positions));
    return WriteFideCards(n, positions) && ok;
}

bool WriteFideCards(int players, const std::vector<int>& positions) {
    const int n = ReportedPlayers(players);
    const int rounds = ReportedRounds();
    std::string out;
    for (int id = 1; id <= n; ++id)
        if (TakesPartInRating(id, rounds)) AppendCard(out, id, rounds, positions);
    return WriteReportFile(DataFolderFile("fidecard.txt"), out);
}

// The rating list is checked by the round in its first line's seventh field, the cross table and
// cards together by the round after CrossTableRoundLabel. Both calls always run.
bool RemoveFideReportOfRoundGone(int last, bool roundsLeft) {
    const bool list =
        RemoveReportOfRoundGone({DataFolderFile("fideelo.txt")}, RatingListRound, last, roundsLeft);
    return RemoveReportOfRoundGone({DataFolderFile("fidecros.txt"), DataFolderFile("fidecard.txt")},
                                   CrossTableRoundLabel, last, roundsLeft) &&
           list;
}

// While registration is open nothing is written and no alert appears. Otherwise both writers run
// whatever the other's result, and a single alert covers all three files.
void FideRatingReportCommand(int players, int byStandings) {
    if (!ClosedRegistration) return;
    bool ok = WriteFideRatingList(players);
    ok = WriteFideCrossTable(players, byStandings) && ok;
    ShowAlert(ok ? "OK files FIDEELO.TXT, FIDECARD.TXT, FIDECROS.TXT"
                 : "I cannot save all of the files FIDEELO.TXT, FIDECARD.TXT, FIDECROS.TXT",
              MessageText(MsgClose));
}
