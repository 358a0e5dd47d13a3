#include "common/program_main.h"
#include "preprocessor/preprocessor_run.h"

int main() {
    return common::run_program([](const common::RunEnvironment& environment) {
        return preprocessor::PreprocessorRun(environment).run();
    });
}
