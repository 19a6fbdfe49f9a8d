// A change of the open tournament's own files, made as one.
//
// Every command that writes the tournament's own files (the tournament file,
// the round-state file and its round snapshots, the rounds a reopened
// registration keeps aside) lists its steps in one TournamentChange, a
// journal (journal.h) on the tournament's folder, and commits it; a save of
// one file too. The change tells the arbiter what he must know, once
// nothing of a change given up is left in the folder: the file that failed
// and whether the folder is as it was or the change is finished at the next
// open. A command that writes reports of the state it made says so in its
// change: the marker of reports owed, "<base>.owed", is put in place with
// its other files and goes once the reports are written, so that an open
// after a stop in between writes the reports of the state it opens. The
// marker says only that: which reports follow from the files' state alone.
// Owns its journal.
#pragma once

#include "tournament/files/journal.h"

#include <optional>
#include <string>

// The journal folder of the tournament of base name base in folder: its
// record "<base>.journal", the previous version's "<base>.qon.commit", and
// the names a change may touch: "<base>.qon", "<base>.rnd", the snapshots
// "<base><round>.rnd", the marker of reports owed "<base>.owed" and what a
// reopened registration keeps aside ("<base>-reopened[<n>].rnd", ".players"
// and "-round<round>.rnd").
JournalFolder TournamentFiles(const std::string& folder, const std::string& base);
// Those of the open tournament (its DataFolder and base name).
JournalFolder OpenTournamentFiles();

// Whether the marker of reports owed stands in folder beside the tournament
// of base name base: a regular file (a link or anything else is no marker).
bool ReportsOwed(const std::string& folder, const std::string& base);
// What an open says of something else under the marker's name (a link, a
// folder, a FIFO: no marker, but in the way of every change that owes
// reports, whose alert names it the same way): the box naming it and how to
// go on; "" when the name is free or holds a marker.
std::string OwedMarkerProblem(const std::string& folder, const std::string& base);
// The open tournament's reports owed are written: the folder is synced (what
// was written is on disk), then the marker goes, unless a change of the
// tournament's files still stands (its record may name the marker). Should
// its removal be lost, the next open writes the reports again. Called by the
// one owner of the marker after a command's reports, ReportsOfChangeWritten
// (tourman/commands/command_reports.h), only when every one was written.
void OwedReportsWritten();
// The marker put in place as a change of its own, unless one stands already
// (the proposal of a round, whose lists no file of the tournament holds):
// true when it stands, false after the alert naming the file that failed,
// or the box of a folder replaced (whatever marker stands in that one).
bool OweReports();

// Whether a command writes reports of the state its change makes.
enum class ReportsAfter { None, Owed };
// Whose folder a change writes: the open tournament's, held since it was
// opened, or that of a new one at the settings' folder and base name, not
// open yet, whose folder the caller holds (TakeFolder) until the change is
// made and the folder becomes the open tournament's.
enum class ChangeOf { OpenTournament, NewTournament };

class TournamentChange {
  public:
    // A standing change found at the record is finished or dropped first
    // (RecoverChange); what that says is shown at the commit. Where the
    // folder at the open tournament's path is no longer the one held for it
    // (held_folder.h) nothing there is touched and the commit is refused (a
    // new tournament's folder is the caller's to hold). With
    // ReportsAfter::Owed the marker of reports owed (an empty file) is the
    // change's first step: it goes once the command wrote them all
    // (OwedReportsWritten), whose folder sync also puts the record's removal
    // on disk. Something else under its name fails the commit with an alert
    // naming it as the marker and how to go on.
    explicit TournamentChange(ReportsAfter reports = ReportsAfter::None, ChangeOf files = ChangeOf::OpenTournament);
    TournamentChange(const TournamentChange&) = delete;
    TournamentChange& operator=(const TournamentChange&) = delete;

    // The steps are listed here.
    Journal& journal() { return *journal_; }

    // Commits the change. A step that failed once the change stood is
    // tried again at once. True when the change is made, or stands and is
    // finished at the next open (after an alert naming the step's file);
    // false after the alert naming the file that failed and ending in
    // asItWas, shown once the folder is as it was, or after the box of a
    // folder replaced (FolderReplacedText). Called once.
    bool commit(const std::string& asItWas = "The tournament's files are as they were.");
    // The save of the tournament once its registration is closed, listed
    // after the steps listed already: the tournament file when it is not up
    // to date (the player list committed first, the pairing numbers fixed)
    // and the round-state file; then commit(). Once made, the tournament
    // matches its file. An autosave keeps the tournament file as it is
    // when its bytes are unchanged (keepUnchanged), so that a result key
    // waits for one sync, not for a journal's. asItWas as for commit(): a
    // command whose window keeps the state says so, and how to go on.
    bool commitWithSave(bool keepUnchanged = false,
                        const std::string& asItWas = "The tournament's files are as they were.");
    // The change given up before its commit: nothing of it stays.
    void drop() { journal_.reset(); }

  private:
    JournalFolder where_;
    bool owesReports_;
    bool replaced_ = false; // the folder is not the one held: the change is refused
    std::optional<Journal> journal_;
};
