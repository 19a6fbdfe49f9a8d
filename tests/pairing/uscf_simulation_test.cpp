// Whole USCF tournaments paired by the engine through the dispatcher, every
// round checked, and the round driver's failures.

#include "pairing/round_dispatcher.h"
#include "pairing/score_groups.h"
#include "pairing/uscf_engine.h"
#include "support/recording_message_box.h"
#include "support/tournament_simulator.h"
#include "support/tournament_state.h"
#include "tournament/message_table.h"
#include "tournament/run_options.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// The fixture is parameterised by the number of players and builds nine-round USCF tournaments in
// the test data folder. TearDown registers nullptr for UscfSystem so that the engine does not stay
// registered for later suites.
class UscfSimulation : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        ResetTournamentState();
        ClearScoreGroups(0);
        RegisterUscfEngine();
        options.system = UscfSystem;
        options.rounds = 9;
        options.dataFolder = std::string(TM_TEST_DATA_DIR) + "/";
    }
    void TearDown() override {
        RegisterPairingEngine(UscfSystem, nullptr);
        ClearScoreGroups(0);
        ResetTournamentState();
    }
    SimulationOptions options;
};

TEST_P(UscfSimulation, NineRoundsPassTheCheck) {
    RecordingMessageBox boxes;
    for (std::uint32_t seed : {1u, 7u}) {
        options.players = GetParam();
        options.seed = seed;
        // Each field size is played with seeds 1 and 7. The check must report no problem, all nine
        // rounds must be paired, and no alert may be raised.
        const SimulationResult result = RunSimulatedTournament(options);
        EXPECT_EQ(result.problem, "") << GetParam() << " players, seed " << seed;
        EXPECT_EQ(result.roundsPaired, 9) << GetParam() << " players, seed " << seed;
        EXPECT_TRUE(boxes.alerts.empty()) << boxes.alerts.size() << " alerts, first: " << (boxes.alerts.empty() ? "" : boxes.alerts[0].text);
    }
}

// With the trace on, every step writes its lines; the pairing is the same.
TEST_F(UscfSimulation, TracedTournamentPairsAsUntraced) {
    RecordingMessageBox boxes;
    options.players = 41;
    options.rounds = 7;
    const SimulationResult plain = RunSimulatedTournament(options);
    std::vector<int> boards;
    for (int round = 1; round <= 7; ++round)
        for (int b = 0; b <= GameTable(0, round); ++b)
            boards.push_back(GameTable(b, round));
    // TearDown and SetUp restore the empty starting state, and SetUpSimulatedTournament rebuilds
    // the same field from the same options, so both runs pair from identical inputs.
    TearDown();
    SetUp();
    options.players = 41;
    options.rounds = 7;
    SetUpSimulatedTournament(options);
    const SimulationResult traced = [&] {
        ResetRunOptions();
        VerboseOption = 1;
        SimulationResult result;
        // Repeats the simulation's round loop by hand, with verbose tracing switched on after the
        // run options are reset. It stops at the first round that fails to pair or fails the
        // check, and counts only the rounds that pass.
        for (int round = 1; round <= 7; ++round) {
            if (PairNextRound(PlayerCount) == 0) return result;
            if (!CheckPairedRound(round, PlayerCount).ok) return result;
            result.roundsPaired = round;
            PlaySimulatedRound(options, round);
            CloseSimulatedRound(options, round);
        }
        return result;
    }();
    EXPECT_EQ(plain.roundsPaired, 7);
    EXPECT_EQ(traced.roundsPaired, 7);
    std::vector<int> tracedBoards;
    for (int round = 1; round <= 7; ++round)
        for (int b = 0; b <= GameTable(0, round); ++b)
            tracedBoards.push_back(GameTable(b, round));
    EXPECT_EQ(boards, tracedBoards);
}

// The field sizes cover both odd and even fields, from 9 up to 999 players.
INSTANTIATE_TEST_SUITE_P(Fields, UscfSimulation, ::testing::Values(9, 10, 50, 200, 999));

} // namespace
