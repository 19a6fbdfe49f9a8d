#include "tourman/main_window/step_keys.h"

#include "toolkit/widgets/focus.h"
#include "tourman/commands/extras_commands.h"
#include "tourman/dialogs/changed_round.h"
#include "tourman/frame/window_frame.h"
#include "tourman/pages/pairing/pairing_widgets.h"
#include "tourman/pages/results/result_entry.h"
#include "tourman/pages/results/results_widgets.h"
#include "tournament/round_state.h"

// The keys go where the arbiter's next step is. A proposal stands: to
// Accept pairing rather than on past the greyed pair buttons, or to the
// list, where Return would ask to swap a board's colours. A round just
// accepted: to the results toggle rather than to Re-pair round, the first
// control of the results page, where a Return pressed once more by habit
// would re-pair the round just accepted; with the result entry open (a
// round re-paired or its colours improved meanwhile, its boards listed
// anew), to the result key field, the board the next key goes to shown.
void FocusNextStep() {
    const TournamentStage stage = CurrentStage();
    if (stage == TournamentStage::RoundProposed) WkObjectSetFocus(PairingPage.acceptButton);
    else if (stage == TournamentStage::RoundAccepted && ResultEntryOpen() && ResultsPage.resultKeyField)
        ShowBoardForNextKey();
    else if (stage == TournamentStage::RoundAccepted && ResultsPage.resultsToggle)
        WkObjectSetFocus(ResultsPage.resultsToggle);
}

// The round behind us is closed: Return pressed on by habit pairs the next
// one, as the pair button does, instead of opening the closed round's entry
// again from the results toggle. The focus turns the notebook to the page.
void FocusNextPairing() {
    if (CurrentStage() != TournamentStage::WaitingForPairing || !PairingPage.pairButton) return;
    WkObjectSetFocus(PairingPage.pairButton);
}

// Rounds deleted leave no results to enter: an entry left open goes (it
// would keep the pairing page greyed), and the keys go to the next pairing
// rather than stay on the results toggle, where Return would open again the
// entry of the round that is now the last.
void GoOnAfterRoundsDeleted() {
    CloseEntryOfDeletedRounds();
    FocusNextPairing();
}

void InstallStepKeys() {
    KeysAfterStep = {FocusNextStep, FocusNextPairing};
    // A round changed in place by a window of its own goes on as after Accept.
    ChangedRoundWindow.focusNextStep = FocusNextStep;
    RoundsDeletedWindow.goOn = GoOnAfterRoundsDeleted;
}

void RemoveStepKeys() {
    KeysAfterStep = {};
    ChangedRoundWindow.focusNextStep = nullptr;
    RoundsDeletedWindow.goOn = nullptr;
}
