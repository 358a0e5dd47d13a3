#include "chain/program_run.h"

#include <ostream>

namespace chain {

common::ExitStatus run_translated_program(const common::RunEnvironment& environment,
                                          const MkbasOptions&, const ChainJob&,
                                          const common::SourceMap&) {
    environment.errors << "mkbas: --run is not built yet" << std::endl;
    return common::ExitStatus::kCannotStart;
}

}  // namespace chain
