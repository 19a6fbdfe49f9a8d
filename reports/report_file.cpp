#include "reports/report_file.h"

#include "tournament/files/held_folder.h"
#include "tournament/files/host_files.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// One conversion of the formats the reports use: flags '-' and '0', a width
// and a precision in digits, no length or l or ll, and d i u s c f or %.
struct Conversion {
    const char* at;  // its '%'
    const char* end; // past its letter
    bool left, zero;
    int width, precision; // precision -1: none
    int longs;            // l count
    char kind;
};

constexpr int kMaxConversions = 32;
constexpr int kMaxField = 4096;

int Digits(const char*& p) {
    int n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p++ - '0');
        if (n > kMaxField) n = kMaxField;
    }
    return n;
}

// Reads the conversion at its '%'; false for one the fast path leaves to
// the C library (other flags, '*', other lengths and kinds, undefined mixes).
bool ReadConversion(const char* p, Conversion& c) {
    c.at = p++;
    c.left = c.zero = false;
    for (;; ++p) {
        if (*p == '-') c.left = true;
        else if (*p == '0') c.zero = true;
        else break;
    }
    c.width = Digits(p);
    c.precision = -1;
    if (*p == '.') {
        ++p;
        c.precision = Digits(p);
    }
    c.longs = 0;
    while (*p == 'l' && c.longs < 2) ++c.longs, ++p;
    c.kind = *p;
    c.end = *p ? p + 1 : p;
    switch (c.kind) {
    case 'd':
    case 'i':
    case 'u': return c.precision < 0;
    case 's': return !c.zero && c.longs == 0;
    case 'c': return !c.zero && c.longs == 0 && c.precision < 0;
    case 'f': return c.longs <= 1;
    case '%': return c.end == c.at + 2;
    default: return false;
    }
}

// The body padded to the width; zeros go between the sign and the digits.
void Pad(std::string& out, const Conversion& c, bool minus, const char* body, std::size_t length) {
    const std::size_t used = length + (minus ? 1 : 0);
    const std::size_t fill = static_cast<std::size_t>(c.width) > used ? static_cast<std::size_t>(c.width) - used : 0;
    // A short field, as nearly every one is, goes into the report in one append.
    char field[64];
    if (used + fill <= sizeof field) {
        char* p = field;
        if (!c.left && !c.zero) p = std::fill_n(p, fill, ' ');
        if (minus) *p++ = '-';
        if (!c.left && c.zero) p = std::fill_n(p, fill, '0');
        p = std::copy_n(body, length, p);
        if (c.left) p = std::fill_n(p, fill, ' ');
        out.append(field, static_cast<std::size_t>(p - field));
        return;
    }
    if (fill && !c.left && !c.zero) out.append(fill, ' ');
    if (minus) out += '-';
    if (fill && !c.left && c.zero) out.append(fill, '0');
    out.append(body, length);
    if (fill && c.left) out.append(fill, ' ');
}

void Decimal(std::string& out, const Conversion& c, bool minus, unsigned long long value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = char('0' + value % 10);
        value /= 10;
    } while (value);
    Pad(out, c, minus, p, static_cast<std::size_t>(end - p));
}

// What the C library prints for one conversion, for the values the fast
// path does not take on (not finite, too large, too precise, a null text).
template <class T> void ByLibrary(std::string& out, const Conversion& c, T value) {
    const std::string one(c.at, c.end);
    const int length = std::snprintf(nullptr, 0, one.c_str(), value);
    if (length <= 0) return;
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), one.c_str(), value);
    out.append(text.data(), static_cast<std::size_t>(length));
}

// Fixed-point digits of the value, rounded as the C library rounds: the
// exact binary value to the nearest, a tie to the even digit.
bool Fixed(std::string& out, const Conversion& c, double value) {
    const int precision = c.precision < 0 ? 6 : c.precision;
    if (!std::isfinite(value) || precision > 9) return false;
    static const double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scale = kScale[precision];
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * scale;
    if (scaled >= 4503599627370496.0) return false; // 2^52: whole numbers only from here
    auto rest = static_cast<unsigned long long>(scaled); // the whole part: the product is not negative
    const double part = scaled - static_cast<double>(rest);
    if (part > 0.5) {
        ++rest;
    } else if (part == 0.5) {
        // The product's rounding error, exactly: where the product fell on
        // a half, it tells which way the exact value lies.
        const double error = std::fma(magnitude, scale, -scaled);
        if (error > 0 || (error == 0 && rest % 2 != 0)) ++rest;
    }
    // Digits from the right: the fraction's, the point, the whole part's.
    char body[48];
    char* end = body + sizeof body;
    char* q = end;
    for (int i = 0; i < precision; ++i, rest /= 10) *--q = char('0' + rest % 10);
    if (precision > 0) *--q = '.';
    do {
        *--q = char('0' + rest % 10);
        rest /= 10;
    } while (rest);
    Pad(out, c, std::signbit(value), q, static_cast<std::size_t>(end - q));
    return true;
}

void FormatConversion(std::string& out, const Conversion& c, va_list& args) {
    switch (c.kind) {
    case 'd':
    case 'i': {
        const long long v = c.longs == 2 ? va_arg(args, long long)
                            : c.longs == 1 ? va_arg(args, long)
                                           : va_arg(args, int);
        Decimal(out, c, v < 0, v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
        return;
    }
    case 'u':
        Decimal(out, c, false, c.longs == 2 ? va_arg(args, unsigned long long)
                               : c.longs == 1 ? va_arg(args, unsigned long)
                                              : va_arg(args, unsigned));
        return;
    case 'c': {
        const char ch = static_cast<char>(va_arg(args, int));
        Pad(out, c, false, &ch, 1);
        return;
    }
    case 's': {
        const char* text = va_arg(args, const char*);
        if (!text) return ByLibrary(out, c, text);
        const std::size_t length =
            c.precision < 0 ? std::strlen(text) : strnlen(text, static_cast<std::size_t>(c.precision));
        Pad(out, c, false, text, length);
        return;
    }
    case 'f': {
        const double v = va_arg(args, double);
        if (!Fixed(out, c, v)) ByLibrary(out, c, v);
        return;
    }
    default: out += '%'; return;
    }
}

void ByLibrary(std::string& out, const char* format, va_list args) {
    char small[256];
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
        out.append(small, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        std::vector<char> big(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        out.append(big.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
}

} // namespace

void AppendFormat(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Reports format hundreds of thousands of fields: the conversions they
    // use are done here, the C library's general machinery only for others.
    Conversion conversions[kMaxConversions];
    int count = 0;
    bool simple = true;
    for (const char* p = format; (p = std::strchr(p, '%')); p = conversions[count++].end) {
        if (count == kMaxConversions || !ReadConversion(p, conversions[count])) {
            simple = false;
            break;
        }
    }
    if (!simple) {
        ByLibrary(out, format, args);
        va_end(args);
        return;
    }
    const char* text = format;
    for (int i = 0; i < count; ++i) {
        out.append(text, static_cast<std::size_t>(conversions[i].at - text));
        FormatConversion(out, conversions[i], args);
        text = conversions[i].end;
    }
    out.append(text);
    va_end(args);
}

void AppendInt(std::string& out, long long value, int width, bool left) {
    Conversion c{};
    c.width = width;
    c.left = left;
    Decimal(out, c, value < 0, value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value));
}

void AppendFixed(std::string& out, double value, int width, int precision) {
    Conversion c{};
    c.width = width;
    c.precision = precision;
    if (Fixed(out, c, value)) return;
    const std::string one = "%" + std::to_string(width) + "." + std::to_string(precision) + "f";
    c.at = one.c_str();
    c.end = c.at + one.size();
    ByLibrary(out, c, value);
}

void AppendText(std::string& out, const char* text, int width, int precision, bool left) {
    Conversion c{};
    c.width = width;
    c.left = left;
    const std::size_t length = precision < 0 ? std::strlen(text) : strnlen(text, static_cast<std::size_t>(precision));
    Pad(out, c, false, text, length);
}

void AppendRule(std::string& out, char c, int count) {
    if (count > 0) out.append(static_cast<std::size_t>(count), c);
    out += '\n';
}

namespace {

// The text with each "\n" as CR LF, through a buffer of its own: a report
// of megabytes is not copied whole first.
bool WriteWithCrLf(std::FILE* file, const std::string& text) {
    constexpr std::size_t kChunk = 1 << 16;
    char chunk[kChunk];
    std::size_t used = 0;
    const auto flush = [&] {
        const bool written = std::fwrite(chunk, 1, used, file) == used;
        used = 0;
        return written;
    };
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* line = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* const stop = line ? line : end;
        while (p < stop) {
            if (used == kChunk && !flush()) return false;
            const std::size_t n = std::min(static_cast<std::size_t>(stop - p), kChunk - used);
            std::memcpy(chunk + used, p, n);
            used += n;
            p += n;
        }
        if (line) {
            if (used + 2 > kChunk && !flush()) return false;
            chunk[used++] = '\r';
            chunk[used++] = '\n';
            p = line + 1;
        }
    }
    return flush();
}

// What a note says of its file: not written, of a round gone and still
// in the folder, or kept with its round not read.
enum class NoteKind { NotWritten, NotTakenAway, RoundNotRead };

// A note: the path, and the line that says what stood in the way.
struct NotWrittenNote {
    std::string path, cause;
    NoteKind kind = NoteKind::NotWritten;
};

// The reports not written since the last take; the writers aside note too.
std::mutex NotWrittenLock;
std::vector<NotWrittenNote> NotWritten;

// "<file>: <why>" for a write of path that failed with error. A writer
// takes its own temporary file away when it fails: anything still at the
// temporary name (a folder, say) is what stood in the way, and is named.
std::string Cause(const std::string& path, int error) {
    const std::string temporary = path + ".tmp";
    const std::string file = HostFileKindOf(temporary, false) == HostFileKind::Missing ? path : temporary;
    return file + ": " + (error != 0 ? std::strerror(error) : "not written whole");
}

void Note(const std::string& path, const std::string& cause, NoteKind kind = NoteKind::NotWritten) {
    const std::lock_guard<std::mutex> hold(NotWrittenLock);
    // Each file once, however often it failed before it was taken.
    const auto same = [&](const NotWrittenNote& note) { return note.path == path; };
    if (std::find_if(NotWritten.begin(), NotWritten.end(), same) == NotWritten.end())
        NotWritten.push_back({path, cause, kind});
}

bool Noted(bool written, const std::string& path, int error) {
    if (!written) Note(path, Cause(path, error));
    return written;
}

std::vector<NotWrittenNote> TakeNotes() {
    std::vector<NotWrittenNote> notes;
    {
        const std::lock_guard<std::mutex> hold(NotWrittenLock);
        notes.swap(NotWritten);
    }
    std::sort(notes.begin(), notes.end(),
              [](const NotWrittenNote& a, const NotWrittenNote& b) { return a.path < b.path; });
    return notes;
}

} // namespace

bool WriteReportFile(const std::string& path, const std::string& text) {
    AtomicFileWriter file(path);
    if (!file.ok()) return Noted(false, path, file.openError());
    errno = 0;
    const bool written = WriteWithCrLf(file.stream(), text) && file.commit();
    const int error = errno;
    file.discard(); // its temporary file, when the writing stopped short of the commit
    return Noted(written, path, error);
}

void NoteReportNotWritten(const std::string& path, int error) {
    Noted(false, path, error);
}

bool RemoveReportFile(const std::string& path) {
    if (RemoveHostFile(path) == 0) return true;
    const int error = errno;
    if (HostFileKindOf(path, false) == HostFileKind::Missing) return true;
    Note(path, path + ": " + std::strerror(error), NoteKind::NotTakenAway);
    return false;
}

namespace {

// The number at text[at], up to six digits, blanks before it skipped;
// NoRoundNamed where no digit stands.
int NumberAt(const std::string& text, std::size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t end = at;
    while (end < text.size() && end - at < 6 && text[end] >= '0' && text[end] <= '9') ++end;
    return end == at ? NoRoundNamed : std::atoi(text.substr(at, end - at).c_str());
}

// Where in text the round's number starts, by the label or the field; npos
// when the head has no such place.
std::size_t RoundPlace(const std::string& text, const RoundInHead& head) {
    if (head.label) {
        const std::size_t at = text.find(head.label);
        return at == std::string::npos ? at : at + std::strlen(head.label);
    }
    std::size_t at = 0;
    for (int line = 1; line < head.line && at != std::string::npos; ++line) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    const std::size_t end = at == std::string::npos ? at : text.find('\n', at);
    for (int field = 0; field < head.field && at != std::string::npos; ++field) {
        at = text.find(',', at);
        if (at != std::string::npos && at < end) ++at;
        else at = std::string::npos;
    }
    return at;
}

// The round the head names, and why it cannot be read where it cannot.
int ReadRound(const std::string& path, const RoundInHead& head, std::string& why) {
    // Only a file of the folder's own is read: a link may lead out of it,
    // and a pipe would not answer.
    HostFileKind kind = HostFileKind::Missing;
    std::FILE* file = OpenHostFileOfItsOwn(path, kind);
    if (kind == HostFileKind::Missing) return NoRoundNamed;
    if (!file) {
        why = kind == HostFileKind::Regular ? std::strerror(errno) : "no file of the folder's own";
        return RoundNotRead;
    }
    char head4k[4096];
    errno = 0;
    const std::size_t read = std::fread(head4k, 1, sizeof head4k, file);
    const int error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    if (error != 0) {
        why = std::strerror(error);
        return RoundNotRead;
    }
    const std::string text(head4k, read);
    const std::size_t at = RoundPlace(text, head);
    return at == std::string::npos ? NoRoundNamed : NumberAt(text, at);
}

} // namespace

int RoundNamedInReport(const std::string& path, const RoundInHead& head) {
    std::string why;
    return ReadRound(path, head, why);
}

bool RemoveReportOfRoundGone(const std::vector<std::string>& files, const RoundInHead& head, int last,
                             bool roundsLeft) {
    if (files.empty()) return true;
    std::string why;
    const int round = ReadRound(files.front(), head, why);
    // With no round left, whatever names none is of a round gone; a report
    // of round 0 is not.
    if (round > last || (!roundsLeft && round < 0)) {
        // The first, whose head tells the round, goes last, once the others
        // are gone: a stop, or one left in place, leaves it to tell the next
        // open that they are of a round gone.
        bool gone = true;
        for (std::size_t i = files.size() - 1; i > 0; --i) gone = RemoveReportFile(files[i]) && gone;
        if (gone) return RemoveReportFile(files.front());
        Note(files.front(), files.front() + ": kept until the files written with it are taken away",
             NoteKind::NotTakenAway);
        return false;
    }
    if (round != RoundNotRead) return true;
    Note(files.front(), files.front() + ": " + why, NoteKind::RoundNotRead);
    return false;
}

std::vector<std::string> TakeReportsNotWritten() {
    std::vector<std::string> paths;
    for (NotWrittenNote& note : TakeNotes()) paths.push_back(std::move(note.path));
    return paths;
}

bool ReportsNotWrittenNoted() {
    const std::lock_guard<std::mutex> hold(NotWrittenLock);
    return !NotWritten.empty();
}

bool AlertReportsNotWritten() {
    const std::vector<NotWrittenNote> notes = TakeNotes();
    if (notes.empty()) return false;
    // A part a kind of note, each with its head and, for the reports not
    // written, what to do; the files of rounds gone share how to go on.
    const auto part = [&notes](NoteKind kind, const std::string& head) {
        std::string text;
        for (const NotWrittenNote& note : notes)
            if (note.kind == kind) text += "\n" + note.cause;
        return text.empty() ? text : "\n" + head + text;
    };
    std::string text = part(NoteKind::NotWritten, MessageText(MsgCannotCreateFile));
    if (!text.empty())
        text += "\nEach keeps the copy it had before, if any: do not hand that out as new. Make room, or take "
                "away what stands in the way, before the next step.";
    const std::string left =
        part(NoteKind::NotTakenAway,
             "These files show a round the tournament no longer holds, and are still in its folder:") +
        part(NoteKind::RoundNotRead, "These files may show a round the tournament no longer holds: their "
                                     "round cannot be read, and they are kept:");
    if (!left.empty())
        text += left + "\nDo not hand them out. Take each away by hand (a folder with all it holds) before the "
                       "next step.";
    ShowAlert(text.substr(1), MessageText(MsgClose));
    return true;
}

bool WriteReportsOrAlert(const std::function<bool()>& write) {
    if (!TournamentFolderStillHeld()) return false;
    TakeReportsNotWritten();
    if (write()) return true;
    if (!AlertReportsNotWritten()) ShowAlert(MessageText(MsgCannotCreateFile), MessageText(MsgClose));
    return false;
}

ReportStream::ReportStream(const std::string& path) : file_(path), ok_(file_.ok()), error_(file_.openError()) {}

void ReportStream::pass() {
    if (text_.size() < (1u << 16)) return;
    if (ok_) {
        errno = 0;
        ok_ = WriteWithCrLf(file_.stream(), text_);
        if (!ok_) error_ = errno;
    }
    text_.clear();
}

bool ReportStream::commit() {
    errno = 0;
    const bool written = ok_ && WriteWithCrLf(file_.stream(), text_) && file_.commit();
    if (ok_) error_ = errno;
    file_.discard(); // its temporary file, when the writing stopped short of the commit
    text_.clear();
    ok_ = false;
    return Noted(written, file_.path(), error_);
}

std::string DataFolderFile(const char* name) {
    return FieldText(Settings.DataFolder) + name;
}

std::string DataFolderFile(const char* pattern, int round) {
    std::string name;
    AppendFormat(name, pattern, round);
    return DataFolderFile(name.c_str());
}

namespace {

// name is prefix, a number (two joined by '-' where dashed), then suffix.
bool IsNumbered(const std::string& name, const std::string& prefix, const std::string& suffix, bool dashed = false) {
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = dashed ? number.find('-') : std::string::npos;
    const auto digits = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash == std::string::npos ? digits(number) : digits(number.substr(0, dash)) && digits(number.substr(dash + 1));
}

} // namespace

bool IsReportFileName(const std::string& name) {
    static const char* const fixed[] = {
        "boardcrd.rtf", "boardcrd.txt", "crosstbl.html", "crosstbl.txt", "eloprev.txt",   "elovar.txt",
        "fidecard.txt", "fidecros.txt", "fideelo.txt",   "index.html",   "pairsRR.txt",   "playercard.html",
        "playercd.txt", "playname.txt", "playrat.txt",   "rankcat.txt",  "rankdagr.txt",  "rankgrp.txt",
        "tblscore.html", "tblscore.txt", "tourstat.txt"};
    static const std::pair<const char*, const char*> numbered[] = {
        {"pairs", ".txt"},  {"pairs", ".html"},  {"pairs", ".man"},    {"pairing", ".txt"},
        {"result", ".txt"}, {"result", ".html"}, {"colorlog", ".txt"}, {"verbos", ".txt"}};
    if (std::find(std::begin(fixed), std::end(fixed), name) != std::end(fixed)) return true;
    for (const auto& [prefix, suffix] : numbered)
        if (IsNumbered(name, prefix, suffix)) return true;
    return IsNumbered(name, "scgr", ".txt", true) || name == FieldText(Settings.BaseName) + ".elo";
}

void RemoveReportTemporaries() {
    RemoveTemporaryFiles(FieldText(Settings.DataFolder), IsReportFileName);
}

std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}
