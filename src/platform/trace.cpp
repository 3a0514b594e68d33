// The event trace (message-line texts, sound effects, keys read) and the
// registered state-dump writer. Owns the trace file and its in-memory copy.
#include "platform/trace.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/session.h"
#include "platform/trace_file.h"

namespace vexlor {

namespace {
std::FILE* traceFile = nullptr;
std::string tracePath;
std::string traceLines;
DumpWriter dumpWriter = nullptr;

void addTraceLine(const std::string& line) {
    traceLines += line;
    traceLines += '\n';
    if (traceFile != nullptr) {
        std::fputs(line.c_str(), traceFile);
        std::fputc('\n', traceFile);
        std::fflush(traceFile);  // a run that dies still leaves its trace
        // A full disk: say so once and stop writing; the run goes on and
        // ends with a failing status.
        if (std::ferror(traceFile)) {
            const int reason = errno;
            std::fclose(traceFile);
            traceFile = nullptr;
            platform::reportOutputFailure("error writing trace file " + tracePath + ": " + std::strerror(reason));
        }
    }
}
} // namespace

void traceMessage(const char* text) {
    addTraceLine(std::string("message ") + (text != nullptr ? text : ""));
}

void traceSound(int effect) { addTraceLine("sound " + std::to_string(effect)); }

void setDumpWriter(DumpWriter writer) { dumpWriter = writer; }

const std::string& sessionTrace() { return traceLines; }

namespace platform {

void traceKey(int byte) { addTraceLine("key " + std::to_string(byte)); }

bool openTrace(const std::string& path, std::string* error) {
    closeTrace();
    if (path.empty()) return true;
    traceFile = std::fopen(path.c_str(), "w");
    tracePath = path;
    if (traceFile == nullptr) {
        if (error) *error = "cannot write trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void closeTrace() {
    if (traceFile == nullptr) return;
    const bool written = std::fclose(traceFile) == 0;
    traceFile = nullptr;
    if (!written) reportOutputFailure("error writing trace file " + tracePath);
}

void clearTrace() { traceLines.clear(); }

bool writeDump(const std::string& path, std::string* error) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        if (error) *error = "cannot write dump file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (dumpWriter != nullptr) dumpWriter(out);
    bool ok = std::ferror(out) == 0;
    if (std::fclose(out) != 0) ok = false;
    if (!ok && error) *error = "error writing dump file " + path;
    return ok;
}

} // namespace platform
} // namespace vexlor
