// Tiny programs on the real pcbasic: what the chain relies on of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "chain/interpreter_process.h"
#include "temp_folder.h"

namespace chain {
namespace {

class PcbasicRun : public ::testing::Test {
  protected:
    void SetUp() override {
        if (interpreter_executable("pcbasic", current_places()).empty()) {
            GTEST_SKIP() << "pcbasic is not installed";
        }
    }

    // Runs the program on pcbasic, by its name on PATH; its output is kept.
    InterpreterRun run(const std::string& program, std::optional<std::string> input) {
        const std::string output_path = folder_.path() + "/output";
        const int output_fd =
            ::open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        InterpreterRun result = run_program_on_interpreter(
            interpreter_command({"pcbasic", program, std::move(input), {}}, current_places()),
            output_fd, stop_);
        ::close(output_fd);
        output_ = folder_.read("output");
        return result;
    }

    TempFolder folder_;
    common::StopRequest stop_;
    std::string output_;
};

TEST_F(PcbasicRun, OutputComesThroughAndTheErrorIsRead) {
    const std::string program = folder_.write("T.BAS", "10 PRINT \"HI\"\r\n20 X=SQR(-1)\r\n");
    const InterpreterRun result = run(program, std::nullopt);
    EXPECT_EQ(output_, "HI\r\nIllegal function call in 20\xc2\xa0\r\n");
    EXPECT_EQ(result.process.end, ProcessEnd::exited(0));
    EXPECT_EQ(result.runtime_error, (RuntimeError{"Illegal function call", 20}));
}

// An input file written with Unix line ends still answers the program.
TEST_F(PcbasicRun, InputFileAnswersInput) {
    const std::string program = folder_.write("T.BAS", "10 INPUT A$\r\n20 PRINT A$\r\n");
    const std::string input = folder_.write("answers.txt", "BOB\n");
    const InterpreterRun result = run(program, input);
    EXPECT_EQ(output_, "? BOB\r\nBOB\r\n");
    EXPECT_EQ(result.process.last_line, "BOB");
    EXPECT_EQ(result.runtime_error, std::nullopt);
}

}  // namespace
}  // namespace chain
