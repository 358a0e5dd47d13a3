// Runaway expansions found by fuzzing wode. A few lines of macro source can
// ask for more text or more expansions than any machine holds; such a run
// must end in order, as a run with errors, and leave no output behind.
//
// Each case runs wode in a child process under caps, so that a run that
// does not stop fails its case instead of exhausting the machine that runs
// the tests: address space (not under AddressSanitizer, which reserves
// terabytes of shadow memory), file size, and an alarm as a hang guard.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/disk_file_system.h"
#include "preprocessor/preprocessor_run.h"

#if defined(__SANITIZE_ADDRESS__)
#define RUNAWAY_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUNAWAY_UNDER_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;

// Room for a run beyond what the test process holds already, and for its
// output: far more than any of these sources needs once it stops in time.
constexpr rlim_t kMemoryForTheRun = 512u << 20;
constexpr rlim_t kLargestFile = 64u << 20;
// Not a measure of speed: a run that still goes after this long never ends.
constexpr unsigned kHangGuardSeconds = 20;

// Whether the child's address space is capped: a run that would grow in
// memory needs the cap, one that would only go on in time does not.
enum class AddressSpace { kUncapped, kCapped };

struct SourceFile {
    const char* name;
    std::string bytes;
};

struct RunawayCase {
    const char* what;
    std::vector<SourceFile> files;
};

void PrintTo(const RunawayCase& runaway, std::ostream* out) {
    *out << runaway.what;
}

std::string case_name(const ::testing::TestParamInfo<RunawayCase>& param_info) {
    return param_info.param.what;
}

struct Ended {
    bool exited = false;
    int status = -1;
    int signal = 0;
    std::string console;
    std::string diagnostics;
};

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::size_t address_space_in_use() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void set_limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    if (::setrlimit(resource, &limit) != 0) {
        ::_exit(100);
    }
}

// Runs wode in the folder in a capped child process, which reports its
// console and diagnostics through a pipe.
Ended run_wode_capped(const fs::path& folder, AddressSpace address_space) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (address_space == AddressSpace::kCapped) {
            set_limit(RLIMIT_AS, static_cast<rlim_t>(address_space_in_use()) + kMemoryForTheRun);
        }
        // A write past the cap fails, and wode reports it, instead of a signal.
        std::signal(SIGXFSZ, SIG_IGN);
        set_limit(RLIMIT_FSIZE, kLargestFile);
        ::alarm(kHangGuardSeconds);
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(101);
        }
        std::istringstream answers("PROG\n\n");
        std::ostringstream console_text;
        std::ostringstream diagnostics;
        common::Console console(answers, console_text, common::LineEndEcho::kByConsole);
        common::DiskFileSystem files;
        common::StopRequest never_stop;
        const int status = common::exit_code(
            preprocessor::PreprocessorRun({console, diagnostics, files, never_stop}).run());
        const std::string report = console_text.str() + '\0' + diagnostics.str();
        if (::write(channel[1], report.data(), report.size()) !=
            static_cast<ssize_t>(report.size())) {
            ::_exit(102);
        }
        ::_exit(status);
    }
    ::close(channel[1]);
    const std::string report = read_all(channel[0]);
    ::close(channel[0]);
    int wait_status = 0;
    ::waitpid(child, &wait_status, 0);

    Ended ended;
    ended.exited = WIFEXITED(wait_status);
    ended.status = ended.exited ? WEXITSTATUS(wait_status) : -1;
    ended.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
    const std::size_t split = report.find('\0');
    ended.console = report.substr(0, split);
    ended.diagnostics = split == std::string::npos ? "" : report.substr(split + 1);
    return ended;
}

std::string last_line(std::string text) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text.substr(text.rfind('\n') + 1);
}

// The source files in a fresh folder, the capped run, and what must hold
// after it: an end by itself with errors counted, nothing but the sources.
void expect_run_with_errors(const RunawayCase& runaway, AddressSpace address_space) {
    std::string pattern = fs::temp_directory_path() / "wode-runaway-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    for (const SourceFile& file : runaway.files) {
        std::ofstream(folder / file.name, std::ios::binary) << file.bytes;
    }

    const Ended ended = run_wode_capped(folder, address_space);

    EXPECT_TRUE(ended.exited) << "the run did not end by itself (signal " << ended.signal << ")";
    EXPECT_EQ(ended.status, 1);
    // Its own errors are FILE:LINE lines; a failure would be a "wode:" line.
    EXPECT_EQ(ended.diagnostics.find("wode:"), std::string::npos)
        << "the run ended by a failure, not by its own count: " << ended.diagnostics;
    const std::string summary = last_line(ended.console);
    EXPECT_EQ(summary.rfind("PROG.P ABORTED WITH ", 0), 0u) << summary;
    std::size_t left = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++left;
    }
    EXPECT_EQ(left, runaway.files.size()) << "the run left an output or a temporary file";
    fs::remove_all(folder);
}

// A macro that passes its own argument on more than once to a call of itself
// doubles the text at each level, so it reaches 2^50 characters long before
// the guard of 50 contexts stops the recursion. On a system that overcommits,
// new does not fail in time: the run takes all memory and the system kills it.
class WodeGrowth : public ::testing::TestWithParam<RunawayCase> {};

TEST_P(WodeGrowth, EndsAsARunWithErrorsInLittleMemory) {
#ifdef RUNAWAY_UNDER_ASAN
    GTEST_SKIP() << "the address-space cap this test needs does not work under AddressSanitizer";
#endif
    expect_run_with_errors(GetParam(), AddressSpace::kCapped);
}

INSTANTIATE_TEST_SUITE_P(
    FoundByFuzzing, WodeGrowth,
    ::testing::Values(
        // The shortest form: the argument goes on twice, so it doubles.
        RunawayCase{"self_call_doubling", {{"PROG.M", "macro d\r\n$d [1][1]\r\nendm\r\n$d x\r\n"}}},
        // The same from a library file.
        RunawayCase{"library_self_call_doubling",
                    {{"PROG.M", "library LIB\r\n$d x\r\n"},
                     {"LIB.ML", "macro d\r\n$d [1][1]\r\nendm\r\n"}}},
        // As the fuzzer left it: the call passes the name and both
        // arguments, between NUL bytes and lines cut by a lone CR.
        RunawayCase{
            "fuzzer_input",
            {{"PROG.M",
              std::string("macro m\rT <]\0\0\0\0\0ndm\r\n$m \0\0\0\0\x06\0\0z\0\0\xa2\0;\0\0\0\0"
                          "[0]\0\0[1][2]\r\nendm\r$cat X, Y\r\n$m S2\r\nendm\r\nPR\r\n\x1a\x1a",
                          90)}}}),
    case_name);

// A macro that calls itself twice, one level deeper each time, until its
// argument has 40 characters: 2^39 expansions, all within the guard of 50
// contexts and in little memory. With a written line in the body the hidden
// temporary output grows by some 100 MB a second until the disk is full.
class WodeExpansionCount : public ::testing::TestWithParam<RunawayCase> {};

TEST_P(WodeExpansionCount, EndsAsARunWithErrors) {
    expect_run_with_errors(GetParam(), AddressSpace::kUncapped);
}

std::string calling_itself_twice(const std::string& written_line) {
    return "macro r\r\n$if [1] = " + std::string(40, 'x') + "\r\n$else\r\n" + written_line +
           "$r [1]x\r\n$r [1]x\r\n$end\r\nendm\r\n$r x\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    FoundByFuzzing, WodeExpansionCount,
    ::testing::Values(RunawayCase{"nothing_written", {{"PROG.M", calling_itself_twice("")}}},
                      RunawayCase{"a_line_written_per_expansion",
                                  {{"PROG.M", calling_itself_twice("PRINT [1]\r\n")}}}),
    case_name);

}  // namespace
