// Scratch folders for tests: a fresh folder under the system's temporary
// folder (TMPDIR, else /tmp), so that nothing a test writes meets the tree or
// another test's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vexlor {

class ScratchFolder {
public:
    // Makes an empty folder named `prefix`-XXXXXX; fails the test when it cannot.
    explicit ScratchFolder(const std::string& prefix = "vexlor") {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a scratch folder " << pattern;
            return;
        }
        path_ = pattern;
    }
    // Returns to the folder entered from, then removes the folder and all in it.
    ~ScratchFolder() {
        std::error_code error;
        if (!previous_.empty()) std::filesystem::current_path(previous_, error);
        if (error) failToReturn(error);
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes the folder the working folder until the object goes.
    void enter() {
        if (path_.empty()) return;
        std::error_code error;
        if (previous_.empty()) previous_ = std::filesystem::current_path(error);
        std::filesystem::current_path(path_, error);
        if (error) ADD_FAILURE() << "cannot enter " << path_ << ": " << error.message();
    }
    const std::filesystem::path& path() const { return path_; }
    // The path of `name` inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    // Out of line, so that the failure's stream work is not inlined into
    // every test body that ends with a scratch folder.
    [[gnu::noinline]] void failToReturn(const std::error_code& error) const {
        ADD_FAILURE() << "cannot return to " << previous_ << ": " << error.message();
    }

    std::filesystem::path path_;
    std::filesystem::path previous_;
};

} // namespace vexlor
