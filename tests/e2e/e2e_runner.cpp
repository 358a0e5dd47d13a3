// Runs every case folder under the cases directory against the built
// programs; see README.md beside this file for the layout of a case.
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
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Marks files stored as plain text that the test turns into DOS text: "T.BAS.dos" in a case folder
// stands for "T.BAS" in the work folder.
const std::string kDosSuffix = ".dos";

struct Case {
    std::string program;  // "kirn" or "wode"
    fs::path folder;
};

// GoogleTest finds this overload by its name and prints a failing parameter as "wode/folder"
// instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.program << "/" << c.folder.filename().string();
}

// A file that cannot be opened reads as empty. The test relies on this: a case without a "console"
// file expects nothing on standard output.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    // Names may contain folders, as in "lib/A.M", and an output stream does not create them.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool ends_with(const std::string& text, const std::string& suffix) {
    // The length is compared first, because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "A\nB\n" becomes "A\r\nB\r\n\x1a". The end mark is added to an empty text too, and a CR already
// before an LF is kept, so sources must be stored with plain LF ends.
std::string to_dos_text(const std::string& text) {
    std::string dos;
    for (char c : text) {
        if (c == '\n') {
            dos += '\r';
        }
        dos += c;
    }
    dos += '\x1a';
    return dos;
}

// The files a case folder describes, by path relative to it, decoded.
std::map<std::string, std::string> load_files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // "in" and "out" are optional; the iterator below would throw on a missing folder.
    if (!fs::exists(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::string name = entry.path().lexically_relative(folder).string();
        std::string bytes = read_bytes(entry.path());
        if (ends_with(name, kDosSuffix)) {
            name.resize(name.size() - kDosSuffix.size());
            bytes = to_dos_text(bytes);
        }
        files[name] = bytes;
    }
    return files;
}

std::map<std::string, std::string> files_in(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() || entry.is_symlink()) {
            // lexically: a symbolic link is listed under its own name
            const std::string name = entry.path().lexically_relative(folder).string();
            // The type test follows links, so a link to a file is listed with the bytes of its
            // target. A link to a folder or to nothing is listed with empty contents.
            files[name] = entry.is_regular_file() ? read_bytes(entry.path()) : "";
        }
    }
    return files;
}

// Shows control bytes so that a failing comparison is readable.
std::string visible(const std::string& bytes) {
    std::string shown;
    // Unsigned, so that bytes from 0x80 up are compared and printed as 128 to 255; a signed char
    // would be widened to a negative number with more digits than the buffer holds.
    for (unsigned char c : bytes) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            // The real line break after the shown one keeps long texts in lines, so a failure can
            // be read line by line.
            shown += "\\n\n";
        } else if (c < 32 || c >= 127) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            shown += code;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string program_path(const std::string& program) {
    return program == "kirn" ? KIRN_PATH : WODE_PATH;
}

std::vector<Case> discover_cases() {
    std::vector<Case> cases;
    const fs::path root(E2E_CASES_DIR);
    for (const std::string program : {"kirn", "wode"}) {
        if (!fs::exists(root / program)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(root / program)) {
            if (entry.is_directory()) {
                cases.push_back({program, entry.path()});
            }
        }
    }
    // Directory iteration has no fixed order; sorting by path gives the same test order on each
    // run, with the kirn cases before the wode ones.
    std::sort(cases.begin(), cases.end(),
              [](const Case& a, const Case& b) { return a.folder < b.folder; });
    return cases;
}

// An exit with 3 gives 3; an end by signal 9 gives 128 + 9 = 137, the number shells use as well,
// so a "status" file can name either.
int run_shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Gives each case a fresh folder. The program runs in work_, while its captured streams go to
// root_ above it, so that they do not turn up as unexpected files in the comparison.
class EndToEnd : public testing::TestWithParam<Case> {
  protected:
    // Under the system's temporary folder (TMPDIR, else /tmp): a caller may
    // need the cases on another file system than /tmp.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "e2e_case_XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable buffer
        // and holds the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern << ": " << std::strerror(errno);
        root_ = pattern;
        work_ = root_ / "work";
        fs::create_directories(work_);
    }
    void TearDown() override {
        // A case may have taken permissions away, which would keep the folder from being removed.
        // Errors in cleaning up are dropped so that they do not fail the case.
        run_shell("chmod -R u+rwx '" + root_.string() + "' 2>/dev/null");
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path root_;
    fs::path work_;
};

// The arguments of a case, one per line of its "args" file, each quoted for
// the shell; none when the case has no such file (the dialogue runs).
std::string quoted_arguments(const fs::path& file) {
    std::string quoted;
    if (!fs::exists(file)) {
        return quoted;
    }
    std::istringstream lines(read_bytes(file));
    // An empty line is an empty argument, passed as ''. The line end after the last argument adds
    // none.
    for (std::string argument; std::getline(lines, argument);) {
        quoted += " '";
        for (char ch : argument) {
            // A quote closes the quoted text, adds an escaped quote and opens it again: it's
            // becomes 'it'\''s'.
            quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        }
        quoted += '\'';
    }
    return quoted;
}

TEST_P(EndToEnd, Case) {
    const Case& c = GetParam();
    const auto inputs = load_files(c.folder / "in");
    for (const auto& [name, bytes] : inputs) {
        write_bytes(work_ / name, bytes);
    }
    const fs::path answers = fs::exists(c.folder / "answers") ? c.folder / "answers" : "/dev/null";
    const std::string cd = "cd '" + work_.string() + "' && ";
    if (fs::exists(c.folder / "setup")) {
        ASSERT_EQ(run_shell(cd + "sh '" + (c.folder / "setup").string() + "'"), 0)
            << "setup failed";
    }
    // With "together", standard error goes where standard output goes, and
    // the case shows the order in which the two were written.
    const bool together = fs::exists(c.folder / "together");
    const std::string errors_to = together ? "2>&1" : "2> '" + (root_ / "stderr").string() + "'";
    const int status = run_shell(cd + "'" + program_path(c.program) + "'" +
                                 quoted_arguments(c.folder / "args") + " < '" + answers.string() +
                                 "' > '" + (root_ / "stdout").string() + "' " + errors_to);

    const int expected_status =
        fs::exists(c.folder / "status") ? std::stoi(read_bytes(c.folder / "status")) : 0;
    EXPECT_EQ(status, expected_status);
    EXPECT_EQ(visible(read_bytes(root_ / "stdout")),
              visible(read_bytes(c.folder / (together ? "together" : "console"))));
    if (fs::exists(c.folder / "diagnostics")) {
        EXPECT_EQ(visible(read_bytes(root_ / "stderr")),
                  visible(read_bytes(c.folder / "diagnostics")));
    }
    if (fs::exists(c.folder / "stderr")) {
        std::string wanted = read_bytes(c.folder / "stderr");
        while (!wanted.empty() && wanted.back() == '\n') {
            wanted.pop_back();
        }
        EXPECT_NE(read_bytes(root_ / "stderr").find(wanted), std::string::npos)
            << "stderr: " << read_bytes(root_ / "stderr");
    }

    // What the comparison below cannot see, such as generated inputs that must
    // be unchanged or big outputs that must follow a rule, "check" proves.
    if (fs::exists(c.folder / "check")) {
        EXPECT_EQ(run_shell(cd + "sh '" + (c.folder / "check").string() + "'"), 0)
            << "check failed";
    }

    auto expected = inputs;
    for (const auto& [name, bytes] : load_files(c.folder / "out")) {
        expected[name] = bytes;
    }
    run_shell("chmod -R u+rwx '" + work_.string() + "' 2>/dev/null");
    const auto actual = files_in(work_);
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end()) {
            ADD_FAILURE() << "missing file " << name;
            continue;
        }
        EXPECT_EQ(visible(found->second), visible(bytes)) << "in file " << name;
    }
    // Big files that setup generates, and what the run makes of them, are
    // named in "unchecked": they must be there, their bytes are not compared.
    std::set<std::string> unchecked;
    if (fs::exists(c.folder / "unchecked")) {
        std::istringstream names(read_bytes(c.folder / "unchecked"));
        for (std::string name; std::getline(names, name);) {
            if (!name.empty()) {
                unchecked.insert(name);
                EXPECT_TRUE(actual.count(name)) << "missing file " << name;
            }
        }
    }
    for (const auto& [name, bytes] : actual) {
        EXPECT_TRUE(expected.count(name) || unchecked.count(name)) << "unexpected file " << name;
    }
}

// GoogleTest accepts only letters, digits and underscores here and wants unique names, so folders
// of one program must differ in more than punctuation: "a-b" and "a_b" would clash.
std::string case_name(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.program + "_" + info.param.folder.filename().string();
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

// The folders are listed while the test program runs, so a new case folder needs no change here.
INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(discover_cases()), case_name);
// With no case folders at all the suite would otherwise be reported as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EndToEnd);

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
