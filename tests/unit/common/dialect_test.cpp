// The Dialect: its word roles, and a second dialect, which changes what
// the programs do through the value alone.
#include "common/dialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "common/memory_file_system.h"
#include "importer/import_run.h"
#include "preprocessor/preprocessor_run.h"
#include "translator/translator_run.h"

namespace common {
namespace {

TEST(Dialect, EachWordKeepsItsRole) {
    const struct {
        const char* word;
        bool reserved;
        bool keyword;
    } cases[] = {
        {"PRINT", true, true},   {"left$", true, true},  {"Then", true, true},
        {"output", true, false}, {"TO", true, false},    {"input$", true, false},
        {"fn", true, false},     {"left", false, false}, {"total", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gw_basic().is_reserved(c.word), c.reserved) << c.word;
        EXPECT_EQ(gw_basic().is_keyword(c.word), c.keyword) << c.word;
    }
}

// The look-up goes through the index made for the list, and a dialect
// copied with a list of its own must not answer from the old index.
TEST(Dialect, EveryWordIsFoundInEachLetterCaseAndNoOther) {
    const auto listed = [](const std::string& lower) {
        return std::any_of(gw_basic().words.begin(), gw_basic().words.end(),
                           [&](const ReservedWord& entry) { return entry.word == lower; });
    };
    for (const ReservedWord& entry : gw_basic().words) {
        std::string upper(entry.word);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; });
        for (const std::string& word : {std::string(entry.word), upper}) {
            EXPECT_TRUE(gw_basic().is_reserved(word)) << word;
            EXPECT_EQ(gw_basic().is_keyword(word), entry.role == WordRole::kKeyword) << word;
        }
        // Near misses: the words one longer and one shorter.
        for (const std::string& lower :
             {std::string(entry.word) + "x", std::string(entry.word.substr(1))}) {
            EXPECT_EQ(gw_basic().is_reserved(lower), listed(lower)) << lower;
        }
    }
}

// A small dialect: shorter lines, fewer of them, few open files and
// contexts, OUTPUT a keyword, "!" for wode's comment lines, and files that
// end their lines with LF alone.
constexpr std::array<ReservedWord, 4> kSmallWords = {{
    {"goto", WordRole::kKeyword},
    {"output", WordRole::kKeyword},
    {"print", WordRole::kKeyword},
    {"then", WordRole::kKeyword},
}};
static_assert(sorted_and_unique(kSmallWords));

constexpr Dialect kSmall{
    .name = "small",
    .limits = {.longest_line = 80,
               .longest_joined = 75,
               .most_lines = 4,
               .most_open_files = 2,
               .most_contexts = 3,
               .highest_line_number = 9999},
    .words = kSmallWords,
    .comments = {.apostrophe = '\'', .remark = "rem", .macro_comment = '!'},
    .line_end = LineEnds::kUnix,
};

TEST(Dialect, ACopyWithAnotherListReadsThatList) {
    Dialect copy = gw_basic();
    copy.words = kSmallWords;
    EXPECT_TRUE(copy.is_keyword("OUTPUT"));
    EXPECT_FALSE(copy.is_reserved("abs"));
    EXPECT_FALSE(gw_basic().is_keyword("OUTPUT"));
}

// A run in memory: its source file, a silent console, and what it reports
// on the error stream.
struct InMemoryRun {
    InMemoryRun(const std::string& name, const std::string& source) { files.put(name, source); }

    RunEnvironment environment(const Dialect& dialect) {
        errors.str("");
        return {console, errors, files, never_stop, nullptr, dialect};
    }
    std::string output(const std::string& name) const {
        return files.holds(name) ? files.bytes(name) : "(none)";
    }

    MemoryFileSystem files;
    std::istringstream in;
    std::ostringstream console_text;
    std::ostringstream errors;
    Console console{in, console_text, LineEndEcho::kByConsole};
    StopRequest never_stop;
};

struct RunResult {
    std::string errors;
    std::string output;
};

// One job of a program from input to output, started by start.
template <typename Job, typename Start>
RunResult run_job(const Dialect& dialect, const std::string& input, const std::string& source,
                  const std::string& output, Start start) {
    InMemoryRun run(input, source);
    Job job;
    job.input = input;
    job.output = output;
    start(run.environment(dialect), job);
    return {run.errors.str(), run.output(output)};
}

RunResult translate(const Dialect& dialect, const std::string& source) {
    return run_job<translator::TranslationJob>(
        dialect, "PROG.P", source, "PROG.BAS",
        [](const RunEnvironment& environment, const translator::TranslationJob& job) {
            translator::TranslatorRun(environment).translate(job);
        });
}

RunResult preprocess(const Dialect& dialect, const std::string& source) {
    return run_job<preprocessor::PreprocessingJob>(
        dialect, "PROG.M", source, "PROG.P",
        [](const RunEnvironment& environment, const preprocessor::PreprocessingJob& job) {
            preprocessor::PreprocessorRun(environment).preprocess(job);
        });
}

RunResult import(const Dialect& dialect, const std::string& listing) {
    return run_job<importer::ImportJob>(
        dialect, "OLD.BAS", listing, "NEW.P",
        [](const RunEnvironment& environment, const importer::ImportJob& job) {
            importer::ImportRun(environment).import(job);
        });
}

TEST(Dialect, Bas2pFollowsTheLineNumbersAndWordsOfASecondDialect) {
    const std::string past_small = "10000 PRINT 1\r\n";
    EXPECT_EQ(import(gw_basic(), past_small).errors, "");
    EXPECT_EQ(import(kSmall, past_small).errors,
              "OLD.BAS:1: error: line number 10000 is out of range: they run from 0 to 9999\n");
    // GOSUB is no word of the small dialect: a name, and 20 no line it jumps to.
    const std::string jump = "10 GOSUB 20\r\n20 PRINT 1\r\n";
    EXPECT_EQ(import(gw_basic(), jump).output, "GOSUB L20\r\nL20:\r\nPRINT 1\r\n\x1a");
    EXPECT_EQ(import(kSmall, jump).output, "GOSUB 20\nPRINT 1\n");
}

TEST(Dialect, KirnFollowsTheLimitsOfASecondDialect) {
    const std::string line_of_79 = "PRINT \"" + std::string(71, 'A') + "\"";
    const std::string line_of_100 = "PRINT \"" + std::string(92, 'B') + "\"";
    const struct {
        std::string source;
        std::string small_errors;  // under the small dialect; GW-BASIC takes each
    } cases[] = {
        {line_of_79 + "\r\n",
         "PROG.P:1: error: BASIC line 1 would be 81 characters long, and the interpreter takes "
         "at most 80\n"},
        {line_of_100 + "\r\n",
         "PROG.P:1: warning: line longer than 80 characters: it is read as several lines, cut "
         "every 80 characters\n"
         "PROG.P:1: error: BASIC line 1 would be 82 characters long, and the interpreter takes "
         "at most 80\n"},
        {"PRINT 1\r\nPRINT 2\r\nPRINT 3\r\nPRINT 4\r\nPRINT 5\r\n",
         "PROG.P:5: error: the program has more than 4 lines\n"},
        {"PRINT 1|\r\nPRINT \"" + std::string(70, 'C') + "\"\r\n",
         "PROG.P:2: warning: joined statement would pass 75 characters: this line starts a new "
         "BASIC line, and the joined lines before it end one\n"
         "PROG.P:1: note: the joined statement begins here\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate(gw_basic(), c.source).errors, "") << c.source;
        EXPECT_EQ(translate(kSmall, c.source).errors, c.small_errors) << c.source;
    }
}

TEST(Dialect, KirnTakesTheKeywordsOfASecondDialect) {
    // Where OUTPUT is a keyword, it is BASIC after THEN, not a label.
    const std::string source = "IF 1 THEN output\r\noutput:\r\nPRINT 1\r\n";
    EXPECT_EQ(translate(gw_basic(), source).output,
              "1 IF 1 THEN 3 \r\n2   'output\r\n3 PRINT 1\r\n\x1a");
    EXPECT_EQ(translate(kSmall, source).output, "1 IF 1 THEN output\n2   'output\n3 PRINT 1\n");
}

TEST(Dialect, WodeFollowsTheContextLimitOfASecondDialect) {
    // Four contexts deep: the file and three calls.
    const std::string source =
        "macro r\r\n$if [1] = xxxx\r\nPRINT [1]\r\n$else\r\n$r [1]x\r\n$end\r\nendm\r\n"
        "$r x\r\n";
    const RunResult small = preprocess(kSmall, source);
    EXPECT_EQ(small.errors,
              "PROG.M:5: error: macro 'r' nested more than 3 deep: does it call itself?\n"
              "PROG.M:5: note: in expansion of macro 'r'\n"
              "PROG.M:8: note: in expansion of macro 'r'\n");
    EXPECT_EQ(small.output, "(none)");
    const RunResult gw = preprocess(gw_basic(), source);
    EXPECT_EQ(gw.errors, "");
    EXPECT_EQ(gw.output, "PRINT xxxx\r\n\x1a");
}

TEST(Dialect, WodeTakesTheCommentMarkOfASecondDialect) {
    // A comment line is copied as it stands; any other loses its final
    // continuation marker.
    const std::string source = "!a\\\\\r\n;a\\\\\r\n";
    EXPECT_EQ(preprocess(gw_basic(), source).output, "!a\r\n;a\\\\\r\n\x1a");
    EXPECT_EQ(preprocess(kSmall, source).output, "!a\\\\\n;a\n");
}

// The editor grammars hold word lists of their own; they must name the
// dialect's words in the roles kirn gives them.

std::string file_text(const std::string& name) {
    std::ifstream file(std::string(EDITORS_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

using Words = std::set<std::string>;

Words words_of(WordRole role) {
    Words words;
    for (const ReservedWord& entry : gw_basic().words) {
        if (entry.role == role) {
            words.emplace(entry.word);
        }
    }
    return words;
}

Words joined(std::initializer_list<Words> parts) {
    Words all;
    for (const Words& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// The quoted words of "let s:NAME = [...]" in a Vim script.
Words vim_list(const std::string& script, const std::string& name) {
    const std::string opening = "let s:" + name + " = [";
    const std::size_t start = script.find(opening);
    EXPECT_NE(start, std::string::npos) << name;
    Words words;
    if (start == std::string::npos) {
        return words;
    }
    const std::size_t from = start + opening.size();
    const std::string items = script.substr(from, script.find(']', from) - from);
    for (std::size_t open = items.find('\''); open != std::string::npos;) {
        const std::size_t close = items.find('\'', open + 1);
        if (close == std::string::npos) {
            break;
        }
        if (close > open + 1) {
            words.insert(items.substr(open + 1, close - open - 1));
        }
        open = items.find('\'', close + 1);
    }
    return words;
}

// The words of the first alternation "(?:a|b|...)" after the marker, in
// their order, "\$" read as "$".
std::vector<std::string> alternation(const std::string& regex, const std::string& marker) {
    const std::size_t start = regex.find(marker);
    EXPECT_NE(start, std::string::npos) << marker;
    const std::size_t from = start + marker.size();
    const std::string inside = regex.substr(from, regex.find(')', from) - from);
    std::vector<std::string> words;
    std::stringstream items(inside);
    for (std::string word; std::getline(items, word, '|');) {
        for (std::size_t escaped = word.find("\\$"); escaped != std::string::npos;
             escaped = word.find("\\$", escaped)) {
            word.erase(escaped, 1);
        }
        words.push_back(word);
    }
    return words;
}

// A regex alternation tries its words in order: longest first, so that
// no word is taken for the start of a longer one.
bool longest_first(const std::vector<std::string>& words) {
    return std::is_sorted(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
}

const Words kOtherRules = {"then", "else", "rem"};  // highlighted by rules of their own

TEST(Dialect, VimSyntaxNamesTheWordsInTheirRoles) {
    const std::string script = file_text("vim/syntax/kirn.vim");
    EXPECT_EQ(joined({vim_list(script, "functions"), vim_list(script, "operators"),
                      vim_list(script, "statements"), vim_list(script, "jumps"), kOtherRules}),
              joined({words_of(WordRole::kKeyword), words_of(WordRole::kReservedOnly)}));
    EXPECT_EQ(vim_list(script, "reserved_only"), words_of(WordRole::kReservedOnly));
}

TEST(Dialect, TextMateGrammarNamesTheWordsInTheirRoles) {
    const nlohmann::json grammar =
        nlohmann::json::parse(file_text("vscode/syntaxes/kirn.tmLanguage.json"));
    Words highlighted = kOtherRules;
    for (const nlohmann::json& pattern : grammar["repository"]["words"]["patterns"]) {
        const std::vector<std::string> words = alternation(pattern["match"], "\\b(?:");
        EXPECT_TRUE(longest_first(words)) << pattern["name"];
        highlighted.insert(words.begin(), words.end());
    }
    for (const std::string& word : alternation(grammar["repository"]["jump"]["match"], "\\b(")) {
        if (word.find('\\') == std::string::npos) {
            highlighted.insert(word);  // not "go\s+to"
        }
    }
    EXPECT_EQ(highlighted,
              joined({words_of(WordRole::kKeyword), words_of(WordRole::kReservedOnly)}));
    const std::vector<std::string> not_labels =
        alternation(grammar["repository"]["branch"]["match"], "(?!(?:");
    EXPECT_TRUE(longest_first(not_labels));
    EXPECT_EQ(Words(not_labels.begin(), not_labels.end()), words_of(WordRole::kKeyword));
}

}  // namespace
}  // namespace common
