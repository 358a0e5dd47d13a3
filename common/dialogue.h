#pragma once

#include <string>
#include <string_view>

namespace common {

// The extension separator of every file name in the dialogue.
inline constexpr char kExtensionSeparator = '.';

// Appends the extension when the name holds no "." anywhere.
std::string default_extension(std::string name, std::string_view extension);

// The name up to, not including, its first "." (the whole name without one).
std::string stem_of(std::string_view name);

// The existence test: present when a file of that name exists and holds at
// least one byte. A folder counts as present, so that reading it fails with
// the system's own reason instead of a misleading "cannot open".
bool file_present(const std::string& name);

}  // namespace common
