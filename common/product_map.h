#pragma once

#include <string>
#include <vector>

#include "common/file_system.h"
#include "common/source_map.h"

namespace common {

// The files a program writes from one source beside a map (mkbas's BASIC,
// bas2p's structured source, and the map itself) are its products, and the
// map says so: its header names the source and every product. A program
// replaces an existing file only when that map names it as a product of
// the same source, so that nothing else of the user's is ever overwritten.
struct ProductMap {
    std::string program;  // the program that writes the products
    std::string source;   // what they are written from, named from here
    std::string map;      // the map that lists them, named from here; "" for none
};

// bas2p's map of an import, beside the structured source it wrote: that
// source's name with the extension ".IMAP", a name mkbas (which writes
// NAME.MAP) never takes.
std::string import_map_name(const std::string& imported);
inline constexpr std::string_view kImportMapExtension = ".IMAP";

// A name seen from here, as a map of version 2 holds it: relative to the
// map's folder (absolute where no relative name leads to the same file).
std::string name_in_map(const FileSystem& files, const std::string& name,
                        const std::string& map_name);
// A name read from a map of version 2, seen from here.
std::string name_from_map(const std::string& name, const std::string& map_name);

// The map file read whole, every name seen from here. Throws
// FileSystemError and SourceMapError.
SourceMap read_map_file(const FileSystem& files, const std::string& map_name);

// True when the file may be replaced: it does not exist, or the map names
// it as a product of this source written by this program.
bool may_replace(const FileSystem& files, const ProductMap& products, const std::string& name);

// The first of the names that may not be replaced, or "".
std::string first_foreign_file(const FileSystem& files, const ProductMap& products,
                               const std::vector<std::string>& names);

// The one message for a file that a run will not replace.
std::string foreign_file_refusal(const std::string& name, const std::string& source);

// Writes the map as version 2 (3 where its lines have numbers of their
// own): the source and products in its header, and
// every name relative to the map's folder. products are named from here,
// and the map is added to them.
void write_product_map(const FileSystem& files, const ProductMap& products, SourceMap map,
                       std::vector<std::string> written, TextFileWriter& writer);

}  // namespace common
