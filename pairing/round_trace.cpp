#include "pairing/round_trace.h"

#include "pairing/score_groups.h"
#include "pairing/trace.h"
#include "reports/report_file.h"
#include "tournament/files/atomic_file.h"
#include "tournament/message_box.h"
#include "tournament/message_table.h"
#include "tournament/round_state.h"
#include "tournament/run_options.h"
#include "tournament/settings.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// Writes into a C file, turning every line feed into CR LF.
class CrLfFileBuffer : public std::streambuf {
  public:
    explicit CrLfFileBuffer(std::FILE* file) : file_(file) {}

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (c == '\n' && std::fputc('\r', file_) == EOF) return traits_type::eof();
        return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
    }
    int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

  private:
    std::FILE* file_;
};

// The trace is written as every report is, into a new temporary file put in
// place at its close: a link standing at its name (a folder from elsewhere
// may hold one) is replaced, never written through.
struct OpenTrace {
    std::unique_ptr<AtomicFileWriter> file;
    std::unique_ptr<CrLfFileBuffer> buffer;
    std::unique_ptr<std::ostream> stream;
};
OpenTrace Trace;
bool KeepOnOpen = false;

// The engine's writes stop here: what they wrote is in the file.
void DetachTrace() {
    if (Trace.stream) Trace.stream->flush();
    if (PairingTrace == Trace.stream.get()) PairingTrace = nullptr;
}

void PutTraceInPlace() {
    DetachTrace();
    Trace.stream.reset();
    Trace.buffer.reset();
    // A trace that cannot be put in place leaves the earlier file; pairing
    // goes on without a word, as when it could not be created.
    if (Trace.file) Trace.file->commit();
    Trace.file.reset();
}

} // namespace

std::string PairingTracePath(int round) {
    return std::string(Settings.DataFolder) + "verbos" + std::to_string(round) + ".txt";
}

bool OpenPairingTrace(int round) {
    const std::string path = PairingTracePath(round);
    // Kept, the round's trace goes on after the attempt before.
    if (VerboseOption != 0 && KeepOnOpen && Trace.file && Trace.file->path() == path) {
        PairingTrace = Trace.stream.get();
        return true;
    }
    PutTraceInPlace();
    if (VerboseOption == 0) return false;
    auto file = std::make_unique<AtomicFileWriter>(path);
    if (!file->ok()) return false;
    Trace.file = std::move(file);
    Trace.buffer = std::make_unique<CrLfFileBuffer>(Trace.file->stream());
    Trace.stream = std::make_unique<std::ostream>(Trace.buffer.get());
    PairingTrace = Trace.stream.get();
    return true;
}

void KeepPairingTraceOnOpen(bool on) {
    KeepOnOpen = on;
}

void ClosePairingTrace() {
    if (KeepOnOpen) DetachTrace();
    else PutTraceInPlace();
}

void WriteScoreGroupDump(int groupCount, int pass, int ruleWidth, const ScoreGroupDumpBody& body) {
    std::ostringstream out;
    out << "Score groups of the round " << CurrentRound << "\n";
    const std::string rule(static_cast<std::size_t>(ruleWidth), '-');
    for (int g = 1; g <= groupCount; ++g) {
        const ScoreGroup& group = ScoreGroupAt(g);
        out << "\n" << rule << "\n Group " << g << ", score = " << group.score << "\n" << rule << "\n";
        body(out, group);
    }
    const std::string path = std::string(Settings.DataFolder) + "scgr" + std::to_string(CurrentRound) + "-" +
                             std::to_string(pass) + ".txt";
    // The arbiter reads the dump to check the round: one cut short must
    // not stand in for it, nor the last round's pass be taken for this one.
    if (!WriteReportFile(path, out.str())) AlertReportsNotWritten();
}
