// The reports a command writes of the state its change of the tournament's
// files made, and their writing again at the next open after a stop.
//
// The acceptance of a round, the close of a round's results, the reopened
// registration, the close of the registration and the proposal of a round
// put the marker of reports owed in place with their change (or, for a
// proposal, alone) and take it away once their reports are written, so that
// a kill, a power cut or a refused write in between leaves the marker. The
// next open then writes the reports that follow from the state it reads,
// with the same writers, and whatever the marker holds: the registration
// open, a round accepted and waiting for its results, or the rounds closed.
// It also takes away the lists of a proposal that no file holds and the
// temporary files of reports that a stop left. Owns nothing.
#pragma once

#include <string>

// The accepted current round's pairing lists (a round robin's always; a
// Swiss round's with pairingLists, once its boards changed after the
// proposal that wrote them), board cards, web index and rating preview; a
// file not written is noted (report_file.h).
void WriteAcceptedReports(bool pairingLists = false);
// A closed round's result lists, then the standings of the current round
// recomputed and written.
void WriteClosedRoundReports(int round);
// The standings of no round, as a reopened registration leaves them.
void WriteReopenedReports();

// At an open, once the state is read: every report's temporary file left in
// the data folder removed; with reports owed, those of the state read
// written (an accepted round's pairing lists among them, in a Swiss too), the lists of the round after the current one (once the
// registration is closed: a proposal no file holds) removed, the marker gone, and one alert naming every file not
// written.
void WriteReportsOwed(bool owed);
