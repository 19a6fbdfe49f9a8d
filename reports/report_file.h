// Building a report in memory and writing it out as one file.
//
// Every report is formatted into a std::string with printf-style formats and
// "\n" line ends, then written in one go: the bytes go to a temporary file
// beside the target with each "\n" turned into CR LF, and that file replaces
// the target only when every byte has been written, so a report that cannot
// be written leaves the earlier file as it was. Texts are Windows-1252 bytes
// and pass through unchanged. Also holds the report file names of the data
// folder, a safe view of the fixed text fields the reports print, the
// reading of the round a report's head names, and the notes of the report
// files not written and of those of rounds gone left in the folder, which
// it owns.
#pragma once

#include "tournament/files/atomic_file.h"

#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Appends the printf-style format to out (any length; never truncated).
void AppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Single fields exactly as AppendFormat prints them, for the lines written
// by the hundred thousand (a player card's rounds), without reading a
// format: a whole number as "%*d" ("%-*d" when left), a fixed-point number
// as "%*.*f", a text as "%*.*s" ("%-*.*s" when left; a precision below 0
// takes it whole).
void AppendInt(std::string& out, long long value, int width = 0, bool left = false);
void AppendFixed(std::string& out, double value, int width, int precision);
void AppendText(std::string& out, const char* text, int width, int precision = -1, bool left = false);

// A line of count copies of c and "\n".
void AppendRule(std::string& out, char c, int count);

// Writes text to path whole, "\n" as CR LF. Returns true when the file
// stands complete; on failure an earlier file of that name is left alone
// and the path is noted among the reports not written, with its cause.
bool WriteReportFile(const std::string& path, const std::string& text);

// The reports not written: every report file that failed, here or in a
// ReportStream, is noted (by any thread) until taken, and so is every file
// of a round gone left in the folder (below). A command that writes
// many reports through writers that report nothing themselves (the standing
// reports after a recomputation) forgets the notes first and alerts them at
// its end, so that the arbiter learns once which files are still the old ones.
// Notes a file written by a writer of its own (the rating preview) that
// failed with error (the errno of the failure, taken where it is called),
// so that the command's one alert names it with the reports.
void NoteReportNotWritten(const std::string& path, int error = errno);
// The paths noted, in name order, each once; the notes are emptied.
std::vector<std::string> TakeReportsNotWritten();
// Whether any is noted, the notes kept: a command learns whether every
// report it wrote since it took them is written.
bool ReportsNotWrittenNoted();
// Takes the report at path away (one that is not there passes). Something
// left at its name (a folder, say) is noted, apart from the reports not
// written, as a file of a round gone still in the folder, with why it
// stays, so that the command's one alert names it: a list of a round the
// tournament no longer holds must not be handed out for one it does. True
// when none is left.
bool RemoveReportFile(const std::string& path);
// Where the head of a report (its first 4 KiB) names the round it is of:
// the number that follows the first label ("Round: 5"), or, with no label,
// the number at the start of a comma-separated field (from 0) of a line
// (from 1), blanks before it skipped (" 5" in the FIDE rating list's first
// line, "5" alone on the national report's fifth).
struct RoundInHead {
    // Not explicit: a label is where most reports name their round.
    constexpr RoundInHead(const char* label) : label(label) {}
    constexpr RoundInHead(int line, int field) : line(line), field(field) {}
    const char* label = nullptr;
    int line = 0, field = 0;
};
// What RoundNamedInReport gives where it reads no round: nothing there, or
// no number where the head names it; something there that is no file of
// the folder's own (a link may lead out of it, a pipe would not answer) or
// cannot be read.
inline constexpr int NoRoundNamed = -1;
inline constexpr int RoundNotRead = -2;
// The round the head of the report at path names (0 and up), or one of the two.
int RoundNamedInReport(const std::string& path, const RoundInHead& head);
// Takes away the files of one report, written together (RemoveReportFile),
// when the round the head of the first names is past last, and, once no
// round is left (roundsLeft false), when it names none (or cannot be read):
// a report of round 0 stays then. The first goes last, and only once the
// others are gone (else it is noted too), so that it is there to tell the
// next open their round. One whose round cannot be read while rounds are
// left is kept and noted, so that the command names it and the next open
// tries again. True when nothing is noted.
bool RemoveReportOfRoundGone(const std::vector<std::string>& files, const RoundInHead& head, int last,
                             bool roundsLeft);
// When any is noted, one alert, a part a kind of note, each line a file
// in the paths' order naming it and what stood in the way: the reports not
// written (MsgCannotCreateFile, "<path>: No space left on device", or the
// thing in place of its temporary file, "<path>.tmp: File exists", and that
// each keeps its old copy), the files of rounds gone still in the folder
// and those whose round cannot be read (that they show, or may show, a
// round the tournament no longer holds), and how to go on. The notes are
// emptied. True when an alert was shown.
bool AlertReportsNotWritten();
// Runs a command's writers with the earlier notes forgotten; when they
// fail, MsgCannotCreateFile names the files they did not write. True when
// everything was written. Where the open tournament's folder was moved or
// replaced, none runs: false after the box that says so.
bool WriteReportsOrAlert(const std::function<bool()>& write);

// A report written to its file while it is made, for the reports of
// megabytes (the player cards of a large tournament): a text made whole
// first costs fresh memory for every byte of it. text() holds what is not
// written yet; pass() writes it once it is large and empties it, keeping
// its room for what follows; commit() writes the rest and puts the file in
// place as WriteReportFile does. A report not committed, or whose writing
// failed, leaves the earlier file as it was and, once the stream is gone, no
// temporary file; a failed commit is noted as WriteReportFile notes it.
class ReportStream {
  public:
    explicit ReportStream(const std::string& path);

    std::string& text() { return text_; }
    void pass();
    // True when the file stands complete; a stream commits once.
    bool commit();

  private:
    AtomicFileWriter file_;
    std::string text_;
    bool ok_;   // everything passed so far reached the file
    int error_; // the errno of the failure once not ok_
};

// The tournament's DataFolder followed by the file name made from a pattern
// with one round number ("pairs%d.txt") or a plain name ("index.html").
std::string DataFolderFile(const char* name);
std::string DataFolderFile(const char* pattern, int round) __attribute__((format(printf, 1, 0)));

// Whether name is one of the files the reports write into the data folder
// ("index.html", "pairs3.txt", "<base name>.elo", ...).
bool IsReportFileName(const std::string& name);
// Removes the temporary files that reports stopped halfway left in the data
// folder ("<report>.tmp"); nothing else is touched.
void RemoveReportTemporaries();

// The text of a fixed field up to its terminator, or all of it when a
// corrupt record holds none; so no field is ever read past its end.
std::string FieldText(const char* field, std::size_t size);
template <std::size_t N> std::string FieldText(const char (&field)[N]) { return FieldText(field, N); }
