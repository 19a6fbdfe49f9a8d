// The reports a command writes of the state its change of the tournament's
// files made, and their writing again at the next open after a stop.
//
// The acceptance of a round, the close of a round's results and the
// reopened registration each name their reports in their change
// (TournamentChange's then): its record stands until they are written, so
// that a kill, a power cut or a refused write in between leaves the record,
// and the next open, with the state read, writes the same reports for it
// with the same writers and only then lets the record go. The open also
// takes away the temporary files of reports that a stop left. Owns nothing.
#pragma once

#include <string>

// The accepted current round's pairing lists (a round robin's: a Swiss
// round had them at its proposal), board cards, web index and rating
// preview; a file not written is noted (report_file.h).
void WriteAcceptedReports();
// A closed round's result lists, then the standings of the current round
// recomputed and written.
void WriteClosedRoundReports(int round);
// The standings of no round, as a reopened registration leaves them.
void WriteReopenedReports();

// At an open, once the state is read: the reports a stopped change left
// (its record's then) written, the record gone, and one alert naming every
// file not written; every report's temporary file left in the data folder
// removed.
void WriteReportsLeft(const std::string& then);
