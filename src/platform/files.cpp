// Whole-file rewrites through a scratch file and a rename, following links.
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace vexlor {

namespace fs = std::filesystem;

// symlink_status examines the link itself rather than what it names. When the lookup fails, for
// instance because `path` does not exist, the status is not a symlink, so `path` becomes its own
// target and the later fopen creates it.
bool rewriteTarget(const std::string& path, std::string* target, std::string* error) {
    std::error_code failure;
    if (!fs::is_symlink(fs::symlink_status(path, failure))) {
        *target = path;
        return true;
    }
    // canonical follows the whole chain of links and makes the result absolute, so the scratch
    // file is placed beside the final file, not beside the link.
    const fs::path resolved = fs::canonical(path, failure);
    if (failure) {
        // A separate error code keeps a failing read_symlink from overwriting the reason already
        // held in `failure`.
        std::error_code ignored;
        *error = path + " is a link to " + fs::read_symlink(path, ignored).string() + ", which " +
                 (failure == std::errc::too_many_symbolic_link_levels ? "goes round in a loop"
                                                                      : "does not exist");
        return false;
    }
    *target = resolved.string();
    return true;
}

bool rewriteFile(const std::string& path, const std::string& scratchName, const void* data, size_t size,
                 std::string* error) {
    std::string target;
    if (!rewriteTarget(path, &target, error)) return false;
    const fs::path targetPath(target);
    const std::string scratch =
        scratchName.empty() ? target + ".part" : (targetPath.parent_path() / scratchName).string();
    std::FILE* out = std::fopen(scratch.c_str(), "wb");
    if (out == nullptr) {
        *error = "cannot write " + scratch + ": " + std::strerror(errno);
        return false;
    }
    // With zero bytes fwrite is skipped, so `data` may be null; the target still becomes an empty
    // file.
    bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    // fclose runs even after a failed write so the handle is released, and its result counts
    // because buffered bytes are flushed there.
    written = std::fclose(out) == 0 && written;
    if (!written || std::rename(scratch.c_str(), target.c_str()) != 0) {
        *error = "cannot write " + target + ": " + std::strerror(errno);
        std::remove(scratch.c_str());
        return false;
    }
    return true;
}

} // namespace vexlor
