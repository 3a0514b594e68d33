// The player's data folder: creating it, seeding it with the shipped
// libraries and books without touching the player's files, and entering it. Owns no
// shared state; reads the file-name table `sf`.
#include "library/datafolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/boards.h"
#include "core/state.h"

namespace vexlor {

namespace {

namespace fs = std::filesystem;

// Larger than any library a search can make for the shipped boards; a file
// beyond it is not one of ours.
constexpr std::uintmax_t kMaxShippedBytes = 16 * 1024 * 1024;

bool writeAll(int descriptor, const std::vector<char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Copies `from` to `to` unless `to` exists. O_EXCL makes "exists" and
// "create" one step, so a player's file is never opened for writing.
enum class Seeded { copied, alreadyThere, failed };
Seeded seedOne(const fs::path& from, const fs::path& to, std::string* problem) {
    std::error_code failure;
    const std::uintmax_t size = fs::file_size(from, failure);
    if (failure || size > kMaxShippedBytes) {
        *problem = from.string() + (failure ? ": " + failure.message() : ": too large for a library");
        return Seeded::failed;
    }
    std::ifstream in(from, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
        *problem = "cannot read " + from.string();
        return Seeded::failed;
    }
    const int descriptor = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0) {
        if (errno == EEXIST) return Seeded::alreadyThere;
        *problem = "cannot create " + to.string() + ": " + std::strerror(errno);
        return Seeded::failed;
    }
    const bool written = writeAll(descriptor, bytes);
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        *problem = "cannot write " + to.string();
        ::unlink(to.c_str());   // ours: created just above
        return Seeded::failed;
    }
    return Seeded::copied;
}

} // namespace

std::string shippedLibraryFolder(const char* argv0) {
    std::error_code failure;
    fs::path program = fs::read_symlink("/proc/self/exe", failure);
    if (failure && argv0 != nullptr) program = fs::absolute(argv0, failure);
    const fs::path programFolder = program.parent_path();
    const fs::path besideProgram = programFolder / "libraries";
    const fs::path installed = programFolder.parent_path() / "share" / "vexlor" / "libraries";
    if (!fs::is_directory(besideProgram, failure) && fs::is_directory(installed, failure)) return installed.string();
    return besideProgram.string();
}

std::string playerDataFolder() {
    // An unset, empty or relative XDG_DATA_HOME is ignored, as the XDG base
    // directory rules ask.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return (fs::path(dataHome) / "vexlor").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return (fs::path(home) / ".local" / "share" / "vexlor").string();
    return "";
}

bool openDataFolder(const std::string& folder, const std::string& shippedFolder, std::vector<std::string>* copied,
                    std::vector<std::string>* warnings, std::string* error) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure || !fs::is_directory(folder)) {
        *error = "cannot make the data folder " + folder + (failure ? ": " + failure.message() : "");
        return false;
    }
    if (!fs::is_directory(shippedFolder)) {
        warnings->push_back("no shipped libraries in " + shippedFolder);
    } else {
        // Each board's library, and its Jostrel opening book when one is shipped.
        std::vector<std::string> names;
        for (const char* library : sf) {
            names.emplace_back(library);
            names.push_back(fs::path(library).replace_extension(".JOS").string());
        }
        for (const std::string& name : names) {
            const fs::path from = fs::path(shippedFolder) / name;
            if (!fs::is_regular_file(from)) continue;
            std::string problem;
            switch (seedOne(from, fs::path(folder) / name, &problem)) {
            case Seeded::copied: copied->push_back(name); break;
            case Seeded::alreadyThere: break;
            case Seeded::failed: warnings->push_back(problem); break;
            }
        }
    }
    if (::chdir(folder.c_str()) != 0) {
        *error = "cannot enter the data folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace vexlor
