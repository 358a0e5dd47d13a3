#include <unistd.h>

#include <iostream>

#include "common/console.h"
#include "preprocessor/preprocessor_run.h"

int main() {
    std::ios::sync_with_stdio(false);
    common::Console console(std::cin, std::cout, ::isatty(STDIN_FILENO) == 0);
    return preprocessor::PreprocessorRun(console, std::cerr).run();
}
