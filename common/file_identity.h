#pragma once

#include <filesystem>
#include <string>

namespace common {

// True when both names lead to the same file on disk: the same inode when
// both exist, else the same absolute path once "." , ".." and symbolic links
// are resolved. So ./PROG.P, PROG.P and a link to it are one file.
bool same_file(const std::string& first, const std::string& second);

// The absolute path a name leads to, following symbolic links also where
// they lead nowhere yet (a link to a file the run is about to create).
std::filesystem::path resolved_path(const std::string& name);

// True when both files exist and the first was modified after the second.
bool modified_after(const std::string& first, const std::string& second);

}  // namespace common
