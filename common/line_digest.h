#pragma once

#include <string>
#include <string_view>

namespace common {

// A short fingerprint of a source line: sixteen hex digits, the same for
// the same text whatever blanks and tabs stand at either end, so that a
// line indented anew is still the line it was. bas2p writes it into the
// map of an import; kirn finds by it which lines of an edited source are
// still those the map describes.
std::string line_digest(std::string_view line);

}  // namespace common
