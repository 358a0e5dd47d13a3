// TEMPORARY: stands in for the tokenized reader until it lands; deleted
// before the branch is merged.
#include "importer/tokenized_program.h"

namespace importer {

BasicProgram read_tokenized_program(std::string_view) {
    throw ProgramFormatError("the tokenized reader is not built in yet");
}

}  // namespace importer
