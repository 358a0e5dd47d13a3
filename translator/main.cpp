#include "common/program_main.h"
#include "translator/translator_run.h"

int main() {
    return common::run_program([](const common::RunEnvironment& environment) {
        return translator::TranslatorRun(environment).run();
    });
}
