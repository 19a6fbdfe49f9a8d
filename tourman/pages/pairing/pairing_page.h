// The pairing page: built by BuildPairingPage into its notebook page (the
// list of the proposed boards, the two option toggles, the pair, manual,
// accept, cancel, logs and print buttons) and wired by ConnectPairingPage
// to the round commands (round_commands.h), the manual pairing, the run
// options and the output page's print and logs. The widgets are PairingPage
// (pairing_widgets.h).
#pragma once

struct WkObject;

// Builds the page into page, filling PairingPage.
void BuildPairingPage(WkObject* page);
// Connects the page's buttons, toggles and list, and fills the focus hooks
// of the windows that change a round in place (changed_round.h) and of the
// deleted rounds (extras_commands.h).
void ConnectPairingPage();
// The page as the round stands: waiting for a pairing, the pair and manual
// buttons act; a round proposed, the list holds its boards and the accept
// and cancel buttons act. A Swiss round's boards stay listed until its
// results are closed; otherwise the list is empty.
void ShowPairingPageState();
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
