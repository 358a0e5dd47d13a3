// Every row of the diagnostic table against the manual pages, which
// describe each diagnostic of a program under its id, and the filling of
// the rows' texts.
#include "common/diagnostic_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "common/warnings.h"

namespace common {
namespace {

std::string page_text(const std::string& page) {
    std::ifstream file(std::string(MAN_PAGES_DIR) + "/" + page);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << page;
    return text.str();
}

// The id that starts at `at` in roff, its escaped hyphens read as such.
std::string id_at(const std::string& content, std::size_t at) {
    std::string id;
    while (at < content.size()) {
        if (content.compare(at, 2, "\\-") == 0) {
            id += '-';
            at += 2;
        } else if ((content[at] >= 'a' && content[at] <= 'z') || content[at] == '.') {
            id += content[at++];
        } else {
            break;
        }
    }
    return id;
}

// Every id after tag in the page. Read by hand: <regex> trips a false
// maybe-uninitialized warning of g++ 12 in the sanitizer build.
std::set<std::string> ids_after(const std::string& content, const std::string& tag) {
    std::set<std::string> ids;
    for (std::size_t at = content.find(tag); at != std::string::npos;
         at = content.find(tag, at + 1)) {
        ids.insert(id_at(content, at + tag.size()));
    }
    ids.erase("");  // "-Wno-NAME" of the options
    return ids;
}

struct Documented {
    std::set<std::string> warnings;  // as -Wno-NAME names them
    std::set<std::string> errors;    // as "[ID]" names them
};

// The DIAGNOSTICS section of the page.
Documented documented_in(const std::string& page) {
    const std::string text = page_text(page);
    const std::size_t start = text.find(".SH DIAGNOSTICS");
    EXPECT_NE(start, std::string::npos) << page;
    const std::string content = text.substr(start, text.find(".SH ", start + 1) - start);
    return {ids_after(content, "\\-Wno\\-"), ids_after(content, ".RB [ ")};
}

Documented rows_of(unsigned program) {
    Documented rows;
    for (std::size_t row = 0; row < kDiagnosticTable.size(); ++row) {
        const DiagnosticId id = DiagnosticId::at_row(row);
        if ((id.row().programs & program) == 0) {
            continue;
        }
        if (id.row().severity == Severity::kNote) {
            continue;  // described with the diagnostics they follow
        }
        if (id.row().severity == Severity::kWarning) {
            rows.warnings.insert(std::string(warning_name(id)));
        } else {
            rows.errors.insert(std::string(id.row().id));
        }
    }
    return rows;
}

// A row without its description fails, and so does a description left
// behind by a row that went. mkbas's page sends the reader to kirn's and
// wode's for theirs.
TEST(DiagnosticTable, EachPageDescribesTheDiagnosticsOfItsProgram) {
    const struct {
        const char* page;
        unsigned program;
    } pages[] = {{"kirn.1", kKirn}, {"wode.1", kWode}, {"bas2p.1", kBas2p}, {"mkbas.1", kMkbas}};
    for (const auto& [page, program] : pages) {
        SCOPED_TRACE(page);
        const Documented described = documented_in(page);
        const Documented rows = rows_of(program);
        EXPECT_EQ(described.warnings, rows.warnings);
        EXPECT_EQ(described.errors, rows.errors);
    }
}

TEST(DiagnosticTable, FillsEachTextWithTheWordsInTheirPlaces) {
    const Message library("library-is-written", {"OUT.P", "output", "OUTPUT"});
    EXPECT_EQ(message_text(library), "library 'OUT.P' is the output file: it is not read");
    EXPECT_EQ(console_text(library), "LIBRARY (OUT.P) IS THE OUTPUT FILE!");
    // A word used twice, a number, and a row without console words.
    EXPECT_EQ(message_text({"long-line", {255}}),
              "line longer than 255 characters: it is read as several lines, cut every 255 "
              "characters");
    EXPECT_EQ(console_text({"long-line", {255}}), "");
    EXPECT_EQ(fill_text("{2}{1}{3}", {"a", "b"}), "ba");
}

TEST(DiagnosticTable, IdsAreFoundByName) {
    ASSERT_TRUE(DiagnosticId::named("macro-not-defined").has_value());
    EXPECT_EQ(DiagnosticId::named("macro-not-defined")->row().severity, Severity::kError);
    EXPECT_FALSE(DiagnosticId::named("macro-not-define").has_value());
}

}  // namespace
}  // namespace common
