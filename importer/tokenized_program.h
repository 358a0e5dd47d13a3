#pragma once

#include <stdexcept>
#include <string_view>

#include "common/token_table.h"
#include "importer/basic_program.h"

namespace importer {

// What the bytes of an input are: a program listing as text, a program in
// the interpreter's tokenized file format (first byte 0xFF), a protected
// one (0xFE, encoded so that it cannot be listed), or no program at all.
enum class ProgramFile { kListing, kTokenized, kProtected, kNotAProgram };

ProgramFile program_file_kind(std::string_view bytes);

// Bytes that do not hold the program they claim to: what is wrong, for a
// clear error.
class ProgramFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The lines of a tokenized program, each as the interpreter's LIST shows
// it (keywords spelled out, numbers written as it writes them), in the
// order of their numbers. Throws ProgramFormatError.
BasicProgram read_tokenized_program(std::string_view bytes,
                                    const common::TokenTable& tokens = common::gw_basic_tokens());

}  // namespace importer
