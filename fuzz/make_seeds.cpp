// Writes the seed corpora of the fuzz targets: solution files and record
// tables made by the game's own SolWrite and YarRcrd, each behind the
// header bytes its target reads. Usage: fuzz_seeds FOLDER (makes
// FOLDER/take, FOLDER/browse and FOLDER/rugged).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/boards.h"
#include "core/state.h"
#include "fuzz_support.h"
#include "games/rugged.h"
#include "library/solfile.h"
#include "solver/enumerate.h"
#include "solver/search.h"

using namespace vexlor;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A seed is the header bytes its target reads first, followed by the file body.
void writeSeed(const fs::path& file, const Bytes& header, const Bytes& body) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

struct StopSearch {};
std::chrono::steady_clock::time_point searchDeadline;
// Called as the search's progress hook; once the deadline passes, the throw unwinds the search
// back to the catch in searchedRecords.
void stopWhenLate() {
    if (std::chrono::steady_clock::now() > searchDeadline) throw StopSearch{};
}

// Up to two solutions of board `index` found by the search within a few
// seconds, as the records it would store.
std::vector<Bytes> searchedRecords(int index) {
    std::vector<Bytes> records;
    fuzz::freshGame(index, "");
    searchDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    searchProgress = stopWhenLate;
    try {
        // Each reported record is copied, because the buffer it points into belongs to the search;
        // throwing on the second one stops the search there.
        enumerateBoard([&](const unsigned char* record, int length) {
            records.emplace_back(record, record + length);
            if (records.size() == 2) throw StopSearch{};
        });
    } catch (const StopSearch&) {
    }
    // The hook and the flag are cleared on every way out: a finished search, the deadline, or two
    // records.
    searchProgress = nullptr;
    unattendedSearch = false;
    return records;
}

// Stores `entries` (a placement list in piece order) through SolWrite.
void store(int index, const Bytes& entries) {
    fuzz::freshGame(index, "Y");
    const char* chirality = chiralityString();
    // Each piece first gets 'v' or 'u' from its chirality letter; the loop below turns it to 'w'
    // where its list entry starts with a mirror letter.
    for (int i = 0; i < fF; ++i) nxManA[i] = chirality[i] == 'b' ? 'v' : 'u';
    // The list holds 3 bytes a piece with the letter first; copying stops at the size of progA.
    for (size_t i = 0; i < entries.size() && i < sizeof progA; ++i) progA[i] = entries[i];
    for (int i = 0; i < fF; ++i)
        if (isMirrorLetter(progA[3 * i])) nxManA[i] = 'w';
    progCt = static_cast<int16_t>(3 * fF);
    // SolWrite reads its keys from the one-key script "Y"; if it waits for more keys,
    // runUntilKeysRunOut ends the call there.
    fuzz::runUntilKeysRunOut([] { SolWrite(); });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    for (const char* target : {"take", "browse", "rugged"}) fs::create_directories(out / target);
    fuzz::enterScratchFolder();

    for (int index = 0; index < 7; ++index) {
        std::vector<Bytes> records = searchedRecords(index);
        fuzz::freshGame(index, "");
        const std::string fileName = solutionFileName();
        const int pieces = fF;
        // The old file is removed, so the seed holds only the records stored for this board.
        std::remove(fileName.c_str());
        if (records.empty()) {
            // No solution in time (the hexominoes): a list of every piece, as stored.
            Bytes entries;
            // Piece i gives the entry {'A' + i, 1, i + 1}: piece 0 gives {'A', 1, 1}.
            for (int i = 0; i < pieces; ++i) entries.insert(entries.end(), {static_cast<unsigned char>('A' + i), 1, static_cast<unsigned char>(i + 1)});
            records.push_back(entries);
        }
        // Each record is cut to 3 bytes a piece before it is stored.
        for (const Bytes& record : records) store(index, Bytes(record.begin(), record.begin() + 3 * pieces));
        const Bytes file = readAll(fileName);
        std::printf("%s: %zu records, %zu bytes\n", fileName.c_str(), records.size(), file.size());
        const unsigned char board = static_cast<unsigned char>(index);
        writeSeed(out / "take" / (fileName + ".0"), {board, 0, 0}, file);
        // Take header {board, solNum, flags}: solNum 1, and flag 2 places two pieces first.
        writeSeed(out / "take" / (fileName + ".1"), {board, 1, 2}, file);
        writeSeed(out / "browse" / (fileName + ".esc"), {board, 0, 0, 0, 0, 0, 0}, file);
        // Flags 1, then 4 keys with indices 0, 2, 8 and 14 (HOME, UP, H, T); T takes a solution
        // and ends the keys.
        writeSeed(out / "browse" / (fileName + ".keys"), {board, 0, 0, 0, 0, 1, 4, 0, 2, 8, 14}, file);
    }

    // Record tables from one- and two-player games.
    std::remove("RUGGED.YAR");
    // A fixed record date makes the tables the same on every run.
    setRecordDate(1, 2, 2024);
    const char* players[][2] = {{"Ann", ""}, {"Bob", "Cy"}, {"Dee", ""}, {"Eve", "Flo"}};
    int game = 0;
    for (const auto& pair : players) {
        fuzz::freshGame(3, "");
        pyMax = pair[1][0] != '\0' ? 2 : 1;
        pn = 0;
        // Round and totals grow with the game: game 2 has round 9 and totals 26 and 17.
        round = static_cast<int16_t>(7 + game);
        gmTot[0] = static_cast<float>(20 + 3 * game);
        gmTot[1] = static_cast<float>(15 + game);
        std::snprintf(name[0], sizeof name[0], "%s", pair[0]);
        std::snprintf(name[1], sizeof name[1], "%s", pair[1]);
        // RUGGED.YAR is not removed between games, so each call starts from the table the previous
        // one left.
        YarRcrd();
        const Bytes table = readAll("RUGGED.YAR");
        Bytes header(20, 0);
        // Byte 0 is the game index, so the four headers give every combination of the players bit
        // (1) and the turn bit (2); each name is one byte, ended by the zero after it.
        header[0] = static_cast<unsigned char>(game);
        header[1] = 8;
        header[2] = 30;
        header[4] = 'G';
        header[12] = 'H';
        writeSeed(out / "rugged" / ("RUGGED." + std::to_string(++game)), header, table);
    }
    std::printf("rugged: %d tables\n", game);
    return 0;
}
