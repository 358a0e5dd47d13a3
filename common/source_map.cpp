/*
 * Turns line maps into JSON lines and back, and joins two maps into one. Reading takes the first
 * line that is not blank as the header, whose version decides which keys the entries must have.
 * Places and calls hold a file as its index in the map's own list, so moving one to another map
 * means renumbering it by name. The lookups are binary searches and need entries that rise by line
 * and by BASIC number: read_source_map() refuses others, while add() checks nothing.
 */
#include "common/source_map.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace common {
namespace {

using nlohmann::json;

// File and macro names are bytes; JSON text is UTF-8, so a byte that is no
// part of a UTF-8 character is written as U+FFFD rather than failing.
std::string json_line(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Entries are many and alike, so they are built by appending pieces, each
// name quoted by the library once; the text is what dumping the objects
// would give (keys in order).
class EntryWriter {
  public:
    explicit EntryWriter(const SourceMap& map) : map_(map) {}

    const std::string& line_of(const MapEntry& entry) {
        line_.assign("{");
        if (!entry.digest.empty()) {
            line_ += "\"digest\":";
            line_ += json_line(entry.digest);
            line_ += ',';
        }
        line_ += "\"from\":[";
        for (std::size_t i = 0; i < entry.from.size(); ++i) {
            if (i > 0) {
                line_ += ',';
            }
            append_place(entry.from[i]);
        }
        line_ += "],\"line\":";
        line_ += std::to_string(entry.line);
        // Below version 3 numbers are dropped. From it on, an entry with number 0 writes its
        // position, so basic_number() is the same when read back.
        if (map_.version >= SourceMap::kNumbersVersion) {
            line_ += ",\"number\":";
            line_ += std::to_string(entry.basic_number());
        }
        line_ += '}';
        return line_;
    }

  private:
    // Optional keys are left out when 0 or empty, and place_of() then leaves the same defaults.
    // Each ends in a comma because the file always follows.
    void append_place(const MapPlace& place) {
        line_ += '{';
        if (place.basic_line > 0) {
            line_ += "\"basic\":";
            line_ += std::to_string(place.basic_line);
            line_ += ',';
        }
        if (!place.calls.empty()) {
            line_ += "\"calls\":[";
            for (std::size_t i = 0; i < place.calls.size(); ++i) {
                const MacroCall& call = place.calls[i];
                line_ += i > 0 ? ",{\"file\":" : "{\"file\":";
                line_ += quoted_file(call.file);
                line_ += ",\"line\":";
                line_ += std::to_string(call.line);
                line_ += ",\"macro\":";
                line_ += json_line(call.macro);
                line_ += '}';
            }
            line_ += "],";
        }
        if (place.column > 0) {
            line_ += "\"column\":";
            line_ += std::to_string(place.column);
            line_ += ',';
        }
        line_ += "\"file\":";
        line_ += quoted_file(place.file);
        line_ += ",\"line\":";
        line_ += std::to_string(place.line);
        line_ += '}';
    }

    // Quotes a name on first use and keeps it under its file number. An empty slot means not yet
    // quoted, since quoted text holds at least its two quote marks.
    const std::string& quoted_file(int file) {
        const auto index = static_cast<std::size_t>(file);
        if (index >= quoted_.size()) {
            quoted_.resize(index + 1);
        }
        if (quoted_[index].empty()) {
            quoted_[index] = json_line(map_.file_name(file));
        }
        return quoted_[index];
    }

    const SourceMap& map_;
    std::vector<std::string> quoted_;
    std::string line_;
};

// The reading helpers throw without a position; read_source_map() catches that and calls this to
// put the map's line in front.
[[noreturn]] void fail(std::size_t map_line, const std::string& what) {
    throw SourceMapError("line " + std::to_string(map_line) + ": " + what);
}

int line_number_of(const json& value, const char* key) {
    const auto found = value.find(key);
    if (found == value.end() || !found->is_number_integer()) {
        throw SourceMapError(std::string("no whole number \"") + key + "\"");
    }
    const auto number = found->get<long long>();
    if (number < 0 || number > 1'000'000'000) {
        throw SourceMapError(std::string("\"") + key + "\" out of range");
    }
    return static_cast<int>(number);
}

std::string text_of(const json& value, const char* key) {
    const auto found = value.find(key);
    if (found == value.end() || !found->is_string()) {
        throw SourceMapError(std::string("no text \"") + key + "\"");
    }
    return found->get<std::string>();
}

// Changes the map: each file name read is entered in its list, and the place keeps only the
// number.
MapPlace place_of(SourceMap& map, const json& value) {
    if (!value.is_object()) {
        throw SourceMapError("a place that is not an object");
    }
    MapPlace place;
    place.file = map.file_number(text_of(value, "file"));
    place.line = line_number_of(value, "line");
    if (value.contains("basic")) {
        place.basic_line = line_number_of(value, "basic");
    }
    if (value.contains("column")) {
        place.column = line_number_of(value, "column");
    }
    if (const auto calls = value.find("calls"); calls != value.end()) {
        if (!calls->is_array()) {
            throw SourceMapError("\"calls\" is not a list");
        }
        for (const json& call : *calls) {
            if (!call.is_object()) {
                throw SourceMapError("a call that is not an object");
            }
            place.calls.push_back({text_of(call, "macro"), map.file_number(text_of(call, "file")),
                                   line_number_of(call, "line")});
        }
    }
    return place;
}

void read_header(SourceMap& map, const json& header) {
    // The object test comes first, as value() throws on anything else. A format that is not text
    // throws the library's exception, which read_source_map() also reports.
    if (!header.is_object() || header.value("format", "") != SourceMap::kFormat) {
        throw SourceMapError("not a line map");
    }
    map.version = line_number_of(header, "version");
    if (map.version < SourceMap::kVersion || map.version > SourceMap::kNumbersVersion) {
        throw SourceMapError("version " + std::to_string(map.version) +
                             ", which this program does not read (it reads versions " +
                             std::to_string(SourceMap::kVersion) + " to " +
                             std::to_string(SourceMap::kNumbersVersion) + ")");
    }
    map.program = text_of(header, "program");
    map.output = text_of(header, "output");
    if (map.version < SourceMap::kProductsVersion) {
        return;
    }
    map.source = text_of(header, "source");
    const auto products = header.find("products");
    if (products == header.end() || !products->is_array()) {
        throw SourceMapError("no list \"products\"");
    }
    for (const json& product : *products) {
        if (!product.is_string()) {
            throw SourceMapError("a product that is no text");
        }
        map.products.push_back(product.get<std::string>());
    }
}

// Needs the version, so the header must have been read. Below version 3 number stays 0 and
// basic_number() falls back to the line. An empty "from" list is accepted.
MapEntry entry_of(SourceMap& map, const json& value) {
    if (!value.is_object()) {
        throw SourceMapError("an entry that is not an object");
    }
    MapEntry entry;
    entry.line = line_number_of(value, "line");
    if (map.version >= SourceMap::kNumbersVersion) {
        entry.number = line_number_of(value, "number");
    }
    if (value.contains("digest")) {
        entry.digest = text_of(value, "digest");
    }
    const auto from = value.find("from");
    if (from == value.end() || !from->is_array()) {
        throw SourceMapError("no list \"from\"");
    }
    for (const json& place : *from) {
        entry.from.push_back(place_of(map, place));
    }
    return entry;
}

// File numbers hold only within one map: file 2 of one may be file 0 of the other, so the call is
// carried over by name.
MacroCall carried_call(SourceMap& to, const SourceMap& from, const MacroCall& call) {
    return {call.macro, to.file_number(from.file_name(call.file)), call.line};
}

}  // namespace

// The number is an index into files_, which is only appended to here. Names match byte for byte:
// two spellings of one path get two numbers.
int SourceMap::file_number(std::string_view name) {
    // Few files, and the last one asked for is asked for again and again.
    for (std::size_t i = files_.size(); i-- > 0;) {
        if (files_[i] == name) {
            return static_cast<int>(i);
        }
    }
    files_.emplace_back(name);
    return static_cast<int>(files_.size()) - 1;
}

const MapEntry* SourceMap::find(int line) const {
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), line,
                         [](const MapEntry& entry, int wanted) { return entry.line < wanted; });
    return found != entries_.end() && found->line == line ? &*found : nullptr;
}

const MapEntry* SourceMap::find_numbered(int basic_number) const {
    const auto found = std::lower_bound(
        entries_.begin(), entries_.end(), basic_number,
        [](const MapEntry& entry, int wanted) { return entry.basic_number() < wanted; });
    return found != entries_.end() && found->basic_number() == basic_number ? &*found : nullptr;
}

bool SourceMap::has_own_numbers() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const MapEntry& entry) { return entry.basic_number() != entry.line; });
}

void write_source_map(const SourceMap& map, TextFileWriter& writer) {
    json header = {{"format", SourceMap::kFormat},
                   {"version", map.version},
                   {"program", map.program},
                   {"output", map.output}};
    if (map.version >= SourceMap::kProductsVersion) {
        header["source"] = map.source;
        header["products"] = map.products;
    }
    writer.write_line(json_line(header));
    EntryWriter entries(map);
    for (const MapEntry& entry : map.entries()) {
        writer.write_line(entries.line_of(entry));
    }
}

SourceMap read_source_map(std::string_view text) {
    SourceMap map;
    std::size_t map_line = 0;
    bool header_read = false;
    while (!text.empty()) {
        // Without a newline find gives npos, and the minimum takes the rest of the text. For
        // "ab\ncd" the first round removes 3 characters; in the second end is 2, and the clamp
        // removes 2 rather than 3, which ends the loop.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++map_line;
        // Blank lines, a lone CR among them, are skipped after being counted, so reported
        // positions still match the file.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            continue;
        }
        try {
            const json value = json::parse(line);
            if (!header_read) {
                read_header(map, value);
                header_read = true;
            } else {
                MapEntry entry = entry_of(map, value);
                // find() and find_numbered() search the lines in order.
                if (!map.entries().empty() && entry.line <= map.entries().back().line) {
                    throw SourceMapError("line " + std::to_string(entry.line) +
                                         " does not follow line " +
                                         std::to_string(map.entries().back().line));
                }
                // Equal numbers are refused too. Below version 3 this repeats the line check; from
                // version 3 on, lines can rise while numbers fall.
                if (!map.entries().empty() &&
                    entry.basic_number() <= map.entries().back().basic_number()) {
                    throw SourceMapError("number " + std::to_string(entry.basic_number()) +
                                         " does not follow number " +
                                         std::to_string(map.entries().back().basic_number()));
                }
                map.add(std::move(entry));
            }
        } catch (const json::exception& error) {
            // The library's exceptions are a type apart from SourceMapError, so both are caught to
            // give each the position.
            fail(map_line, error.what());
        } catch (const SourceMapError& error) {
            fail(map_line, error.what());
        }
    }
    if (!header_read) {
        throw SourceMapError("an empty file, not a line map");
    }
    return map;
}

SourceMap compose(const SourceMap& outer, const SourceMap& inner, std::string program) {
    SourceMap composed;
    composed.program = std::move(program);
    composed.output = outer.output;
    for (const MapEntry& entry : outer.entries()) {
        MapEntry carried{entry.line, {}, entry.number};
        for (const MapPlace& place : entry.from) {
            // Null when the place is in another file, compared by exact name, or when inner has no
            // entry for that line; either way the place is kept as outer gives it.
            const MapEntry* made =
                outer.file_name(place.file) == inner.output ? inner.find(place.line) : nullptr;
            if (made == nullptr) {
                MapPlace kept{composed.file_number(outer.file_name(place.file)),
                              place.line,
                              {},
                              place.basic_line,
                              place.column};
                for (const MacroCall& call : place.calls) {
                    kept.calls.push_back(carried_call(composed, outer, call));
                }
                carried.from.push_back(std::move(kept));
                continue;
            }
            // One place becomes as many as the inner entry lists, or none if that list is empty.
            // Calls and BASIC line come from inner.
            for (const MapPlace& source : made->from) {
                // The column is the outer line's: where the part stands in it.
                MapPlace traced{composed.file_number(inner.file_name(source.file)),
                                source.line,
                                {},
                                source.basic_line,
                                place.column};
                for (const MacroCall& call : source.calls) {
                    traced.calls.push_back(carried_call(composed, inner, call));
                }
                carried.from.push_back(std::move(traced));
            }
        }
        composed.add(std::move(carried));
    }
    return composed;
}

}  // namespace common
