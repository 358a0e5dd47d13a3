#include "preprocessor/library_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "macro_processor_fixture.h"

namespace preprocessor {
namespace {

// Libraries by name, from memory; OUT.P stands for the run's own output.
class LibrariesInMemory : public LibraryFiles {
  public:
    explicit LibrariesInMemory(std::map<std::string, std::string> texts)
        : texts_(std::move(texts)) {}
    bool present(const std::string& name) override {
        return name == "OUT.P" || texts_.contains(name);
    }
    std::optional<common::FileRole> written_as(const std::string& name) override {
        return name == "OUT.P" ? std::optional(common::FileRole::kOutput) : std::nullopt;
    }
    std::unique_ptr<common::SourceTextReader> open(const std::string& name) override {
        return std::make_unique<common::SourceTextReader>(common::string_source(texts_.at(name)));
    }

  private:
    std::map<std::string, std::string> texts_;
};

// A library's definitions and requests count where it is read; its other
// lines are not written. The name takes the library extension where it has
// none; a missing library, or the run's own output, is an error, and the
// run goes on.
TEST(LibraryLoader, ALibraryIsReadInPlaceAndNothingOfItIsWritten) {
    LibrariesInMemory libraries(std::map<std::string, std::string>{
        {"LIB.ML", "PRINT \"LIB\"\r\nmacro m\r\nPRINT \"M\"\r\nendm\r\n$$m\r\n"}});
    struct {
        const char* line;
        std::string output;
        std::string console;
    } const cases[] = {
        {"library LIB", "PRINT \"M\"\r\nPRINT 1\r\nPRINT \"M\"\r\n", ""},
        {"library LIB.ML", "PRINT \"M\"\r\nPRINT 1\r\nPRINT \"M\"\r\n", ""},
        {"library", "PRINT 1\r\n", "ERR# 1 (MACRO (m) NOT DEFINED.)\n"},
        {"library NONE", "PRINT 1\r\n",
         "ERR# 1 (LIBRARY (NONE.ML) NOT FOUND!)\nERR# 2 (MACRO (m) NOT DEFINED.)\n"},
        {"library OUT.P", "PRINT 1\r\n",
         "ERR# 1 (LIBRARY (OUT.P) IS THE OUTPUT FILE!)\nERR# 2 (MACRO (m) NOT DEFINED.)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Processed result = process(std::string(c.line) + "\r\n$m\r\nPRINT 1\r\n", libraries);
        EXPECT_EQ(result.output, c.output + "\x1a");
        EXPECT_EQ(result.console, c.console);
    }
}

}  // namespace
}  // namespace preprocessor
