// The reports a command writes of the state its change of the tournament's
// files made, and their writing again at the next open after a stop.
//
// The acceptance of a round, the close of a round's results, the reopened
// registration, the close of the registration, a change of the settings
// the lists print and the proposal of a round put the marker of reports
// owed in place with their change (or, for a proposal, alone); their
// OwedReports alone takes it away, once every
// report it stands for is written, so that a kill, a power cut or a refused
// write in between leaves the marker. The next open then writes the
// reports that follow from the state it reads, with the same writers, and
// whatever the marker holds: the registration open, a round accepted and
// waiting for its results, or the rounds closed. It also takes away, with
// the same removal as the deletion of rounds and a re-pairing over closed
// results, the reports of rounds and results the state does not hold (a
// proposal no file holds, rounds deleted, results taken away), and the
// temporary files of reports that a stop left. Owns nothing but the
// settling of an OwedReports.
#pragma once

#include <functional>
#include <string>

// The accepted current round's pairing lists (a round robin's always; a
// Swiss round's with pairingLists, once its boards changed after the
// proposal that wrote them), board cards, web index and rating preview; a
// file not written is noted (report_file.h).
void WriteAcceptedReports(bool pairingLists = false);
// The standings of the current round recomputed and written.
void WriteStandings();
// A closed round's result lists, then WriteStandings.
void WriteClosedRoundReports(int round);
// The standings of no round, as a reopened registration leaves them.
void WriteReopenedReports();
// Takes away the reports of rounds and results the tournament no longer
// holds (deleted, or re-paired over their results): every list of a round
// past the current one, the result lists of every round whose results are
// not closed, the board cards and rating preview of a round past the
// current one, and the reports written on demand (the FIDE files, the
// national rating report, the statistics, the group rankings) of a round
// whose results are not closed. One that cannot be taken away is noted
// (report_file.h): the command names it and keeps the marker.
void RemoveReportsOfRoundsGone();
// The standings of the rounds whose results are closed, written as their
// close wrote them (that round printed, the cross table and player cards up
// to it): while a round accepted after them waits for its results, the web
// index aside, which the acceptance writes, and nothing before round 1 is
// closed unless standings stand already; else WriteStandings.
void WriteClosedRoundsStandings();
// A round whose results were closed accepted again over new boards (a
// re-pairing): the reports of its results taken away as Delete the last
// round takes them (RemoveReportsOfRoundsGone), and the standings of the
// rounds before written (WriteClosedRoundsStandings).
void WriteReportsOfResultsTakenAway();

// The one owner of the marker of reports owed for a command whose change
// put it in place (its commit made; for a proposal, which no file holds,
// OweReports alone), made once the marker stands and before the command
// writes a report: it forgets the notes of reports not written
// (report_file.h), so that the command names its own only. written() goes
// after the reports of the state the change made: the marker goes only
// when every one of them was written, none noted and none named already in
// an alert of the command's own (namedNotWritten); else it stays, and the
// next open writes them. Then show (the window shows the state made) and
// one alert naming every file noted and not written. A command that ends
// without written() settles so as it ends: none keeps the marker for ever.
class OwedReports {
  public:
    OwedReports();
    OwedReports(const OwedReports&) = delete;
    OwedReports& operator=(const OwedReports&) = delete;
    ~OwedReports();
    void written(const std::function<void()>& show = {}, bool namedNotWritten = false);

  private:
    bool settled_ = false;
};

// Every report of the state the tournament stands in, as an open owing
// reports writes those of its files: the reports of rounds and results it
// does not hold taken away (RemoveReportsOfRoundsGone), then those of the
// registration open (the standings of no round), of the rounds closed
// (their result lists and standings) or of a round accepted after them
// (their result lists and standings as their close wrote them, and its
// pairing lists, board cards, web index and rating preview). A round
// proposed, which no file holds, has those of the rounds before it
// written, and then its own pairing lists, with the scores of those rounds
// (its score-group dumps stay as its pairing wrote them). A file not
// written or not taken away is noted (report_file.h). What a change of
// the settings the lists print writes (the open's writer is this one).
void WriteReportsOfState();

// At an open, once the state is read and the reports its recomputation
// writes are written (the open made reports before them; with reports
// owed the recomputation writes none, so that each report is written once
// and only a file whose new copy is not on disk is named): every report's
// temporary file left in the data folder removed; with reports owed, those
// of the state read written (an accepted round's pairing lists among them,
// in a Swiss too; at round 0 with the registration closed, the standings
// of no round, as the deletion of every round writes them; with a round
// accepted after closed ones, their standings as their close wrote them),
// and, once the registration is closed, the reports of rounds and results
// the state does not hold taken away (RemoveReportsOfRoundsGone: a
// proposal no file holds, rounds a deletion took away, the results a
// re-pairing took away): WriteReportsOfState; then reports.written(): the
// marker goes when every report was written and every such list taken
// away, and one alert names every file not written or not taken away, the
// recomputation's too.
void WriteReportsOwed(bool owed, OwedReports& reports);
