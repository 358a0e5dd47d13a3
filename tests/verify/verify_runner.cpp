// Runs each case folder through mkbas and through mkbas --lsp, and checks
// both against the diagnostics its comments expect; see README.md beside
// this file for how to write a case. The fixtures under must_fail/ prove
// that the check fails where it should.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostic_check.h"
#include "expected_diagnostics.h"
#include "language_client.h"
#include "reported_diagnostic.h"

namespace fs = std::filesystem;

namespace {

// In a fixture of must_fail/: a part of the problem the check must find.
const std::string kReasonFile = "reason";
// The source mkbas is given is the case's file of this name, a macro or a
// structured source; the others are the files it reads, or finds beside
// it (an old MAIN.E).
const std::string kSourceStem = "MAIN";
const char* const kSourceExtensions[] = {".M", ".P"};

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files of a case by name relative to its folder, the reason aside.
std::map<std::string, std::string> case_files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_regular_file() && name != kReasonFile) {
            files[name] = read_bytes(entry.path());
        }
    }
    return files;
}

std::string source_of(const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) {
        const fs::path path(name);
        const auto extension = path.extension().string();
        if (path.stem() == kSourceStem && path.parent_path().empty() &&
            std::find(std::begin(kSourceExtensions), std::end(kSourceExtensions), extension) !=
                std::end(kSourceExtensions)) {
            return name;
        }
    }
    return "";
}

int run_shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "verify_case_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error(pattern + ": " + std::strerror(errno));
        }
        // canonical: the server names files by the path it resolves
        root_ = fs::canonical(pattern);
        fs::create_directories(work());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path work() const { return root_ / "work"; }
    fs::path errors() const { return root_ / "stderr"; }

  private:
    fs::path root_;
};

void append(std::vector<std::string>& problems, const std::vector<std::string>& more) {
    problems.insert(problems.end(), more.begin(), more.end());
}

// The form in which the programs write text, and in which DOS editors
// save it: CR LF line ends and byte 26 at the end.
std::string in_dos_form(const std::string& text) {
    std::string dos;
    for (char c : text) {
        dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return dos + '\x1a';
}

enum class LineEnds { kAsWritten, kDos };

void write_files(const fs::path& folder, const std::map<std::string, std::string>& files,
                 LineEnds line_ends) {
    for (const auto& [name, bytes] : files) {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary)
            << (line_ends == LineEnds::kDos ? in_dos_form(bytes) : bytes);
    }
}

struct MkbasRun {
    int status = 0;
    verify::StandardErrorReport said;
};

// mkbas on the files in a fresh folder, as `mkbas SOURCE` runs there.
MkbasRun run_mkbas(const std::map<std::string, std::string>& files, const std::string& source,
                   LineEnds line_ends) {
    const ScratchFolder scratch;
    write_files(scratch.work(), files, line_ends);
    MkbasRun run;
    run.status = run_shell("cd '" + scratch.work().string() + "' && '" MKBAS_PATH "' '" + source +
                           "' >/dev/null 2>'" + scratch.errors().string() + "'");
    run.said = verify::read_standard_error(read_bytes(scratch.errors()));
    return run;
}

// What mkbas says against the comments: every expected diagnostic and no
// other, the status that goes with them, nothing else on standard error.
std::vector<std::string> unmet(const verify::Expectations& expected, const MkbasRun& run) {
    std::vector<std::string> problems;
    for (const std::string& line : run.said.other_lines) {
        problems.push_back("unexpected line on standard error: " + line);
    }
    append(problems, verify::unmet_expectations(expected, verify::flattened(run.said.diagnostics)));
    const bool errors_expected =
        std::any_of(expected.diagnostics.begin(), expected.diagnostics.end(),
                    [](const verify::ReportedDiagnostic& d) { return d.severity == "error"; });
    if (run.status != (errors_expected ? 1 : 0)) {
        problems.push_back("mkbas exited with status " + std::to_string(run.status));
    }
    return problems;
}

// What the language server publishes for the files against what mkbas
// says of them.
std::vector<std::string> disagreements(const std::map<std::string, std::string>& files,
                                       const std::string& source, LineEnds line_ends,
                                       const MkbasRun& run) {
    const ScratchFolder scratch;
    write_files(scratch.work(), files, line_ends);
    const verify::PublishedDiagnostics published =
        verify::publish_diagnostics(MKBAS_PATH, scratch.work(), source);
    std::vector<std::string> problems;
    if (!published.failure.empty()) {
        problems.push_back("language server: " + published.failure);
    }
    std::vector<verify::ReportedDiagnostic> as_marked;
    for (const verify::ReportedDiagnostic& diagnostic : run.said.diagnostics) {
        as_marked.push_back(verify::as_the_server_marks(scratch.work(), diagnostic));
    }
    append(problems,
           verify::differences("mkbas", as_marked, "the language server", published.diagnostics));
    return problems;
}

// Everything wrong with a case, the files taken as written or in DOS form:
// what mkbas says against the comments; whether the comments themselves
// change what it says; and what the language server publishes for the
// same files.
std::vector<std::string> problems_of_case(const fs::path& folder, LineEnds line_ends) {
    const auto files = case_files(folder);
    const std::string source = source_of(files);
    if (source.empty()) {
        return {"the case has no source " + kSourceStem + ".M or " + kSourceStem + ".P"};
    }
    const MkbasRun run = run_mkbas(files, source, line_ends);
    std::vector<std::string> problems = unmet(verify::read_expectations(files), run);
    const MkbasRun uncommented = run_mkbas(verify::without_expectations(files), source, line_ends);
    append(problems, verify::differences("mkbas with the expectations", run.said.diagnostics,
                                         "mkbas without them", uncommented.said.diagnostics));
    append(problems, disagreements(files, source, line_ends, run));
    return problems;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// A case's folder; tests name it by its last part alone.
struct CaseFolder {
    fs::path path;
};

void PrintTo(const CaseFolder& folder, std::ostream* os) {
    *os << folder.path.parent_path().filename().string() << "/" << folder.path.filename().string();
}

std::vector<CaseFolder> folders_in(const std::string& part) {
    std::vector<CaseFolder> folders;
    if (!fs::exists(fs::path(VERIFY_DIR) / part)) {
        return folders;
    }
    for (const auto& entry : fs::directory_iterator(fs::path(VERIFY_DIR) / part)) {
        if (entry.is_directory()) {
            folders.push_back({entry.path()});
        }
    }
    std::sort(folders.begin(), folders.end(),
              [](const CaseFolder& a, const CaseFolder& b) { return a.path < b.path; });
    return folders;
}

std::string folder_name(const testing::TestParamInfo<CaseFolder>& info) {
    std::string name = info.param.path.filename().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Line ends change nothing that is diagnosed: each case runs with its
// files as written (LF) and again in DOS form.
class VerifyCase : public testing::TestWithParam<CaseFolder> {};

TEST_P(VerifyCase, DiagnosticsAreTheExpectedOnes) {
    const std::vector<std::string> problems =
        problems_of_case(GetParam().path, LineEnds::kAsWritten);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_P(VerifyCase, DiagnosticsAreTheExpectedOnesWithDosLineEnds) {
    const std::vector<std::string> problems = problems_of_case(GetParam().path, LineEnds::kDos);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerifyCase, testing::ValuesIn(folders_in("cases")), folder_name);

// Each fixture is a case that is wrong in one way; its problems must
// include the text of its reason file.
class VerifyMustFail : public testing::TestWithParam<CaseFolder> {};

TEST_P(VerifyMustFail, CheckFindsTheFault) {
    std::string reason = read_bytes(GetParam().path / kReasonFile);
    while (!reason.empty() && reason.back() == '\n') {
        reason.pop_back();
    }
    ASSERT_FALSE(reason.empty()) << "the fixture names no reason";
    const std::string problems = joined(problems_of_case(GetParam().path, LineEnds::kAsWritten));
    EXPECT_NE(problems.find(reason), std::string::npos) << "wanted: " << reason << "\nfound:\n"
                                                        << problems;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, VerifyMustFail, testing::ValuesIn(folders_in("must_fail")),
                         folder_name);

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
