/*
 * Hands the shared program runner the command line syntax, its parser and runner, and a callback
 * that builds a TranslatorRun and runs it.
 */
#include "common/program_main.h"
#include "translator/kirn_command_line.h"
#include "translator/translator_run.h"

int main(int argc, char** argv) {
    return common::run_program(
        argc, argv,
        {translator::kirn_syntax(),
         [](const common::RunEnvironment& environment) {
             return translator::TranslatorRun(environment).run();
         },
         translator::parse_kirn_command_line, translator::run_kirn_command_line});
}
