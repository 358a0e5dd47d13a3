// A program run on a stand-in interpreter: its output passed on as it
// comes, how it ended, its input, its folder, and stops passed on to it.
#include "chain/interpreter_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "temp_folder.h"

namespace chain {
namespace {

using Unusable = ProcessEnd::Unusable;

// Long enough for any machine under load: a test that waits this long has
// failed anyway.
constexpr int kPatienceMilliseconds = 20000;

// The run's output, written to a file of the test's folder.
class OutputFile {
  public:
    // path_ is declared before fd_ and so is ready when open uses it. O_TRUNC lets a loop make one
    // OutputFile per case on the same path and start empty each time; O_CLOEXEC keeps this
    // descriptor itself from passing through an exec.
    explicit OutputFile(const TempFolder& folder)
        : path_(folder.path() + "/output"),
          fd_(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
    // The object owns the descriptor. Copying is ruled out because a second owner would close the
    // same number again, perhaps after it had been given to another file.
    ~OutputFile() { ::close(fd_); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int fd() const { return fd_; }
    // Opens the file anew by its path, so reading does not move the position at which fd_ writes.
    // Binary mode and the stream buffer iterators keep every byte, blanks and NUL included.
    std::string bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string path_;
    int fd_;
};

// A stop asked for by the test, as SIGINT or SIGTERM would ask for it.
class TestStop : public common::StopRequest {
  public:
    void defer_stops() override { deferred_ = true; }
    // Once a stop has been asked for, the number stays set, so each later check throws again.
    void check() const override {
        if (signal_number_ != 0) {
            throw common::Stopped{signal_number_};
        }
    }
    void ask(int signal_number) { signal_number_ = signal_number; }
    bool deferred() const { return deferred_; }

  private:
    // Atomic because a test asks for the stop on its own thread while the run checks for it on
    // another.
    std::atomic<int> signal_number_ = 0;
    bool deferred_ = false;
};

InterpreterCommand command_for(const std::string& interpreter, const std::string& program) {
    return interpreter_command({interpreter, program, std::nullopt, {}}, current_places());
}

// Reads the pipe until `wanted` has come, or for at most the patience.
bool read_until(int fd, const std::string& wanted, std::string& read_so_far) {
    // The search covers all that has been read so far, so a text split over two reads is still
    // found. The time limit is given to each poll and starts again whenever some output has come.
    while (read_so_far.find(wanted) == std::string::npos) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, kPatienceMilliseconds) != 1) {
            return false;
        }
        char buffer[256];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        // Zero is the end of the pipe and a negative count an error; in either case the wanted
        // text can no longer come.
        if (count <= 0) {
            return false;
        }
        read_so_far.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// Returns only when every write end of the pipe is closed or a read fails. The tests that use it
// therefore close their own write end on the running thread, or this read would wait forever.
std::string read_to_end(int fd) {
    std::string bytes;
    char buffer[256];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

// The test framework makes a new fixture for each test, so the folder is fresh and no stop is left
// over from another test.
class InterpreterProcess : public ::testing::Test {
  protected:
    TempFolder folder_;
    TestStop stop_;
};

TEST_F(InterpreterProcess, PassesOutputOnByteForByteAndKeepsTheLastLine) {
    const std::string fake =
        folder_.write_script("basic", "printf 'A\\r\\n\\000\\377 B\\n\\n\\tlast \\r\\n\\n  \\r'\n");
    OutputFile output(folder_);
    const InterpreterRun run = run_program_on_interpreter(
        command_for(fake, folder_.path() + "/T.BAS"), output.fd(), stop_);
    // The length of 21 is needed because the text holds a NUL, at which a string built from the
    // bare literal would end.
    EXPECT_EQ(output.bytes(), std::string("A\r\n\0\377 B\n\n\tlast \r\n\n  \r", 21));
    EXPECT_EQ(run.process.end, ProcessEnd::exited(0));
    // The last line with text is kept with its leading tab but without the blank and CR at its
    // end. The blank lines that follow do not replace it.
    EXPECT_EQ(run.process.last_line, "\tlast");
    EXPECT_EQ(run.runtime_error, std::nullopt);
    EXPECT_TRUE(stop_.deferred());
}

TEST_F(InterpreterProcess, ReadsAnErrorReportInTheLastLine) {
    // The script ends with status 0, so only the text can tell of the error. The bytes 302 240 are
    // a no-break space in UTF-8 behind the line number, which must still be read as 30.
    const std::string fake =
        folder_.write_script("basic", "printf 'HI\\r\\nOverflow in 30\\302\\240\\r\\n'\nexit 0\n");
    OutputFile output(folder_);
    const InterpreterRun run =
        run_program_on_interpreter(command_for(fake, "T.BAS"), output.fd(), stop_);
    EXPECT_EQ(run.runtime_error, (RuntimeError{"Overflow", 30}));
}

TEST_F(InterpreterProcess, TellsHowTheProgramEnded) {
    struct EndCase {
        std::string script;
        ProcessEnd expected;
    };
    const EndCase cases[] = {
        {"exit 3\n", ProcessEnd::exited(3)},
        // The shell's "command not found" is the program's status, not ours.
        {"exit 127\n", ProcessEnd::exited(127)},
        {"kill -KILL $$\n", ProcessEnd::killed(SIGKILL)},
        {"kill -TERM $$\n", ProcessEnd::killed(SIGTERM)},
    };
    for (const EndCase& end : cases) {
        const std::string fake = folder_.write_script("basic", end.script);
        OutputFile output(folder_);
        EXPECT_EQ(run_interpreter_process(command_for(fake, "T.BAS"), output.fd(), stop_).end,
                  end.expected)
            << end.script;
    }
}

TEST_F(InterpreterProcess, SaysWhyAProgramCouldNotBeStarted) {
    const std::string not_executable = folder_.write("plain", "echo never\n");
    // This file is there and executable, but the shell named in its first line is not. The system
    // then reports the same error as for a missing file, which is why both cases expect the same
    // text.
    const std::string no_shell = folder_.write("lost", "#!/nowhere/sh\necho never\n");
    ::chmod(no_shell.c_str(), 0755);
    const std::string fine = folder_.write_script("basic", "echo never\n");
    const std::string no_such_file = "No such file or directory";

    // The interpreter itself is fine here; it is the program's folder that does not exist, and the
    // end must blame the folder.
    InterpreterCommand no_folder = command_for(fine, folder_.path() + "/none/T.BAS");
    InterpreterCommand no_input =
        interpreter_command({fine, "T.BAS", folder_.path() + "/none.txt", {}}, current_places());
    InterpreterCommand not_on_path = command_for("basic-nowhere-on-path", "T.BAS");
    struct StartCase {
        InterpreterCommand command;
        ProcessEnd expected;
    };
    const StartCase cases[] = {
        {command_for(folder_.path() + "/none", "T.BAS"),
         ProcessEnd::not_started(Unusable::kInterpreter, no_such_file)},
        {not_on_path, ProcessEnd::not_started(Unusable::kInterpreter, no_such_file)},
        {command_for(not_executable, "T.BAS"),
         ProcessEnd::not_started(Unusable::kInterpreter, "Permission denied")},
        {command_for(no_shell, "T.BAS"),
         ProcessEnd::not_started(Unusable::kInterpreter, no_such_file)},
        {no_folder, ProcessEnd::not_started(Unusable::kFolder, no_such_file)},
        {no_input, ProcessEnd::not_started(Unusable::kInput, no_such_file)},
    };
    for (const StartCase& start : cases) {
        OutputFile output(folder_);
        EXPECT_EQ(run_interpreter_process(start.command, output.fd(), stop_).end, start.expected)
            << start.command.executable;
        // The scripts would print never if they ran, so empty output shows that nothing was
        // started and that the failure was not written among the program's output.
        EXPECT_EQ(output.bytes(), "");
    }
}

TEST_F(InterpreterProcess, RunsInTheProgramsFolderWithNamesAsTheyAre) {
    // The script prints the folder it runs in and then each argument in brackets, so that an
    // argument split in two would show as two pairs. pwd -P gives the folder with symbolic links
    // resolved.
    const std::string fake = folder_.write_script(
        "x $HOME;y/it's \"fake\"", "pwd -P\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n");
    const std::string program = folder_.write("a b'c;$d\"e/P.BAS", "10 END\r\n");
    InterpreterRequest request{fake, program, std::nullopt, {"$(echo no)", "a;b c", "*"}};
    OutputFile output(folder_);
    run_interpreter_process(interpreter_command(request, current_places()), output.fd(), stop_);
    // A shell on the way would have turned $(echo no) into no, cut a;b c at the semicolon and
    // replaced the star by file names. The program comes last because the interpreter is not named
    // pcbasic.
    EXPECT_EQ(output.bytes(),
              folder_.path() + "/a b'c;$d\"e\n[$(echo no)]\n[a;b c]\n[*]\n[" + program + "]\n");
}

TEST_F(InterpreterProcess, HandsTheChildNoOtherDescriptor) {
    const int leaked = ::open("/dev/null", O_RDONLY);  // not close-on-exec
    // The descriptor must lie above the standard three, or it would be one the child is meant to
    // have.
    ASSERT_GE(leaked, 3);
    ASSERT_LT(leaked, 64);
    // Named pcbasic, so that its input comes through a pipe of ours too.
    // ls lists its own folder descriptor as well, the lowest free one.
    const std::string fake = folder_.write_script("pcbasic", "exec ls /proc/self/fd\n");
    const std::string input = folder_.write("input.txt", "A\n");
    OutputFile output(folder_);
    run_interpreter_process(interpreter_command({fake, "T.BAS", input, {}}, current_places()),
                            output.fd(), stop_);
    ::close(leaked);
    EXPECT_EQ(output.bytes(), "0\n1\n2\n3\n");
}

TEST_F(InterpreterProcess, GivesTheInputFileAsStandardInput) {
    const std::string input = folder_.write("input.txt", "A\nB\r\n\nC\n");
    const std::string plain = folder_.write_script("basic", "cat\n");
    // pcbasic reads a lone LF as no end of a line, so it gets CR instead,
    // and Ctrl-C after the last line, which stops a program still waiting
    // at INPUT; input holding Ctrl-C already gets none.
    const std::string with_break = folder_.write("break.txt", "A\x03\n");
    const std::string pcbasic = folder_.write_script("pcbasic", "cat\n");
    struct InputCase {
        std::string interpreter;
        std::string input;
        std::string expected;
        bool end_marked;
    };
    // Only a lone LF is changed: B keeps its CR LF pair, while the empty line after it becomes a
    // single CR. The third case already holds Ctrl-C, so its LF still becomes CR but no second
    // Ctrl-C is added and the end is not marked.
    const InputCase cases[] = {
        {plain, input, "A\nB\r\n\nC\n", false},
        {pcbasic, input, "A\rB\r\n\rC\r\x03", true},
        {pcbasic, with_break, "A\x03\r", false},
    };
    for (const InputCase& input_case : cases) {
        OutputFile output(folder_);
        const ProcessRun run = run_interpreter_process(
            interpreter_command({input_case.interpreter, "T.BAS", input_case.input, {}},
                                current_places()),
            output.fd(), stop_);
        EXPECT_EQ(output.bytes(), input_case.expected) << input_case.interpreter;
        EXPECT_EQ(run.input_end_marked, input_case.end_marked) << input_case.interpreter;
    }
}

// echo BOB | mkbas --run X: our own input, not a terminal, reaches pcbasic
// with CR ends too.
TEST_F(InterpreterProcess, PcbasicGetsOurOwnInputWithCarriageReturns) {
    const std::string fake = folder_.write_script("pcbasic", "cat\n");
    const int answers = ::open(folder_.write("answers", "BOB\nJIM\n").c_str(), O_RDONLY);
    // Descriptor 0 belongs to the whole test program, so a copy is kept and put back after the
    // run; otherwise later tests would read from the answers file.
    const int own_input = ::dup(STDIN_FILENO);
    ASSERT_GE(answers, 0);
    ::dup2(answers, STDIN_FILENO);
    OutputFile output(folder_);
    run_interpreter_process(command_for(fake, "T.BAS"), output.fd(), stop_);
    ::dup2(own_input, STDIN_FILENO);
    ::close(own_input);
    ::close(answers);
    // The command names no input file, yet the input is treated as one would be: each LF becomes
    // CR and Ctrl-C follows the last line.
    EXPECT_EQ(output.bytes(), "BOB\rJIM\r\x03");
}

// The program's prompt must show while it waits, before any line end.
TEST_F(InterpreterProcess, PromptShowsBeforeTheProgramWaitsForInput) {
    // The prompt has no line end. If output were held back until a line was complete, the test
    // would wait for the prompt and the script for its answer.
    const std::string fake =
        folder_.write_script("basic", "printf 'NAME? '\nread name\necho \"HELLO $name\"\n");
    const std::string answers = folder_.path() + "/answers";
    // A named pipe lets the test choose when the answer arrives; a plain file would have it ready
    // from the start.
    ASSERT_EQ(::mkfifo(answers.c_str(), 0600), 0);
    int pipe_ends[2];
    ASSERT_EQ(::pipe2(pipe_ends, O_CLOEXEC), 0);
    ProcessRun run;
    // The run needs its own thread because opening a named pipe for writing waits until the other
    // side opens it for reading. The thread closes the write end after the run, which ends
    // read_to_end below.
    std::thread running([&] {
        run = run_interpreter_process(
            interpreter_command({fake, "T.BAS", answers, {}}, current_places()), pipe_ends[1],
            stop_);
        ::close(pipe_ends[1]);
    });
    const int answer_fd = ::open(answers.c_str(), O_WRONLY | O_CLOEXEC);
    std::string output;
    const bool prompted = read_until(pipe_ends[0], "NAME? ", output);
    EXPECT_TRUE(prompted) << output;
    const std::string answer = "BOB\n";
    EXPECT_EQ(::write(answer_fd, answer.data(), answer.size()), 4);
    ::close(answer_fd);
    output += read_to_end(pipe_ends[0]);
    // run is written by the other thread, so it may be read only after the join.
    running.join();
    ::close(pipe_ends[0]);
    EXPECT_EQ(output, "NAME? HELLO BOB\n");
    // The answer is not echoed, as there is no terminal, so prompt and greeting form one line.
    EXPECT_EQ(run.last_line, "NAME? HELLO BOB");
}

// stopped_by stays empty if the run returned without passing the stop on as an exception.
struct StoppedRun {
    std::optional<int> stopped_by;
    std::string output;
};

// Runs the program and asks for a stop by SIGTERM once it printed READY.
StoppedRun run_stopped_after_ready(const std::string& interpreter) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    TestStop stop;
    StoppedRun run;
    std::thread running([&] {
        // An exception that leaves a thread's function ends the whole test program, so the stop is
        // caught here and its number kept for the caller. The write end is closed after the catch,
        // so this happens on both ways out.
        try {
            run_interpreter_process(command_for(interpreter, "T.BAS"), pipe_ends[1], stop);
        } catch (const common::Stopped& stopped) {
            run.stopped_by = stopped.signal_number;
        }
        ::close(pipe_ends[1]);
    });
    // A failure here is noted but does not return: the thread must still be stopped and joined,
    // since destroying a running std::thread ends the test program.
    EXPECT_TRUE(read_until(pipe_ends[0], "READY\n", run.output));
    stop.ask(SIGTERM);
    // Reading on to the end also keeps the pipe from filling up, which could block the run while
    // the script's last output is passed on.
    run.output += read_to_end(pipe_ends[0]);
    running.join();
    ::close(pipe_ends[0]);
    return run;
}

TEST_F(InterpreterProcess, StopIsPassedOnToTheProgramWhichIsWaitedFor) {
    // The trap is set before READY is printed, so the stop cannot arrive too early. Its first echo
    // ends a line that may have been cut off, so the last words stand on a line of their own.
    const std::string trap = "trap 'echo; echo ended by TERM; exit 5' TERM\necho READY\n";
    // Waiting, and writing without pause; each ends by itself much later.
    const std::string waits =
        trap + "n=0; while [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\necho not stopped\n";
    // A script that was never stopped would end with the words not stopped and fail the check of
    // the last words.
    const std::string writes =
        trap + "n=0; while [ $n -lt 3000000 ]; do echo x; n=$((n+1)); done\necho not stopped\n";
    for (const std::string& script : {waits, writes}) {
        const StoppedRun run = run_stopped_after_ready(folder_.write_script("basic", script));
        EXPECT_EQ(run.stopped_by, SIGTERM);
        // Its last words came through before the stop went on.
        EXPECT_TRUE(run.output.starts_with("READY\n")) << script;
        // The writing script can produce a great deal, so a failure shows at most the last 40
        // bytes. The minimum keeps the start from going below zero when there are fewer.
        EXPECT_TRUE(run.output.ends_with("\nended by TERM\n"))
            << run.output.substr(run.output.size() - std::min<std::size_t>(run.output.size(), 40));
    }
}

// mkbas --run X | head -1: the reader goes away, the program is ended.
TEST_F(InterpreterProcess, ReaderGoneEndsTheProgram) {
    const std::string fake = folder_.write_script("basic", "while :; do echo line; done\n");
    int pipe_ends[2];
    ASSERT_EQ(::pipe2(pipe_ends, O_CLOEXEC), 0);
    ::close(pipe_ends[0]);
    // With no new action given, sigaction only reads the present one. It is compared after the
    // run, which must leave the handling of SIGPIPE in this process as it was.
    struct sigaction before {};
    ::sigaction(SIGPIPE, nullptr, &before);
    const ProcessRun run = run_interpreter_process(command_for(fake, "T.BAS"), pipe_ends[1], stop_);
    ::close(pipe_ends[1]);
    // The read end was closed before the start, so writing to the pipe fails with EPIPE. That is
    // reported as a value, and the endless script is ended by SIGTERM.
    EXPECT_EQ(run.output_error, EPIPE);
    EXPECT_EQ(run.end, ProcessEnd::killed(SIGTERM));
    // The last line is taken from what the program wrote, even though no reader received it.
    EXPECT_EQ(run.last_line, "line");
    struct sigaction after {};
    ::sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(LastLine, IsTheLastLineWithText) {
    struct LineCase {
        std::vector<std::string> pieces;
        std::string expected;
    };
    // Pieces are joined before lines are told apart, so Illegal fun and ction call in 20 make one
    // line. An unfinished line such as the prompt counts too, without its trailing blank, whereas
    // the no-break space stays. A line of 300 characters is cut to kLongest.
    const LineCase cases[] = {
        {{"A\nB\r\n\n \t\r\n"}, "B"},
        {{"HI\r\n", "NAME? "}, "NAME?"},
        {{"Illegal fun", "ction call in 20\xc2\xa0\r", "\n"},
         "Illegal function call in 20\xc2\xa0"},
        {{std::string(300, 'x') + "\n"}, std::string(LastLine::kLongest, 'x')},
        {{"\n\n"}, ""},
        {{}, ""},
    };
    for (const LineCase& line_case : cases) {
        LastLine last;
        for (const std::string& piece : line_case.pieces) {
            last.add(piece);
        }
        EXPECT_EQ(last.line(), line_case.expected);
    }
}

}  // namespace
}  // namespace chain
