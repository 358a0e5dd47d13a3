#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file_writer.h"

namespace common {

// A macro call that expanded a line: the macro's name and the line the
// call was written on.
struct MacroCall {
    std::string macro;
    int file = 0;  // by its number in the map's files
    int line = 0;
};

// A line of a source that an output line came from. The calls that
// expanded it, innermost first, when it is a line of a macro body.
struct MapPlace {
    int file = 0;  // by its number in the map's files
    int line = 0;
    std::vector<MacroCall> calls;
    // For a line of a numbered program (what an importer read): its BASIC
    // line number; 0 for none.
    int basic_line = 0;
    // Of a part of a joined line: where the part starts in the output line
    // as written (its number included), from 1; 0 for none. Written only
    // for joined lines, so that a reader can tell the statements apart.
    int column = 0;
};

// One output line and the source lines it came from: one for most lines,
// one per part for a joined line.
struct MapEntry {
    int line = 0;
    std::vector<MapPlace> from;
    // The BASIC line number the line was written under, where the map
    // knows one (from version 3); 0: its position, as kirn numbers 1, 2, 3.
    int number = 0;
    // bas2p: the line's text as common::line_digest gives it, so that a
    // reader can tell the lines of an edited source still as imported;
    // "" for none.
    std::string digest = {};

    int basic_number() const { return number != 0 ? number : line; }
};

// For every line a program wrote, where it came from. Written as JSON
// lines: a header object, then one object per output line.
class SourceMap {
  public:
    static constexpr std::string_view kFormat = "line-map";
    // Names as the program was given them (kirn, wode).
    static constexpr int kVersion = 1;
    // The header also names the source and every file written from it (the
    // products), and every name is relative to the map's own folder, so
    // that the map reads the same from anywhere (mkbas, bas2p).
    static constexpr int kProductsVersion = 2;
    // Version 2, and each entry also gives the BASIC number its line was
    // written under ("number"): written where some number is not the
    // line's position (--number), so that a reader of versions 1 and 2
    // refuses the map rather than take positions for numbers.
    static constexpr int kNumbersVersion = 3;

    int version = kVersion;
    std::string program;                // "kirn", "wode", "mkbas"
    std::string output;                 // the file whose lines are mapped, as it was named
    std::string source;                 // from version 2: what the products were written from
    std::vector<std::string> products;  // from version 2, the map itself among them

    // The number of the file of that name, added when new.
    int file_number(std::string_view name);
    const std::string& file_name(int number) const {
        return files_[static_cast<std::size_t>(number)];
    }

    // Entries are added in the order of their lines.
    void add(MapEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<MapEntry>& entries() const { return entries_; }
    // The entry of an output line, or nullptr when the map has none.
    const MapEntry* find(int line) const;
    // The entry of the output line written under that BASIC number, or
    // nullptr.
    const MapEntry* find_numbered(int basic_number) const;
    // Whether some line's number is not its position.
    bool has_own_numbers() const;

    // Every name (files, output, source, products) as rename gives it.
    template <class Rename>
    SourceMap renamed(Rename rename) const;

  private:
    std::vector<std::string> files_;
    std::vector<MapEntry> entries_;
};

template <class Rename>
SourceMap SourceMap::renamed(Rename rename) const {
    SourceMap copy = *this;
    for (std::string& name : copy.files_) {
        name = rename(name);
    }
    copy.output = rename(output);
    if (!source.empty()) {
        copy.source = rename(source);
    }
    for (std::string& product : copy.products) {
        product = rename(product);
    }
    return copy;
}

// A map file that cannot be read: what is wrong, and on which of its lines.
class SourceMapError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the map's version: for version 2, the names are written as they
// are, so rename them relative to the map's folder first.
void write_source_map(const SourceMap& map, TextFileWriter& writer);
// Throws SourceMapError.
SourceMap read_source_map(std::string_view text);

// The map of a program made in two steps: the outer map's places in the
// file that the inner map maps (named inner.output) are replaced by the
// places the inner map gives for them; places in other files stay.
SourceMap compose(const SourceMap& outer, const SourceMap& inner, std::string program);

}  // namespace common
