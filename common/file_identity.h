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

// True for a name in /dev or /proc: a device, or one of the process's own
// streams (/dev/stdout, /dev/fd/1), whatever file it leads to at the moment.
// Such a name is written in place, with no map beside it and no question
// of whose product it is: /dev/stdout may lead to the file a shell opened.
bool names_a_device(const std::string& name);

// True when both files exist and the first was modified after the second.
bool modified_after(const std::string& first, const std::string& second);

}  // namespace common
