/*
 * Tests WriteEloPreview, which writes a CRLF text table of a round's rating outcomes (lose, draw,
 * win) to EloPreviewPath. SetUp rebuilds the global tournament state before each test, and each
 * test reads the written file back to check it.
 */
#include "tournament/elo_preview.h"

#include "support/tournament_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads in binary so the CRLF line ends are compared byte for byte.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class EloPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTournamentState();
        // DataFolder needs its trailing slash, because the preview path is built from it.
        std::snprintf(Settings.DataFolder, sizeof Settings.DataFolder, "%s/", TM_TEST_DATA_DIR);
        std::strcpy(Settings.Name, "OPEN");
        std::strcpy(Settings.Place, "ROMA");
        const int ratings[] = {2100, 2000, 1800, 1900, 1700};
        const int ks[] = {15, 20, 0, 10, 25};
        // The first name is longer than the name column, so it shows the name being cut to fit.
        for (int i = 0; i < 5; ++i)
            Players[AddTestPlayer(i == 0 ? "A VERY LONG NAME OF A PLAYER" : std::string(1, char('A' + i)),
                                  ratings[i])]
                .k = ks[i];
        Players[4].available = 0;
        PlayerScores[1].ratingVariation = 6.0f;
        PlayerScores[2].ratingVariation = -8.0f;
        // Round 2 has unplayed games 1–2 and 3–4, and a forfeit win of 5 over id 0, the bye.
        SetTestBoard(2, 1, 1, 2, NotPlayed);
        SetTestBoard(2, 2, 3, 4, NotPlayed);
        SetTestBoard(2, 3, 5, 0, WhiteWinsForfeit);
    }
};

TEST_F(EloPreviewTest, ListsOnlyPlayersWithAGameAvailableAndWithK) {
    // Removing the old output ensures the file read back comes from this run.
    std::remove(EloPreviewPath().c_str());
    ASSERT_TRUE(WriteEloPreview(5, 2));
    // Player 1 expects 0.64 -> 0.6 against player 2: -9, rint(-1.5) = -2,
    // +6 on his 6. Player 2 expects 0.36 -> 0.4: -8, rint(2), +12 on -8.
    // Player 3 has K 0, player 4 is not available, player 5 has the BYE.
    const std::string expected = "OPEN - ROMA, \r\n"
                                 "\r\n"
                                 "Elo preview at round: 2\r\n"
                                 "\r\n"
                                 "  ID  NAME                   Elo    K    if -   if =   if +\r\n" +
                                 std::string(59, '-') +
                                 "\r\n"
                                 "   1  A VERY LONG NAME OF   2100   15      -3      4     12 \r\n"
                                 "   2  B                     2000   20     -16     -6      4 \r\n";
    EXPECT_EQ(ReadFile(EloPreviewPath()), expected);
}

TEST_F(EloPreviewTest, ByeOnEitherSideAndCorruptBoardsAreLeftOut) {
    // Puts the bye on the white side, where board 3 has it on black.
    GameTable(1, 2) = EncodeGameCode(0, 1, BlackWinsForfeit);
    GameTable(2, 2) = 987654321; // ids beyond the players
    GameTable(0, 2) = 9999;      // more boards than the table holds
    ASSERT_TRUE(WriteEloPreview(5, 2));
    const std::string text = ReadFile(EloPreviewPath());
    EXPECT_EQ(text.find("\r\n   1 "), std::string::npos);
    EXPECT_EQ(text.find("\r\n   2 "), std::string::npos);
    // Counts far beyond the players and rounds that were set up must still give a written file.
    EXPECT_TRUE(WriteEloPreview(5000, 400));
}

TEST_F(EloPreviewTest, MissingFolderWritesNothing) {
    // A folder that cannot be opened makes the write fail, and the call returns false.
    std::strcpy(Settings.DataFolder, "/nonexistent-folder-of-the-preview/");
    EXPECT_FALSE(WriteEloPreview(5, 2));
}

} // namespace
