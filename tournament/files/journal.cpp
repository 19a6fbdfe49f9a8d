#include "tournament/files/journal.h"

#include "tournament/files/host_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

// The record, CR LF lines with tab-separated fields, every name a plain
// name of the record's folder:
//   write   <size> <checksum> <name>     the steps, in order
//   rename  <from> <to>
//   remove  <name>
//   then    <text>                       the previous build's: reports its owner still had to write
//   whole   <steps> <checksum of every byte before this line>

namespace {

using Step = Journal::Step;

std::string TemporaryOf(const std::string& name) { return name + ".tmp"; }

bool Exists(const std::string& path) { return HostFileKindOf(path, false) != HostFileKind::Missing; }

// A look that fails finds nothing: a second one keeps a single failure from
// taking a file for missing (a removal passed over, a rename refused).
bool SurelyMissing(const std::string& path) { return !Exists(path) && !Exists(path); }

// The longest record read: the largest change there is, the registration
// of a double round robin of 24 reopened with its 46 round snapshots set
// aside, is some 50 steps of at most 130 bytes (7 KB); the uscfreport
// exports are 3. A file over a hundred times as long is no record of ours,
// and is refused unread rather than read whole into memory.
constexpr std::size_t kLongestRecord = 1 << 20;
constexpr std::size_t kLongestFile = std::string::npos - 1;

// The file's bytes, but never more than most + 1 of them: a file longer than
// most is told by its length and costs no more memory.
bool ReadBytes(const std::string& path, std::string& bytes, std::size_t most = kLongestFile) {
    std::FILE* file = OpenHostFile(path, "rb");
    if (file == nullptr) return false;
    bytes.clear();
    char buffer[65536];
    std::size_t got = 0;
    while (bytes.size() <= most &&
           (got = std::fread(buffer, 1, std::min(sizeof buffer, most + 1 - bytes.size()), file)) > 0)
        bytes.append(buffer, got);
    const bool good = std::ferror(file) == 0;
    std::fclose(file);
    return good;
}

std::string Hex(std::uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 15];
    return text;
}

// "<size>\t<checksum>" of a new file's bytes, as the record gives them.
std::string SizeAndSum(const std::string& bytes) {
    return std::to_string(bytes.size()) + "\t" + Hex(JournalChecksum(bytes));
}

// Whether a new file's "<size>\t<checksum>" tells it empty: it has no bytes
// to sync, only its name, which goes to disk with its folder's.
bool Empty(const std::string& sum) { return sum.starts_with("0\t"); }

std::string ErrorText() { return errno != 0 ? std::strerror(errno) : "the file system refused it"; }

std::string ListOf(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// A name that stays in its folder: no path, no "." or "..", nothing that
// would break a record's line.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\t\r\n\0", 5)) == std::string::npos;
}

// The names a step touches.
std::vector<std::string> NamesOf(const Step& step) {
    if (step.kind == Step::Write) return {step.from, TemporaryOf(step.from)};
    if (step.kind == Step::Remove) return {step.from};
    return {step.from, step.to};
}

// The file a step is told by: the one it puts in place or takes away.
const std::string& FileOf(const Step& step) { return step.kind == Step::Rename ? step.to : step.from; }

// Why what is at path may not be touched, "" when nothing keeps it from it.
std::string KindProblem(const std::string& path) {
    switch (HostFileKindOf(path, false)) {
    case HostFileKind::Link: return "is a link";
    case HostFileKind::Other: return "is not a regular file";
    default: return "";
    }
}

bool SyncFolder(const JournalFolder& where) { return SyncHostFolder(where.folder); }

// The record read back.
struct Record {
    bool whole = false; // its last line is there and tells the steps and the bytes before it as they are
    std::vector<Step> steps;
    std::vector<std::string> sums; // a write's "<size>\t<checksum>", one per step
    bool owed = false;             // a "then" line: reports were owed, whichever it names
    std::string refused; // why it is not obeyed: a name it may not touch
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// The name a record's field gives, checked: a plain name of the folder that
// its owner claims.
bool TakeName(const JournalFolder& where, const std::string& field, int line, std::string& name,
              std::string& refused) {
    if (!refused.empty()) return false;
    const std::string at = "line " + std::to_string(line) + " names \"" + field + "\", which ";
    if (!IsPlainName(field)) refused = at + "is not a plain file name of its folder";
    else if (!where.owns(field)) refused = at + "is not a file of " + where.owner;
    name = field;
    return refused.empty();
}

// The lines a record holds, by their first field, and what each field after
// it holds: 'n' a count, 'x' a checksum, 'f' a name, 't' any text.
struct LineForm {
    const char* first;
    const char* fields;
};
const LineForm kLineForms[] = {{"write", "nxf"}, {"rename", "ff"}, {"remove", "f"}, {"then", "t"}, {"whole", "nx"}};

// Whether field is one of its kind, or, cut, the beginning of one.
bool FieldFits(char kind, const std::string& field, bool cut) {
    if (field.empty()) return cut || kind == 't';
    if (kind == 'n') return field.size() <= 20 && field.find_first_not_of("0123456789") == std::string::npos &&
                            (field[0] != '0' || field.size() == 1);
    if (kind == 'x') return field.size() <= 16 && (cut || field.size() == 16) &&
                            field.find_first_not_of("0123456789abcdef") == std::string::npos;
    return field.find('\r') == std::string::npos;
}

// Whether the fields are a line of a record, or, cut, the beginning of one
// (its last field may be cut short, the fields after it missing).
bool LineFits(const std::vector<std::string>& f, bool cut) {
    for (const LineForm& form : kLineForms) {
        const std::string fields = form.fields;
        if (f.size() == 1 && cut && std::string(form.first).starts_with(f[0])) return true;
        if (f[0] != form.first || f.size() > fields.size() + 1 || (!cut && f.size() < fields.size() + 1)) continue;
        for (std::size_t i = 1; i < f.size(); ++i)
            if (!FieldFits(fields[i - 1], f[i], cut && i + 1 == f.size())) return false;
        return true;
    }
    return false;
}

// Only a record of this version cut short is dropped unread: anything else
// that is no such record (one of an earlier version, which may stand whole
// with part of its steps done; a record changed after it was written; a file
// of another program) is not obeyed, and says where.
std::string NotALine(int line) {
    return "line " + std::to_string(line) + " is not a line of a record of this version of the program";
}

Record ParseRecord(const JournalFolder& where, const std::string& bytes) {
    Record record;
    std::size_t start = 0;
    for (int number = 1; start < bytes.size() && record.refused.empty(); ++number) {
        const std::size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end - start);
        const bool ended = !line.empty() && line.back() == '\r';
        if (ended) line.pop_back();
        const std::vector<std::string> f = Fields(line);
        // A line cut short is not read: the record is not whole.
        if (end == std::string::npos) {
            if (!LineFits(f, true)) record.refused = NotALine(number);
            break;
        }
        if (!ended || !LineFits(f, false)) {
            record.refused = NotALine(number);
            break;
        }
        std::string a, b;
        const auto name = [&](std::size_t i, std::string& into) {
            return TakeName(where, f[i], number, into, record.refused);
        };
        if (f[0] == "write" && f.size() == 4) {
            if (name(3, a)) record.steps.push_back({Step::Write, a, {}});
            record.sums.push_back(f[1] + "\t" + f[2]);
        } else if ((f[0] == "rename" && f.size() == 3) || (f[0] == "remove" && f.size() == 2)) {
            if (name(1, a) && (f.size() == 2 || name(2, b)))
                record.steps.push_back({f.size() == 2 ? Step::Remove : Step::Rename, a, b});
            record.sums.emplace_back();
        } else if (f[0] == "then" && f.size() == 2) {
            record.owed = true;
        } else if (f[0] == "whole" && f.size() == 3) {
            // The last line, whole: the lines before it must be those it tells.
            if (end + 1 != bytes.size()) record.refused = NotALine(number + 1);
            else if (f[1] != std::to_string(record.steps.size()) || f[2] != Hex(JournalChecksum(bytes.substr(0, start))))
                record.refused = "its lines are not those its last line tells: they were changed after it was written";
            else record.whole = true;
        } else {
            record.refused = NotALine(number);
        }
        start = end + 1;
    }
    if (!record.refused.empty()) record.whole = false;
    return record;
}

// Why the names the record touches may not be touched: one is a link or
// something other than a regular file, or two steps share one; "" when
// none.
std::string NamesProblem(const JournalFolder& where, const Record& record) {
    std::vector<std::string> names;
    std::set<std::string> stepNames;
    for (const Step& step : record.steps)
        for (const std::string& name : NamesOf(step)) {
            if (!stepNames.insert(name).second) return "two of its steps change \"" + name + "\"";
            names.push_back(name);
        }
    for (const std::string& name : names)
        if (const std::string problem = KindProblem(where.folder + name); !problem.empty())
            return "\"" + name + "\" " + problem;
    return "";
}

Recovery Refused(const JournalFolder& where, const std::string& record, const std::string& cause) {
    Recovery refused;
    refused.standing = true;
    refused.cause = "the record \"" + record + "\" was not carried out: " + cause;
    refused.wayOn = "To go on, set the record aside under a name that shows it, e.g. \"" + record +
                    ".refused\", and try again.";
    // Named with its folder: uscfreport's lies in the program's, which the
    // user did not choose.
    refused.told = "The record \"" + (where.folder.empty() ? "./" : where.folder) + record + "\" of a change of " +
                   where.owner + " was not carried out: " + cause +
                   ".\nNothing was changed. A record may come with a folder from elsewhere: to go on, set it "
                   "aside under a name that shows it, e.g. \"" + record + ".refused\"; the files stay as they are.";
    return refused;
}

// A record's bytes, read up to the longest a record is; why it was not
// read, "" when it was.
std::string ReadRecordBytes(const std::string& path, std::string& bytes) {
    errno = 0;
    if (!ReadBytes(path, bytes, kLongestRecord)) return "it cannot be read: " + ErrorText();
    if (bytes.size() > kLongestRecord)
        return "it is longer than any record of a change (" + std::to_string(kLongestRecord) + " bytes at most)";
    return "";
}

// Removes the temporary files of the owner's names; those removed, by name.
std::vector<std::string> RemoveTemporaries(const JournalFolder& where) {
    return RemoveTemporaryFiles(where.folder, where.owns);
}

// No whole record: no change stands. What a change stopped before it stood
// made goes; the old files stay.
Recovery DropUnstood(const JournalFolder& where) {
    Recovery dropped;
    const bool record = Exists(where.recordPath());
    const std::vector<std::string> removed = RemoveTemporaries(where);
    if (record) RemoveHostFile(where.recordPath());
    if (record || !removed.empty()) SyncFolder(where);
    if (!removed.empty())
        dropped.told = "A change of the files that was stopped before it stood has been dropped; the files are as "
                       "they were before it.\nIts new files were removed: " + ListOf(removed) + ".";
    return dropped;
}

Recovery NotYet(const std::string& what) {
    Recovery notYet;
    notYet.standing = true;
    notYet.cause = "a change that was stopped could not be finished yet: " + what;
    notYet.told = "A change of the files that was stopped could not be finished yet: " + what +
                  "\nIt is finished when the files are opened next.";
    return notYet;
}

// Whether the file at path holds the new file a write's sum gives;
// unreadable: it is there but could not be read.
bool Holds(const std::string& path, const std::string& sum, bool& unreadable) {
    std::string bytes;
    errno = 0;
    unreadable = false;
    // No more is read than the size the record gives: a longer file is not the one.
    const std::size_t size = std::min<std::size_t>(std::strtoull(sum.c_str(), nullptr, 10), kLongestFile);
    if (ReadBytes(path, bytes, size)) return SizeAndSum(bytes) == sum;
    unreadable = Exists(path);
    return false;
}

// A whole record: its change stands. Each step is done or not by the
// folder; a write is done when its file holds what the record gives. The
// pending steps are carried out when every new file still to be put in
// place is whole, else the change is dropped.
Recovery Finish(const JournalFolder& where, const Record& record) {
    const std::vector<Step>& steps = record.steps;
    std::vector<bool> pending(steps.size(), false);
    std::vector<std::string> notWhole;
    bool begun = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        bool unreadable = false;
        if (step.kind != Step::Write) {
            pending[i] = !SurelyMissing(where.folder + step.from);
        } else if (!Holds(where.folder + step.from, record.sums[i], unreadable)) {
            // A new file that is there but could not be read is not judged:
            // the change waits rather than be dropped whole.
            if (unreadable) return NotYet(step.from + ": " + ErrorText());
            pending[i] = true;
            if (!Holds(where.folder + TemporaryOf(step.from), record.sums[i], unreadable)) {
                if (unreadable) return NotYet(TemporaryOf(step.from) + ": " + ErrorText());
                notWhole.push_back(TemporaryOf(step.from));
            }
        }
        begun = begun || !pending[i];
    }
    if (!notWhole.empty()) {
        RemoveTemporaries(where);
        RemoveHostFile(where.recordPath());
        SyncFolder(where);
        std::vector<std::string> dropped;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (pending[i]) dropped.push_back(FileOf(steps[i]));
        Recovery told;
        told.told = "A change of the files that was stopped could not be finished: its new files " + ListOf(notWhole) +
                    " were not whole.\nIt was dropped (" + ListOf(dropped) + ")" +
                    (begun ? ", after part of it was done: check these files."
                           : "; the files are as they were before it.");
        return told;
    }
    std::vector<std::string> done;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        done.push_back(FileOf(steps[i]));
        const std::string from = where.folder + steps[i].from;
        errno = 0;
        const bool carried = !pending[i] ||
                             (steps[i].kind == Step::Write    ? RenameHostFile(TemporaryOf(from), from) == 0
                              : steps[i].kind == Step::Rename ? RenameHostFile(from, where.folder + steps[i].to) == 0
                                                              : RemoveHostFile(from) == 0);
        if (!carried) return NotYet(FileOf(steps[i]) + ": " + ErrorText());
    }
    // What the change made and left unused goes with the record.
    RemoveTemporaries(where);
    errno = 0;
    if (!SyncFolder(where)) return NotYet((where.folder.empty() ? "./" : where.folder) + ": " + ErrorText());
    Recovery finished;
    // A record of no step (the previous build's) only said that reports were owed.
    if (!done.empty()) finished.told = "A change of the files that was stopped has been finished:\n" + ListOf(done) + ".";
    finished.owed = record.owed;
    errno = 0;
    if (RemoveHostFile(where.recordPath()) != 0 && Exists(where.recordPath()))
        return NotYet(where.record + ": " + ErrorText());
    // Should the removal not reach the disk, the next recovery finds every
    // step done and only removes the record.
    SyncFolder(where);
    return finished;
}

// The previous version's record: a list of files (full paths) whose new
// files cannot be checked. They are removed; the old files stay.
Recovery DropOldRecord(const JournalFolder& where) {
    const std::string path = where.folder + where.oldRecord;
    const HostFileKind kind = HostFileKindOf(path, false);
    if (kind == HostFileKind::Missing) return {};
    if (kind != HostFileKind::Regular) return Refused(where, where.oldRecord, "it " + KindProblem(path));
    std::string bytes;
    if (const std::string problem = ReadRecordBytes(path, bytes); !problem.empty())
        return Refused(where, where.oldRecord, problem);
    std::vector<std::string> names;
    std::string refused;
    std::size_t start = 0;
    for (int line = 1; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // It wrote full paths: the files are looked for in the record's
        // folder, wherever the folder was then.
        std::string name;
        if (!text.empty() && TakeName(where, text.substr(text.rfind('/') + 1), line, name, refused))
            names.push_back(name);
        start = end + 1;
    }
    if (!refused.empty()) return Refused(where, where.oldRecord, refused);
    RemoveTemporaries(where);
    RemoveHostFile(path);
    SyncFolder(where);
    Recovery dropped;
    dropped.told = "A save stopped under an earlier version of the program cannot be checked, and was dropped" +
                   (names.empty() ? std::string(".") : ": the files " + ListOf(names) + " are as they were before it.");
    return dropped;
}

Recovery RecoverRecord(const JournalFolder& where) {
    const std::string path = where.recordPath();
    const HostFileKind kind = HostFileKindOf(path, false);
    if (kind != HostFileKind::Regular) return Refused(where, where.record, "it " + KindProblem(path));
    std::string bytes;
    if (const std::string problem = ReadRecordBytes(path, bytes); !problem.empty())
        return Refused(where, where.record, problem);
    const Record record = ParseRecord(where, bytes);
    if (!record.refused.empty()) return Refused(where, where.record, record.refused);
    if (const std::string problem = NamesProblem(where, record); !problem.empty())
        return Refused(where, where.record, problem);
    return record.whole ? Finish(where, record) : DropUnstood(where);
}

} // namespace

std::uint64_t JournalChecksum(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

Recovery RecoverChange(const JournalFolder& where) {
    const bool record = Exists(where.recordPath());
    Recovery recovery = record ? RecoverRecord(where) : Recovery{};
    // A change that still stands keeps its new files.
    if (recovery.standing) return recovery;
    Recovery more;
    if (!where.oldRecord.empty() && Exists(where.folder + where.oldRecord)) more = DropOldRecord(where);
    else if (!record) more = DropUnstood(where);
    if (!more.told.empty()) recovery.told += (recovery.told.empty() ? "" : "\n") + more.told;
    if (more.standing) {
        recovery.standing = true;
        recovery.cause = more.cause;
        recovery.wayOn = more.wayOn;
    }
    return recovery;
}

Journal::Journal(JournalFolder where, const std::string& refused) : where_(std::move(where)) {
    if (!refused.empty()) {
        // Left alone as a standing change's files are.
        standing_ = refused;
        refused_ = true;
        return;
    }
    if (Exists(where_.recordPath()) || (!where_.oldRecord.empty() && Exists(where_.folder + where_.oldRecord))) {
        const Recovery recovery = RecoverChange(where_);
        if (recovery.standing) standing_ = recovery.cause + (recovery.wayOn.empty() ? "" : ".\n" + recovery.wayOn);
        else recovered_ = recovery.told;
    }
    // A change that still stands (recovery could not finish it, or did not
    // obey its record) is left to a later recovery, never written over by a
    // change of its own files.
    if (standing_.empty() && Exists(where_.recordPath())) standing_ = "its record could not be taken away";
}

Journal::~Journal() {
    if (!committed_) abandon();
}

void Journal::abandon() {
    writers_.clear(); // an open temporary file goes with its writer
    if (!standing_.empty()) return;
    for (const Step& step : steps_)
        if (step.kind == Step::Write && IsPlainName(step.from)) RemoveHostFile(where_.folder + TemporaryOf(step.from));
    if (recordMade_) RemoveHostFile(where_.recordPath());
    recordMade_ = false;
}

namespace {

// The name of path in the journal's folder; "" for a path elsewhere.
std::string NameIn(const JournalFolder& where, const std::string& path) {
    if (path.compare(0, where.folder.size(), where.folder) != 0) return std::string();
    const std::string name = path.substr(where.folder.size());
    return IsPlainName(name) && where.owns(name) ? name : std::string();
}

} // namespace

AtomicFileWriter& Journal::write(const std::string& path, bool keepUnchanged) {
    const std::string name = NameIn(where_, path);
    steps_.push_back({Step::Write, name.empty() ? path : name, {}});
    keepUnchanged_.push_back(keepUnchanged);
    // Nothing is made of a change that cannot be committed.
    const bool open = standing_.empty() && !name.empty();
    writers_.push_back(std::make_unique<AtomicFileWriter>(
        open ? where_.folder + name : path, open ? AtomicFileWriter::Open::Now : AtomicFileWriter::Open::Never));
    return *writers_.back();
}

void Journal::rename(const std::string& from, const std::string& to) {
    const std::string a = NameIn(where_, from), b = NameIn(where_, to);
    steps_.push_back({Step::Rename, a.empty() ? from : a, b.empty() ? to : b});
    keepUnchanged_.push_back(false);
}

void Journal::remove(const std::string& path) {
    const std::string name = NameIn(where_, path);
    steps_.push_back({Step::Remove, name.empty() ? path : name, {}});
    keepUnchanged_.push_back(false);
}

std::optional<JournalFailure> Journal::commit(bool syncedLater) {
    if (committed_) return JournalFailure{where_.recordPath(), "committed twice"};
    committed_ = true;
    if (refused_) return JournalFailure{where_.folder, standing_};
    if (!standing_.empty())
        // Named by its record: the previous version's where only that one stands.
        return JournalFailure{Exists(where_.recordPath()) || where_.oldRecord.empty() ? where_.recordPath()
                                                                                    : where_.folder + where_.oldRecord,
                              "an earlier change of these files still stands: " + standing_};
    std::vector<Step> steps;
    std::vector<std::string> sums;
    std::optional<JournalFailure> failure = prepare(steps, sums);
    // A record made since this change began is another's (a second
    // program's): its change, and the new files it may share names with, are
    // left to it.
    if (!failure && !steps.empty() && Exists(where_.recordPath())) {
        standing_ = "its record appeared while this one was being made";
        failure = JournalFailure{where_.recordPath(), "another change of these files stands: " + standing_};
    }
    if (failure || steps.empty()) {
        abandon();
        return failure;
    }
    if (steps.size() > 1 || steps[0].kind != Step::Write) return stand(steps, sums, syncedLater);
    // A change of one file (an autosave) is one rename, which needs no
    // record: synced first, the file is the old one or the new one.
    const std::string path = where_.folder + steps[0].from;
    errno = 0;
    if ((!Empty(sums[0]) && !SyncHostFile(TemporaryOf(path))) || RenameHostFile(TemporaryOf(path), path) != 0) {
        failure = JournalFailure{path, ErrorText()};
        abandon();
        return failure;
    }
    SyncFolder(where_);
    return std::nullopt;
}

// Every step checked against the folder as it is, every new file closed and
// its size and checksum taken: the steps to carry out, with their sums.
std::optional<JournalFailure> Journal::prepare(std::vector<Step>& steps, std::vector<std::string>& sums) {
    std::set<std::string> touched;
    for (const Step& step : steps_) {
        for (const std::string* name : {&step.from, &step.to})
            if ((name == &step.from || step.kind == Step::Rename) && (!IsPlainName(*name) || !where_.owns(*name)))
                return JournalFailure{*name, "not a file of " + where_.owner + " in its folder"};
        for (const std::string& name : NamesOf(step))
            if (!touched.insert(name).second)
                return JournalFailure{where_.folder + name, "changed by two steps of one change"};
    }
    std::size_t writer = 0;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        const std::string from = where_.folder + step.from;
        if (step.kind == Step::Write) {
            AtomicFileWriter& file = *writers_[writer++];
            std::string bytes, old;
            // A writer that gave its file up (it could not write it whole)
            // fails the change as one that could not make it.
            if (!file.ok())
                return JournalFailure{file.temporaryPath(), file.openError() != 0 ? std::strerror(file.openError())
                                                                                  : "not written whole"};
            errno = 0;
            if (!file.close() || !ReadBytes(file.temporaryPath(), bytes)) return JournalFailure{from, ErrorText()};
            if (const std::string problem = KindProblem(from); !problem.empty()) return JournalFailure{from, problem};
            // Left out only once its new copy is gone: else it is put in
            // place like any other, the same bytes.
            if (keepUnchanged_[i] && ReadBytes(from, old) && old == bytes && RemoveHostFile(file.temporaryPath()) == 0)
                continue;
            sums.push_back(SizeAndSum(bytes));
        } else {
            if (const std::string problem = KindProblem(from); !problem.empty()) return JournalFailure{from, problem};
            const bool missing = SurelyMissing(from);
            if (missing && step.kind == Step::Remove) continue;
            if (missing) return JournalFailure{from, "no such file"};
            if (step.kind == Step::Rename)
                if (const std::string problem = KindProblem(where_.folder + step.to); !problem.empty())
                    return JournalFailure{where_.folder + step.to, problem};
            sums.emplace_back();
        }
        steps.push_back(step);
    }
    return std::nullopt;
}

// The change made to stand, then carried out: the new files synced, the
// record made and the folder synced with their names, then the record
// written whole and synced; the steps; the folder synced again, and the
// record removed (and the folder synced, unless the owner syncs it later).
std::optional<JournalFailure> Journal::stand(const std::vector<Step>& steps, const std::vector<std::string>& sums,
                                             bool syncedLater) {
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        text += step.kind == Step::Write    ? "write\t" + sums[i] + "\t" + step.from
                : step.kind == Step::Rename ? "rename\t" + step.from + "\t" + step.to
                                            : "remove\t" + step.from;
        text += "\r\n";
    }
    text += "whole\t" + std::to_string(steps.size()) + "\t" + Hex(JournalChecksum(text)) + "\r\n";
    const std::string record = where_.recordPath();
    std::string failed;
    errno = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string temporary = where_.folder + TemporaryOf(steps[i].from);
        if (failed.empty() && steps[i].kind == Step::Write && !Empty(sums[i]) && !SyncHostFile(temporary))
            failed = temporary;
    }
    // Made only where none is; a FIFO in its place would wait for a reader
    // for good.
    std::FILE* file = failed.empty() ? OpenHostFile(record, "wbx") : nullptr;
    if (failed.empty() && file == nullptr) failed = record;
    recordMade_ = file != nullptr;
    if (failed.empty() && !SyncFolder(where_)) failed = where_.folder.empty() ? "./" : where_.folder;
    if (file != nullptr) {
        bool written = failed.empty() && std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fflush(file) == 0;
        written = std::fclose(file) == 0 && written;
        if (failed.empty() && (!written || !SyncHostFile(record))) failed = record;
    }
    if (!failed.empty()) {
        const std::string error = ErrorText();
        // Without its record the change never was; should the record not
        // go, it stands and the next recovery finishes the change.
        if (recordMade_ && RemoveHostFile(record) != 0 && Exists(record)) return JournalFailure{failed, error, true};
        recordMade_ = false;
        abandon();
        return JournalFailure{failed, error};
    }
    for (const Step& step : steps) {
        const std::string from = where_.folder + step.from;
        errno = 0;
        const bool done = step.kind == Step::Write    ? RenameHostFile(TemporaryOf(from), from) == 0
                          : step.kind == Step::Rename ? RenameHostFile(from, where_.folder + step.to) == 0
                                                      : RemoveHostFile(from) == 0;
        if (!done) return JournalFailure{where_.folder + FileOf(step), ErrorText(), true};
    }
    errno = 0;
    if (!SyncFolder(where_)) return JournalFailure{where_.folder.empty() ? "./" : where_.folder, ErrorText(), true};
    errno = 0;
    if (RemoveHostFile(record) != 0) return JournalFailure{record, ErrorText(), true};
    // Should the removal not reach the disk, recovery finds every step done
    // and only removes the record.
    if (!syncedLater) SyncFolder(where_);
    return std::nullopt;
}

