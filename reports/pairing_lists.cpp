/*
 * Writes and removes each round's pairing lists, writes the round-robin schedule, and writes and
 * reads the ".man" pair file. WritePairingLists takes the round's boards once and renders them
 * three ways: a text list with scores, an HTML page through RoundBoardPage whose rows link to
 * player cards, and a board table. Outside round robins it also writes the pair file from the
 * Swiss instance. That file is a board count and then a white and a black id per board.
 * ReadPairFile reads it word by word through WordReader, checks ranges, self-pairings and repeated
 * players, and leaves boards empty on any error.
 */
#include "reports/pairing_lists.h"

#include "reports/html_frame.h"
#include "reports/report_file.h"
#include "reports/round_boards.h"
#include "reports/round_page.h"
#include "tournament/capacities.h"
#include "tournament/files/line_reader.h"
#include "tournament/players.h"
#include "tournament/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// "Tournament: <name>   - Round <r>", the first line of every text list.
void AppendListHeading(std::string& out, int round) {
    AppendFormat(out, "Tournament: %s   - Round %d\n", FieldText(Settings.Name).c_str(), round);
}

std::string ScoreList(int round, const std::vector<RoundBoard>& boards) {
    std::string out;
    AppendListHeading(out, round);
    AppendRule(out, '=', 81);
    for (const RoundBoard& b : boards) {
        // Board number, ids, names cut to 20 characters and scores before the round, with "=
        // ...-..." left blank for the result; a dashed rule follows each board.
        AppendFormat(out, "%3d = %3d %-20.20s (%4.1f) - %3d %-20.20s (%4.1f) = ...-...\n", b.board, b.white.id,
                     b.white.name.c_str(), b.white.score, b.black.id, b.black.name.c_str(), b.black.score);
        AppendRule(out, '-', 81);
    }
    out += '\n';
    return out;
}

void PairingPageRow(std::string& out, const RoundBoard& b) {
    // Each player links to the anchor of his id on playercard.html, and titles and names are
    // HTML-escaped.
    AppendFormat(out,
                 "<tr> <td>%3d</td> <td>  <a href=\"playercard.html#%d\"> %s %s </a> (%.1f)</td> "
                 "<td> <a href=\"playercard.html#%d\"> %s %s </a> (%.1f)</td> <td>...</td></tr>\n",
                 b.board, b.white.id, HtmlEscape(b.white.title).c_str(), HtmlEscape(b.white.name).c_str(),
                 b.white.score, b.black.id, HtmlEscape(b.black.title).c_str(), HtmlEscape(b.black.name).c_str(),
                 b.black.score);
}

std::string BoardTable(int round, const std::vector<RoundBoard>& boards) {
    std::string out;
    AppendListHeading(out, round);
    AppendRule(out, '=', 70);
    out += " TABLE   WHITE                      BLACK\n";
    AppendRule(out, '=', 70);
    for (const RoundBoard& b : boards)
        AppendFormat(out, " %3d  =  %-20.20s   -   %-20.20s  = ... - ...\n", b.board, b.white.name.c_str(),
                     b.black.name.c_str());
    out += '\n';
    return out;
}

} // namespace

bool WritePairingLists(int round) {
    const std::vector<RoundBoard> boards = RoundBoards(round);
    // Each later write is on the left of && ok, so every file is attempted even after a failure,
    // and the result is true only when all were written.
    bool ok = WriteReportFile(DataFolderFile("pairs%d.txt", round), ScoreList(round, boards));
    ok = WriteReportFile(DataFolderFile("pairs%d.html", round),
                         RoundBoardPage("Pairing at round", round, boards, PairingPageRow)) && ok;
    ok = WriteReportFile(DataFolderFile("pairing%d.txt", round), BoardTable(round, boards)) && ok;
    // The pair file is written only outside round robins and takes its boards from SwissInstance,
    // while the lists above use RoundBoards(round).
    if (!IsRoundRobin()) ok = WritePairFile(DataFolderFile("pairs%d.man", round), round) && ok;
    return ok;
}

bool RemovePairingLists(int round) {
    // Every pattern is tried, and the result is true only when each RemoveReportFile returned
    // true.
    bool gone = true;
    // The score-group dumps of the engines' passes go with the lists.
    for (const char* pattern : {"pairs%d.txt", "pairs%d.html", "pairing%d.txt", "pairs%d.man", "scgr%d-0.txt",
                                "scgr%d-1.txt", "scgr%d-2.txt"}) {
        gone = RemoveReportFile(DataFolderFile(pattern, round)) && gone;
    }
    return gone;
}

int RoundRobinRoundCount(int playerCount, int pairingSystem) {
    // For example, 6 players give 5 rounds and 7 players give 7; the double round robin doubles
    // that to 10 or 14. A count below 1 gives 0.
    if (playerCount < 1) return 0;
    int rounds = playerCount % 2 == 0 ? playerCount - 1 : playerCount;
    return pairingSystem == DoubleRoundRobinSystem ? 2 * rounds : rounds;
}

bool WriteRoundRobinPairings() {
    // A schedule longer than the table cannot have been made; its rounds
    // past the table would only print empty headings.
    const int rounds = std::min(RoundRobinRoundCount(PlayerCount, Settings.PairingSystem), RoundRobinInstance.lastRound());
    std::string out;
    for (int r = 1; r <= rounds; ++r) {
        AppendListHeading(out, r);
        AppendRule(out, '=', 70);
        // The schedule's lines show board, ids and names without the scores the per-round list
        // carries.
        for (const RoundBoard& b : RoundBoards(RoundRobinInstance, r)) {
            AppendFormat(out, "%3d = %3d %-20.20s - %3d %-20.20s  = ...-...\n", b.board, b.white.id,
                         b.white.name.c_str(), b.black.id, b.black.name.c_str());
            AppendRule(out, '-', 70);
        }
        out += "\n\n";
    }
    return WriteReportFile(DataFolderFile("pairsRR.txt"), out);
}

bool WritePairFile(const std::string& path, int round) {
    const std::vector<RoundBoard> boards = RoundBoards(SwissInstance, round);
    std::string out;
    // The count line, then one "white    black" line per board, which ReadPairFile accepts since
    // it only splits on white space.
    AppendFormat(out, "%d\n", static_cast<int>(boards.size()));
    for (const RoundBoard& b : boards) AppendFormat(out, "%d    %d\n", b.white.id, b.black.id);
    return WriteReportFile(path, out);
}

namespace {

// Hands out the white-space separated words of a file with the number of
// the line each one stands on.
class WordReader {
public:
    explicit WordReader(LineReader& lines) : lines_(lines) {}

    bool next(std::string& word) {
        // When the current line's words run out, the next line is loaded. clear() resets the
        // stream's fail state first so it can read again. Blank lines are passed over, and false
        // comes only at the end of the lines.
        while (!(words_ >> word)) {
            std::string line;
            if (!lines_.next(line)) return false;
            words_.clear();
            words_.str(line);
        }
        return true;
    }

private:
    LineReader& lines_;
    std::istringstream words_;
};

// A decimal number without sign in low..high.
bool ParseNumber(const std::string& word, int low, int high, int& value) {
    // Empty words and words over nine digits are refused before atoi, so the value always fits in
    // an int. Signs, blanks and other characters fail the digit test.
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::atoi(word.c_str());
    return value >= low && value <= high;
}

} // namespace

bool ReadPairFile(const std::string& path, std::vector<PairFileBoard>& boards, std::string& error) {
    boards.clear();
    LineReader lines(path);
    if (!lines.ok()) {
        error = path + ": cannot be opened";
        return false;
    }
    WordReader words(lines);
    std::string word;
    // Every failure empties boards and builds the message through lines.error, so a caller never
    // sees a partial list.
    auto fail = [&](const std::string& what) {
        boards.clear();
        error = lines.error(what);
        return false;
    };
    int count = 0;
    if (!words.next(word)) return fail("expected the number of boards");
    // The board count must be 0..SwissMaxBoards; 0 gives an empty list when nothing follows.
    if (!ParseNumber(word, 0, SwissMaxBoards, count))
        return fail("expected the number of boards (0 to " + std::to_string(SwissMaxBoards) + "), found \"" + word + "\"");
    const std::string idRange = " (0 to " + std::to_string(MaxPlayers) + ")";
    // boardOf records the board each id is on. It has MaxPlayers + 1 entries because ids are
    // accepted up to MaxPlayers.
    std::vector<int> boardOf(MaxPlayers + 1, 0);
    for (int b = 1; b <= count; ++b) {
        PairFileBoard board{};
        const std::string where = " of board " + std::to_string(b);
        if (!words.next(word)) return fail("expected the white player's id" + where);
        if (!ParseNumber(word, 0, MaxPlayers, board.white))
            return fail("expected the white player's id" + where + idRange + ", found \"" + word + "\"");
        if (!words.next(word)) return fail("expected the black player's id" + where);
        if (!ParseNumber(word, 0, MaxPlayers, board.black))
            return fail("expected the black player's id" + where + idRange + ", found \"" + word + "\"");
        const std::string on = " on board " + std::to_string(b);
        // Two equal ids fail: both 0 is the BYE against the BYE, and any other id is a player
        // against himself.
        if (board.white == board.black)
            return fail(board.white == 0 ? "the BYE against the BYE" + on
                                         : "player " + std::to_string(board.white) + " against himself" + on);
        for (int id : {board.white, board.black}) {
            // Id 0 may stand on any number of boards, while any other id on a second board fails,
            // naming both boards. For example, boards "1 5" and "5 3" fail with "player 5 on board
            // 1 and on board 2".
            if (id != 0 && boardOf[id] != 0)
                return fail("player " + std::to_string(id) + " on board " + std::to_string(boardOf[id]) + " and" + on);
            boardOf[id] = b;
        }
        boards.push_back(board);
    }
    // Any word after the counted boards fails, so the count must match the pairs that follow.
    if (words.next(word)) return fail("expected the end of the file after " + std::to_string(count) + " boards, found \"" + word + "\"");
    return true;
}
