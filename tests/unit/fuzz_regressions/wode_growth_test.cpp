// Found by fuzzing wode: a macro that passes its own argument on more than
// once to a call of itself doubles the text at each level, so it reaches
// 2^50 characters long before the guard of 50 contexts stops the recursion.
// On a system that overcommits, new does not fail in time: the run takes all
// memory and the system kills it, without a message and without an orderly
// end. A few lines of source must end as a run with errors, in little memory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "preprocessor/preprocessor_run.h"

#if defined(__SANITIZE_ADDRESS__)
#define WODE_GROWTH_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WODE_GROWTH_UNDER_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;

// Room for the run beyond what the test process holds already.
constexpr rlim_t kMemoryForTheRun = 512u << 20;

struct SourceFile {
    const char* name;
    std::string bytes;
};

struct GrowthCase {
    const char* what;
    std::vector<SourceFile> files;
};

void PrintTo(const GrowthCase& growth_case, std::ostream* out) {
    *out << growth_case.what;
}

std::string case_name(const ::testing::TestParamInfo<GrowthCase>& param_info) {
    return param_info.param.what;
}

struct Ended {
    bool exited = false;
    int status = -1;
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

// Runs wode in a child process whose address space is capped, so that a
// run that grows without bound fails here quickly instead of exhausting the
// machine. The child reports its console and diagnostics through a pipe.
Ended run_wode_capped(const fs::path& folder) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const rlim_t cap = static_cast<rlim_t>(address_space_in_use()) + kMemoryForTheRun;
        const rlimit limit{cap, cap};
        if (::setrlimit(RLIMIT_AS, &limit) != 0 || ::chdir(folder.c_str()) != 0) {
            ::_exit(100);
        }
        std::istringstream answers("PROG\n\n");
        std::ostringstream console_text;
        std::ostringstream diagnostics;
        common::Console console(answers, console_text, true);
        const int status = preprocessor::PreprocessorRun(console, diagnostics).run();
        const std::string report = console_text.str() + '\0' + diagnostics.str();
        if (::write(channel[1], report.data(), report.size()) !=
            static_cast<ssize_t>(report.size())) {
            ::_exit(101);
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

class WodeGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(WodeGrowth, EndsAsARunWithErrorsInLittleMemory) {
#ifdef WODE_GROWTH_UNDER_ASAN
    GTEST_SKIP() << "the address-space cap this test needs does not work under AddressSanitizer";
#endif
    std::string pattern = fs::temp_directory_path() / "wode-growth-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    for (const SourceFile& file : GetParam().files) {
        std::ofstream(folder / file.name, std::ios::binary) << file.bytes;
    }

    const Ended ended = run_wode_capped(folder);

    EXPECT_TRUE(ended.exited) << "the run did not end by itself";
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.diagnostics, "") << "the run ended by running out of memory";
    const std::string summary = last_line(ended.console);
    EXPECT_EQ(summary.rfind("PROG.P ABORTED WITH ", 0), 0u) << summary;
    EXPECT_FALSE(fs::exists(folder / "PROG.P"));
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    FoundByFuzzing, WodeGrowth,
    ::testing::Values(
        // The shortest form: the argument goes on twice, so it doubles.
        GrowthCase{"self_call_doubling", {{"PROG.M", "macro d\r\n$d [1][1]\r\nendm\r\n$d x\r\n"}}},
        // The same from a library file.
        GrowthCase{"library_self_call_doubling",
                   {{"PROG.M", "library LIB\r\n$d x\r\n"},
                    {"LIB.ML", "macro d\r\n$d [1][1]\r\nendm\r\n"}}},
        // As the fuzzer left it: the call passes the name and both
        // arguments, between NUL bytes and lines cut by a lone CR.
        GrowthCase{
            "fuzzer_input",
            {{"PROG.M",
              std::string("macro m\rT <]\0\0\0\0\0ndm\r\n$m \0\0\0\0\x06\0\0z\0\0\xa2\0;\0\0\0\0"
                          "[0]\0\0[1][2]\r\nendm\r$cat X, Y\r\n$m S2\r\nendm\r\nPR\r\n\x1a\x1a",
                          90)}}}),
    case_name);

}  // namespace
