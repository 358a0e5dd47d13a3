#pragma once

namespace translator {

// Which lines of the output keep their numbers: every line, or only those
// that a jump leads to (target-only numbering).
enum class Numbering { kEveryLine, kTargetsOnly };

}  // namespace translator
