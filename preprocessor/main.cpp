/*
 * Hands the shared program runner this program's syntax, its dialogue run and its command-line
 * functions, and returns the runner's result as exit status.
 */
#include "common/program_main.h"
#include "preprocessor/preprocessor_run.h"
#include "preprocessor/wode_command_line.h"

int main(int argc, char** argv) {
    return common::run_program(
        argc, argv,
        {preprocessor::wode_syntax(),
         [](const common::RunEnvironment& environment) {
             return preprocessor::PreprocessorRun(environment).run();
         },
         preprocessor::parse_wode_command_line, preprocessor::run_wode_command_line});
}
