/*
 * Turns the scratch lines into the entries of a source map, in one walk over them in order. A line
 * that starts an output line opens an entry, and a joined line adds its places to the entry still
 * open. An entry can therefore go into the map only when the next one opens or the walk ends.
 */
#include "translator/line_map.h"

#include <optional>
#include <vector>

namespace translator {
namespace {

// The map's number of each file of the places, looked up once per file.
class MapFiles {
  public:
    MapFiles(common::SourceMap& map, const common::SourcePlaces& places)
        : map_(map), places_(places) {}

    // The number must not be negative, since the cast would make it a huge index; the walk tests
    // the origin's file before it asks.
    int number(int place_file) {
        const auto index = static_cast<std::size_t>(place_file);
        if (numbers_.size() <= index) {
            numbers_.resize(index + 1, -1);
        }
        if (numbers_[index] < 0) {
            numbers_[index] = map_.file_number(places_.location({place_file, 1}).file);
        }
        return numbers_[index];
    }

  private:
    common::SourceMap& map_;
    const common::SourcePlaces& places_;
    std::vector<int> numbers_;  // by the places' file number, -1 until asked
};

}  // namespace

common::SourceMap line_map_of(const PassOneLines& scratch, const common::SourcePlaces& places,
                              const std::string& output, const LineNumbering& numbering,
                              const CrunchLayout* layout, const JoinedColumns* columns) {
    common::SourceMap map;
    map.program = "kirn";
    map.output = output;
    MapFiles files(map, places);
    const auto place_of = [&files](common::SourceLine line) {
        return common::MapPlace{files.number(line.file), line.line, {}};
    };
    std::optional<common::MapEntry> entry;
    // Only a joined line's places tell where they start.
    const auto add_entry = [&map, &entry] {
        // With one place, a column given earlier is put back to 0; with two or more, the columns
        // stay.
        if (entry->from.size() == 1) {
            entry->from.front().column = 0;
        }
        // The entry is moved from but still engaged, so the caller must replace it or be done with
        // it.
        map.add(std::move(*entry));
    };
    scratch.for_each_place([&](int number, common::SourceLine origin,
                               std::span<const common::SourceLine> further_parts) {
        using Fate = CrunchLayout::Fate;
        const Fate fate = layout == nullptr ? Fate::kStartsLine : layout->fate(number);
        if (fate == Fate::kDropped) {
            return;
        }
        // A line that neither starts nor is dropped falls through to the open entry, which is used
        // untested: the first line not dropped has to be one that starts a line.
        if (fate == Fate::kStartsLine) {
            if (entry) {
                add_entry();
            }
            entry.emplace(
                common::MapEntry{number, {}, static_cast<int>(numbering.number_at(number))});
        }
        // Every line is written while a source line is handled.
        if (origin.file >= 0) {
            entry->from.reserve(entry->from.size() + 1 + further_parts.size());
            // Columns count from this line's own places. If the entry holds two places already,
            // starts of 0 and 9 go to the third and fourth.
            const std::size_t first = entry->from.size();
            entry->from.push_back(place_of(origin));
            for (const common::SourceLine part : further_parts) {
                entry->from.push_back(place_of(part));
            }
            if (columns != nullptr) {
                const std::vector<int> starts = columns->of(number);
                for (std::size_t i = 0; i < starts.size() && first + i < entry->from.size(); ++i) {
                    entry->from[first + i].column = starts[i];
                }
            }
        }
    });
    if (entry) {
        add_entry();
    }
    return map;
}

}  // namespace translator
