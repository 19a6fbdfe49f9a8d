// The round commands of the pairing page: pairing the next round (by the
// pairing engines in a Swiss tournament, from the fixed schedule in a round
// robin), accepting the proposed boards, cancelling the last pairing and
// exchanging the colours of a proposed board, the save of a round whose
// boards the colour or manual pairing window changed and that of a player's
// games edited in the cross table; also the window's side of a cancelled
// pairing, which the pairing code reaches through its hooks. The round
// counters, flags and game codes stay in the tournament's tables; this
// module owns nothing.
#pragma once

struct RoundAsItStood;
struct WkObject;

// Pairs the next round. Swiss: the boards are proposed in the pairing list
// for acceptance, their lists written under the marker of reports owed, so
// that an open after a stop in between, or after a list not written, leaves
// no list of a proposal the files do not hold (the marker stays until every
// list is written); a round that cannot be paired, or whose marker cannot
// be put in place, leaves the round counters and the pair buttons as they
// were. Round robin: the next round of the schedule
// is accepted and saved at once (not paired when the save fails).
void PairRoundCommand();
// Opens the proposed round for results: the pairing done, the Dubov
// floaters and the save first, then the board cards, the web index, the
// rating preview and the results page on the round, with one alert naming
// every file not written. False when the save failed (after its alert): the
// round is then proposed again and nothing else is written.
bool AcceptPairing();
// What shows the accepted current round, once it is on disk: its reports
// (WriteAcceptedReports, a Swiss round's pairing lists with pairingLists;
// with resultsTakenAway, a round accepted again over its closed results,
// first WriteReportsOfResultsTakenAway), then, through its OwedReports (the
// marker of reports owed gone when every one was written), the results
// page and one alert naming every file not written.
void WriteAcceptedRound(bool pairingLists = false, bool resultsTakenAway = false);

// The current Swiss round's boards changed in place (the colour window's
// Done or Do AUTO, a re-pairing by hand, which accepts the round) reach
// the disk as an acceptance does, before any list shows them: an accepted
// round, its floats recorded anew from the boards it now holds, saved with
// the marker of reports owed, then its pairing lists and
// WriteAcceptedRound's reports and page (a round whose results were
// closed loses every report of them, the standings back to the rounds
// before); a round only proposed, which no file holds, has its lists
// written under the marker, as the pair command writes them. False when
// the save or the marker failed (after its alert): the round is then back
// as it stood, and nothing was written.
bool SaveChangedRound(const RoundAsItStood& before);
// A player's cells of a round edited in the game dialog reach the disk
// before the standings show them: the tournament saved with the marker of
// reports owed, then the standings of the rounds closed recomputed and
// written (WriteClosedRoundsStandings), then its OwedReports settled.
// False after the save's alert: nothing written.
bool SaveEditedGames();
// The cancel button: asks MsgCancelLastPairingQuestion first, then undoes the
// last pairing.
void CancelPairingCommand();
// Activating a row of the pairing list: after a question, White and Black of
// that board of the shown round change places (not played), the row and the
// round's pairing lists are written again. Nothing once the round is
// accepted; MsgNotInRoundRobin in a round robin.
void SwapPairingColours(WkObject* list, int row);

// Fills the pairing code's window hooks (after a cancelled pairing and
// deleted rounds the window shows the tournament's state), the save of a
// round changed in place (changed_round.h) and that of an edited game
// (game_dialog.h).
void InstallRoundCommandHooks();
