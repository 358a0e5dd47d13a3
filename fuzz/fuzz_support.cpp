/*
 * Gives fuzz targets one temporary folder per process to run programs in, a count of open
 * descriptors, and a way to end the process on a broken property. The first call of enter makes
 * the folder; later calls return the same object, and callers clear it between runs.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fuzz {
namespace {

std::string the_run_directory;

void remove_run_directory() {
    // File-system errors are dropped here, since an exception leaving an exit handler would end
    // the process through std::terminate.
    std::error_code ignored;
    std::filesystem::remove_all(the_run_directory, ignored);
}

}  // namespace

void fail(const std::string& message) {
    std::fprintf(stderr, "fuzz property violated: %s\n", message.c_str());
    std::fflush(stderr);
    // Abort skips the exit handlers, so the run directory stays behind after a failure.
    std::abort();
}

RunDirectory& RunDirectory::enter() {
    static RunDirectory* directory = [] {
        std::string pattern = std::filesystem::temp_directory_path() / "fuzz-run-XXXXXX";
        // mkdtemp replaces the six X in place, so pattern holds the real folder name from here on.
        if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
            fail("cannot create and enter a run directory under " + pattern);
        }
        the_run_directory = pattern;
        std::atexit(remove_run_directory);
        return new RunDirectory(pattern);
    }();
    return *directory;
}

void RunDirectory::write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream file(path_ + "/" + name, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, so that a failure to flush the last bytes is seen too.
    file.close();
    if (!file) {
        fail("cannot write " + name + " into the run directory");
    }
}

std::string RunDirectory::read_file(const std::string& name) const {
    std::ifstream file(path_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool RunDirectory::holds(const std::string& name) const {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path_ + "/" + name, ignored));
}

std::vector<std::string> RunDirectory::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void RunDirectory::clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        std::filesystem::remove_all(entry.path());
    }
}

int open_descriptor_count() {
    int count = 0;
    // The descriptor that the iterator itself opens is counted too, so compare two counts rather
    // than use one alone.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

}  // namespace fuzz
