// The map reader on arbitrary bytes: it either refuses them with a
// SourceMapError or reads a map that, written again, reads back to the same
// text, so that nothing a reader accepts is lost or changed on the way.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/source_map.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string written(const common::SourceMap& map) {
    std::string bytes;
    common::TextFileWriter writer(common::string_sink(bytes));
    writer.set_line_ends(common::LineEnds::kUnix);
    common::write_source_map(map, writer);
    writer.close();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    common::SourceMap map;
    try {
        map = common::read_source_map(text);
    } catch (const common::SourceMapError&) {
        return 0;
    }
    const std::string once = written(map);
    const std::string twice = written(common::read_source_map(once));
    fuzz::check(once == twice, "a map read back differs from the map written");
    for (const common::MapEntry& entry : map.entries()) {
        fuzz::check(map.find(entry.line) != nullptr, "an entry that find does not find");
        fuzz::check(map.find_numbered(entry.basic_number()) == &entry,
                    "an entry that find_numbered does not find by its number");
    }
    return 0;
}
