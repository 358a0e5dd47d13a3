// Which files the index reads: include files and libraries found by the
// names the programs give them.
#include "lsp/symbol_index.h"

#include <gtest/gtest.h>

#include "../chain/temp_folder.h"
#include "common/disk_file_system.h"

namespace lsp {
namespace {

using Files = std::vector<std::string>;

// A dot in a folder of the name is no extension, so the default one is
// still added, as kirn and wode add it.
TEST(SymbolIndex, NamesThroughDottedFoldersGetTheDefaultExtension) {
    chain::TempFolder folder;
    const std::string include = folder.write("lib/UTIL.INC", "show:\r\nRETURN\r\n");
    const std::string versioned = folder.write("app/v1.2/PARTS.INC", "PRINT 1\r\n");
    const std::string main = folder.write("app/MAIN.P", "+../lib/UTIL\r\n-v1.2/PARTS\r\n");
    const std::string library = folder.write("lib/MAC.ML", "macro hi\r\nPRINT 2\r\nendm\r\n");
    const std::string macro_main = folder.write("app/MAIN.M", "library ../lib/MAC\r\n$hi\r\n");
    const common::DiskFileSystem files;

    EXPECT_EQ(SymbolIndex(files, main, ChainRole::kStructuredSource).files(),
              (Files{main, include, versioned}));
    EXPECT_EQ(SymbolIndex(files, macro_main, ChainRole::kMacroSource).files(),
              (Files{macro_main, library}));
}

}  // namespace
}  // namespace lsp
