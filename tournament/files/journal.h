// One change of a folder's files, carried out whole or not at all, also
// across a kill or a power cut, and the recovery that finishes or drops a
// change that was stopped. Both programs change their folders through it:
// tourman a tournament's own files, uscfreport its three exports.
//
// A change is a list of steps on plain names of one folder (write a file,
// rename one, remove one), each name touched by one step only, so that each
// step is done or not whatever became of the others. Every new file is
// written whole to "<name>.tmp" and synced (an empty one has nothing to
// sync but its name); the record of the change is made, and the folder
// synced, so that the new files' names and the record's are on disk; only
// then is the record (every step, each new file's size and checksum, and a
// last line that tells the record whole) written and synced: a record found
// whole implies its new files on disk. From then on the change stands; its
// steps are carried out, the folder is synced and the record goes: it lives
// exactly as long as its change and holds nothing but its steps (what an
// owner still writes of the state the change made is its own to keep, as
// tourman keeps its reports owed beside the change).
//
// Only changes write "<name>.tmp" of a name the folder's owner claims: where
// no whole record stands, recovery removes every such file, the leftovers of
// a change stopped before it stood.
//
// A record is read from disk like any file and may have come with the folder
// from elsewhere: recovery obeys one only where it is a regular file of its
// folder and every name in it is a plain name of that folder that its owner
// claims, none of them a link or anything but a regular file. One not
// whole is dropped only where it is recognisably one of this version cut
// short (every line whole one of its lines, the last one cut or missing).
// Any other record (longer than any record, of an earlier version, changed
// after it was written, of another program) is not carried out, and the
// text says which, why and how to go on; so is a change of its files.
#pragma once

#include "tournament/files/atomic_file.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The folder a journal changes and the names it may touch there.
struct JournalFolder {
    std::string folder;    // ends with '/', "" for the current folder
    std::string record;    // the record's name in it
    std::string oldRecord; // the name of the previous version's record of these files ("" none)
    std::function<bool(const std::string& name)> owns; // the names its changes may touch
    std::string owner;     // whose files they are, as the user is told: "the tournament \"cup\""
    std::string recordPath() const { return folder + record; }
};

// Why a change failed: the file (a path) that failed and the error; stands
// when the change's record stands, to be finished by the next recovery,
// else nothing of the folder changed.
struct JournalFailure {
    std::string file;
    std::string error;
    bool stands = false;
};

class Journal {
  public:
    // A record found standing in the folder is recovered first
    // (RecoverChange); what that says is in recovered(). With refused (why
    // no change may be made there: the folder at that path is not the one
    // its owner holds) nothing of the folder is looked at or made, and the
    // commit fails with that error, nothing standing.
    explicit Journal(JournalFolder where, const std::string& refused = std::string());
    // A change never committed leaves nothing behind: its temporary files
    // and its record go.
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // New contents for path (a file of the folder): the caller writes into
    // the writer's stream (or passes the writer to a WriteXInto). Committed
    // by commit(), never by the writer itself. With keepUnchanged the step
    // is left out when the new bytes are those the file holds (an
    // autosave's tournament file beside its round-state file).
    AtomicFileWriter& write(const std::string& path, bool keepUnchanged = false);
    void rename(const std::string& from, const std::string& to);
    // A file already missing when the change is committed is passed over.
    void remove(const std::string& path);

    // Carries the change out, its record gone at the end: nothing when
    // every step is done. Called once. Refused, with nothing changed, where
    // a record stands: one found at construction, or one another program
    // made meanwhile. syncedLater: the owner syncs the folder again before
    // anything rests on the record's removal (which, lost, only has the
    // next recovery find every step done), so the removal is left to that
    // sync.
    std::optional<JournalFailure> commit(bool syncedLater = false);

    // What recovering a record found standing at construction said (empty
    // when there was none, and when it still stands: the commit says why).
    const std::string& recovered() const { return recovered_; }

    struct Step {
        enum Kind { Write, Rename, Remove } kind;
        std::string from; // the name written, renamed or removed
        std::string to;   // the new name of a rename
    };

  private:
    std::optional<JournalFailure> prepare(std::vector<Step>& steps, std::vector<std::string>& sums);
    std::optional<JournalFailure> stand(const std::vector<Step>& steps, const std::vector<std::string>& sums,
                                       bool syncedLater);
    // A change given up: its new files and its record go.
    void abandon();

    JournalFolder where_;
    std::string recovered_;
    std::string standing_; // why an earlier change still stands, whose files are left alone
    bool refused_ = false; // standing_ says why the folder is not touched at all
    bool recordMade_ = false;
    std::vector<Step> steps_;
    std::vector<bool> keepUnchanged_;
    std::deque<std::unique_ptr<AtomicFileWriter>> writers_;
    bool committed_ = false;
};

// What recovery found and did.
struct Recovery {
    std::string told;      // what the user must be told; empty when nothing was found
    // A record of the previous build named, after its steps, reports its
    // owner had still to write (a "then" line): read as saying that some
    // are owed, never which. The owner writes those its files' state calls
    // for.
    bool owed = false;
    bool standing = false; // a record stands that could not be carried out or finished
    std::string cause;     // why, in a line, when standing
    std::string wayOn;     // how the user goes on, where a record stands that is not obeyed
};

// The one way into recovery, run before a folder's files are read or
// written again (tourman's Open, uscfreport's start and every Done, and every
// Journal that finds a record): finishes a change whose record stands whole
// and whose new files are whole (size and checksum as the record gives
// them), else drops it: its new files are removed, the old ones stay, the
// record goes. Where no whole record stands, the temporary files of the
// owner's names go, with a record that never got whole. Each step is judged done or not by looking at the folder, so
// recovery may itself be stopped and run again. A record of the previous
// version ("<file>.commit", a list of files without sizes or checksums)
// cannot be checked: its temporary files are removed and the old files
// stay. A record that is not obeyed changes nothing.
Recovery RecoverChange(const JournalFolder& where);

// The checksum a record gives a new file: FNV-1a, 64 bits.
std::uint64_t JournalChecksum(const std::string& bytes);
