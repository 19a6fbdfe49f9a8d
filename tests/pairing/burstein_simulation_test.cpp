// Whole FIDE Burstein tournaments paired by the engine through the
// dispatcher, every round checked, with and without the trace.

#include "pairing/burstein_engine.h"
#include "pairing/round_dispatcher.h"
#include "pairing/score_groups.h"
#include "support/recording_message_box.h"
#include "support/tournament_simulator.h"
#include "support/tournament_state.h"
#include "tournament/run_options.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

// The parameter is the number of players. The TEST_F cases share this fixture and use its options
// without a parameter.
class BursteinSimulation : public ::testing::TestWithParam<int> {
  protected:
    // Each test starts from reset global tournament state, run options and score groups, with the
    // Burstein engine registered. The data folder ends in "/" so that file names can be appended
    // to it.
    void SetUp() override {
        ResetTournamentState();
        ResetRunOptions();
        ClearScoreGroups(0);
        RegisterBursteinEngine();
        options.system = FideBursteinSystem;
        options.rounds = 11;
        options.dataFolder = std::string(TM_TEST_DATA_DIR) + "/";
    }
    // Unregisters the engine by registering nullptr for the system, so later tests do not reach
    // it.
    void TearDown() override {
        RegisterPairingEngine(FideBursteinSystem, nullptr);
        ClearScoreGroups(0);
        ResetRunOptions();
        ResetTournamentState();
    }
    // The game codes of rounds 1..rounds, board counts included.
    static std::vector<int> AllBoards(int rounds) {
        std::vector<int> boards;
        for (int round = 1; round <= rounds; ++round)
            for (int b = 0; b <= GameTable(0, round); ++b)
                boards.push_back(GameTable(b, round));
        return boards;
    }
    SimulationOptions options;
};

TEST_P(BursteinSimulation, ElevenRoundsPassTheCheck) {
    RecordingMessageBox boxes;
    // Both seeds share one RecordingMessageBox, so an alert from the first seed also fails the
    // check for the second.
    for (std::uint32_t seed : {1u, 5u}) {
        options.players = GetParam();
        options.seed = seed;
        const SimulationResult result = RunSimulatedTournament(options);
        EXPECT_EQ(result.problem, "") << GetParam() << " players, seed " << seed;
        EXPECT_EQ(result.roundsPaired, 11) << GetParam() << " players, seed " << seed;
        // Strict colours must be switched off again after every tournament.
        EXPECT_EQ(StrictColorMode, 0);
        EXPECT_TRUE(boxes.alerts.empty()) << boxes.alerts.size() << " alerts, first: "
                                          << (boxes.alerts.empty() ? "" : boxes.alerts[0].text);
    }
}

// Nine players cannot meet for eleven rounds: every round paired passes
// the check, and the first that cannot be paired fails with an alert and
// without boards.
TEST_F(BursteinSimulation, NinePlayersPairUntilNoPairingIsLeft) {
    RecordingMessageBox boxes;
    for (std::uint32_t seed : {1u, 5u}) {
        options.players = 9;
        options.seed = seed;
        const SimulationResult result = RunSimulatedTournament(options);
        EXPECT_GE(result.roundsPaired, 7) << "seed " << seed;
        EXPECT_LT(result.roundsPaired, 11) << "seed " << seed;
        EXPECT_EQ(result.problem, "round " + std::to_string(result.roundsPaired + 1) + " was not paired")
            << "seed " << seed;
        EXPECT_FALSE(boxes.alerts.empty());
        // Board 1 of the failed round holds 0, which shows that no boards were written for it.
        EXPECT_EQ(GameTable(1, result.roundsPaired + 1), 0) << "seed " << seed;
        EXPECT_EQ(StrictColorMode, 0);
        // Cleared so that the second seed's check sees only its own alerts.
        boxes.alerts.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, BursteinSimulation, ::testing::Values(50, 200, 999));

// With the trace on, the same tournament pairs the same and the dump of
// the groups is written.
TEST_F(BursteinSimulation, TracedTournamentPairsAsUntracedAndDumpsItsGroups) {
    RecordingMessageBox boxes;
    options.players = 33;
    options.rounds = 6;
    const SimulationResult plain = RunSimulatedTournament(options);
    ASSERT_EQ(plain.roundsPaired, 6) << plain.problem;
    const std::vector<int> boards = AllBoards(6);
    // Resets the state by hand between the runs. SetUp does not rebuild options, so the seed
    // carries over and the only change is traced.
    TearDown();
    SetUp();
    options.players = 33;
    options.rounds = 6;
    options.traced = true;
    const SimulationResult traced = RunSimulatedTournament(options);
    ASSERT_EQ(traced.roundsPaired, 6) << traced.problem;
    // The traced run must give exactly the same board counts and game codes in all six rounds.
    EXPECT_EQ(AllBoards(6), boards);

    std::ifstream dump(options.dataFolder + "scgr6-0.txt", std::ios::binary);
    ASSERT_TRUE(dump.good());
    const std::string text{std::istreambuf_iterator<char>(dump), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.rfind("Score groups of the round 6\r\n", 0), 0u);
    EXPECT_NE(text.find("   ID  dueC    EB     cd\r\n  -----------------------------------------\r\n"), std::string::npos);
    // Every line must end in CR LF, so a bare "\n\n" pair must never appear; blank lines show as
    // "\r\n\r\n".
    EXPECT_EQ(text.find("\n\n"), std::string::npos); // every line ends in CR LF
    std::ifstream trace(options.dataFolder + "verbos6.txt", std::ios::binary);
    ASSERT_TRUE(trace.good());
    const std::string lines{std::istreambuf_iterator<char>(trace), std::istreambuf_iterator<char>()};
    // The trace of round 6 must name at least the pairing of group 1.
    EXPECT_NE(lines.find(" Pairing group 1"), std::string::npos);
}

} // namespace
