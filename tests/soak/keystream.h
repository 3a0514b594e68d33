// The soak's key streams and its runs of the real main loop: a seeded
// generator of key scripts weighted over every mode's keys, the files a seed
// starts with, and one run of the game on a script with the invariants
// checked after every command.
#pragma once

#include <cstdint>
#include <string>

namespace vexlor::soak {

struct Stream {
    std::string script;   // a key script as the headless runner reads it
    long keys = 0;        // key tokens in it (each typed character counts)
};

// The same seed always gives the same script. Seeds cycle through the board
// table (seed % kBoardCount) and start a derived game on some of them.
Stream makeKeyStream(uint64_t seed, long keys);

// The key tokens of a script as makeKeyStream counts them: every token but
// the holds (POLLS:, WAIT:), BREAK and comments.
long countKeyTokens(const std::string& script);

// Writes the solution files and RUGGED.YAR a seed starts with into the
// working folder: stored solutions, damaged records, a cut-off tail, now
// and then a folder in a file's place.
void writeStartingFiles(uint64_t seed);

struct RunLimits {
    double maxVirtualSeconds = 30 * 86400.0;
    double maxWallSeconds = 60;
    // Written when the run ends or an invariant breaks; empty: none.
    std::string screenshotFile, dumpFile, traceFile;
};

struct RunResult {
    long keysDelivered = 0;
    long commands = 0;        // main-loop commands checked
    int status = 0;           // 0 script used up or game ended, 3 a time cap stopped it
    std::string failure;      // empty unless an invariant broke
};

// Runs the game from power-on in the working folder on `stream`, checking
// the invariants after every main-loop command.
RunResult runStream(const Stream& stream, const RunLimits& limits);

} // namespace vexlor::soak
