#include "common/program_main.h"

#include <unistd.h>

#include <iostream>

#include "common/console.h"
#include "common/disk_file_system.h"
#include "common/signal_stop.h"

namespace common {

int run_program(const std::function<ExitStatus(const RunEnvironment&)>& run) {
    std::ios::sync_with_stdio(false);
    SignalStop stop;
    Console console(std::cin, std::cout,
                    ::isatty(STDIN_FILENO) ? LineEndEcho::kByTerminal : LineEndEcho::kByConsole);
    DiskFileSystem files;
    try {
        return exit_code(run(RunEnvironment{console, std::cerr, files, stop}));
    } catch (const Stopped& stopped) {
        console.flush();
        SignalStop::end_process(stopped.signal_number);
    }
}

}  // namespace common
