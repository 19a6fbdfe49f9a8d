// Where the keys go once a step is done: the window's to say for every page,
// dialog and command, which reach it through the frame's hooks
// (KeysAfterStep) and those of the windows that change a round in place and
// of the deleted rounds, all filled by InstallStepKeys. So no page asks
// another where the keys go.
#pragma once

// After a command that may propose or accept a round (Pair next round, the
// close of the registration, Accept pairing, a save that accepts first): a
// round proposed puts the focus on Accept pairing, a round accepted on the
// results toggle (on the result key field while the entry is open). Also
// after the colour window's Done and Do AUTO and a manual pairing's OK.
void FocusNextStep();
// After a round's results are closed, a pairing cancelled and rounds
// deleted, while the tournament waits for its next pairing: the pairing
// page shown, the focus on Pair next round.
void FocusNextPairing();
// Rounds deleted: an entry left open closes, then FocusNextPairing.
void GoOnAfterRoundsDeleted();

// Fills the hooks once the window is built; RemoveStepKeys empties them when
// it goes.
void InstallStepKeys();
void RemoveStepKeys();
