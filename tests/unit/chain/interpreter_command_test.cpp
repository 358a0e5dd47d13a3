// The command that runs a program: pcbasic's options or the plain form,
// absolute paths, PATH look-up, and names that reach it literally.
#include "chain/interpreter_command.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace chain {
namespace {

using Arguments = std::vector<std::string>;

// A request and the whole command it must become, compared with one ==, so that a change to any
// compared part shows up.
struct CommandCase {
    InterpreterRequest request;
    InterpreterCommand expected;
};

TEST(InterpreterCommand, BuildsArgumentsFolderAndInput) {
    // Relative names are resolved against /work/here. Each interpreter in the table holds a slash,
    // so no row depends on the search path.
    const CommandPlaces places{"/work/here", "/nowhere"};
    // The first argument stays as the user wrote it, while the executable is made absolute:
    // ../bin/pcbasic becomes /work/here/../bin/pcbasic with its dots kept. For pcbasic the program
    // comes first, as --run, and the user's arguments come after the fixed options; in the plain
    // form the user's arguments come before the program. Only the exact file name pcbasic selects
    // the first form here: pcbasic.sh gets the plain one.
    const CommandCase cases[] = {
        {{"/opt/pc/pcbasic", "T.BAS", std::nullopt, {"--codepage=437", "-x"}},
         {"/opt/pc/pcbasic",
          {"/opt/pc/pcbasic", "--run=/work/here/T.BAS", "-q", "-n", "-o=STDOUT:", "--codepage=437",
           "-x"},
          "/work/here",
          std::nullopt,
          true,
          true}},
        {{"../bin/pcbasic", "./out/T.BAS", "in/answers.txt", {}},
         {"/work/here/../bin/pcbasic",
          {"../bin/pcbasic", "--run=/work/here/out/T.BAS", "-q", "-n", "-o=STDOUT:"},
          "/work/here/out",
          "/work/here/in/answers.txt",
          true,
          true}},
        {{"./basic", "/prog/T.BAS", "/data/in", {"-s", "two words"}},
         {"/work/here/basic",
          {"./basic", "-s", "two words", "/prog/T.BAS"},
          "/prog",
          "/data/in",
          false,
          false}},
        {{"/usr/bin/pcbasic.sh", "/T.BAS", std::nullopt, {}},
         {"/usr/bin/pcbasic.sh",
          {"/usr/bin/pcbasic.sh", "/T.BAS"},
          "/",
          std::nullopt,
          false,
          false}},
        // A keyboard input of pcbasic's own takes no end-of-input key.
        {{"/bin/pcbasic", "/T.BAS", std::nullopt, {"--input=/keys.txt"}},
         {"/bin/pcbasic",
          {"/bin/pcbasic", "--run=/T.BAS", "-q", "-n", "-o=STDOUT:", "--input=/keys.txt"},
          "/",
          std::nullopt,
          true,
          false}},
        // Blanks, quotes, ";" and "$" are only characters of a name.
        {{"/o p/it's;$x", "d $HOME;x/\"P\" `id`.BAS", "a'b c", {"$(rm -rf /)", "a;b|c"}},
         {"/o p/it's;$x",
          {"/o p/it's;$x", "$(rm -rf /)", "a;b|c", "/work/here/d $HOME;x/\"P\" `id`.BAS"},
          "/work/here/d $HOME;x",
          "/work/here/a'b c",
          false,
          false}},
    };
    for (const CommandCase& command : cases) {
        EXPECT_EQ(interpreter_command(command.request, places), command.expected)
            << command.request.interpreter << " " << command.request.program;
    }
}

// The search must pass over a missing folder, a file that is not executable and a folder named
// basic before it reaches bin, and it must stop there although later has a match too.
TEST(InterpreterCommand, BareNameIsLookedUpOnTheSearchPath) {
    TempFolder folder;
    folder.write("plain/basic", "not executable");
    folder.write("folder/basic/inside", "a folder of the name");
    const std::string found = folder.write_script("bin/basic", "exit 0\n");
    folder.write_script("later/basic", "exit 0\n");
    // The entry folder has no path before it on purpose: it is taken relative to the current
    // folder and leads to the folder named basic.
    const std::string search_path = folder.path() + "/none:" + folder.path() +
                                    "/plain:folder:" + folder.path() + "/bin:" + folder.path() +
                                    "/later";
    const CommandPlaces places{folder.path(), search_path};
    EXPECT_EQ(interpreter_executable("basic", places), found);
    // The name found is used to start the program, but the program still sees the bare name as its
    // first argument.
    EXPECT_EQ(interpreter_command({"basic", "T.BAS", std::nullopt, {}}, places).argv,
              (Arguments{"basic", folder.path() + "/T.BAS"}));

    // Relative and empty entries are folders relative to the current one.
    EXPECT_EQ(interpreter_executable("basic", {folder.path(), "bin"}), found);
    // The colon at the start makes an empty first entry, which stands for the current folder, here
    // the bin folder itself.
    EXPECT_EQ(interpreter_executable("basic", {folder.path() + "/bin", ":/nowhere"}), found);

    // An empty result means that nothing was found. A file without execute permission does not
    // count as a match, and an empty name matches nothing.
    EXPECT_EQ(interpreter_executable("basic", {folder.path(), folder.path() + "/plain"}), "");
    EXPECT_EQ(interpreter_executable("", places), "");
}

}  // namespace
}  // namespace chain
