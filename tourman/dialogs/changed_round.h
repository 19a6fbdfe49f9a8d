// What the windows that change the current round's boards in place (the
// colour window's Done and Do AUTO, the manual re-pairing) share: the round
// as it stood before, to go back to when the change cannot be saved, and
// what they need of the floors above them, reached through hooks that the
// round commands and the main window fill (empty, they are skipped). Owns
// the hooks.
#pragma once

#include <vector>

// The current round as it stood: its game codes (board 0 the count, up to
// the Swiss board rows), every player's cells of it (colour, opponent,
// result, float mark; the BYE's row 0 first) and its pairing and results
// flags.
struct RoundAsItStood {
    std::vector<int> codes;
    std::vector<int> cells;
    int pairingDone = 0;
    int resultsDone = 0;
};
RoundAsItStood CurrentRoundAsItStands();
// The current round's boards, cells and flags back as they stood.
void PutRoundBack(const RoundAsItStood& before);
// The boards of round that hold a result, the BYE's free point aside: what
// writing its boards anew, every one unplayed, takes away.
int ResultsEntered(int round);

struct ChangedRoundHooks {
    // Puts the changed round on disk, then its lists (SaveChangedRound):
    // false after its alert, the round then back as it stood.
    bool (*save)(const RoundAsItStood& before) = nullptr;
    // Puts the keys where the arbiter's next step starts (FocusNextStep).
    void (*focusNextStep)() = nullptr;
};
extern ChangedRoundHooks ChangedRoundWindow;

// The save hook's answer; true without one (nothing to save to).
bool SaveChangedRoundBoards(const RoundAsItStood& before);
// Once the window that changed the round is gone: the focus hook.
void FocusAfterChangedRound();
