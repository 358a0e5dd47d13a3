#include "translator/imported_numbers.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/line_digest.h"
#include "common/product_map.h"
#include "common/source_text_reader.h"

namespace translator {
namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// The pairs (index in a, index in b) of a longest common subsequence. The
// same lines at both ends are taken first, so that a source edited in a
// few places costs little; the rest by Hunt and Szymanski's method, a
// longest increasing run of the places in b of each line of a.
Pairs common_lines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    Pairs pairs;
    std::size_t front = 0;
    while (front < a.size() && front < b.size() && a[front] == b[front]) {
        pairs.emplace_back(front, front);
        ++front;
    }
    std::size_t back = 0;
    while (back < a.size() - front && back < b.size() - front &&
           a[a.size() - 1 - back] == b[b.size() - 1 - back]) {
        ++back;
    }
    std::unordered_map<std::string_view, std::vector<std::size_t>> places_in_b;
    for (std::size_t j = front; j < b.size() - back; ++j) {
        places_in_b[b[j]].push_back(j);
    }
    struct Link {
        std::size_t i;
        std::size_t j;
        std::ptrdiff_t previous;
    };
    std::vector<Link> links;
    std::vector<std::size_t> ends;         // the least j that ends a run of each length
    std::vector<std::ptrdiff_t> end_link;  // and its link
    for (std::size_t i = front; i < a.size() - back; ++i) {
        const auto found = places_in_b.find(a[i]);
        if (found == places_in_b.end()) {
            continue;
        }
        // Downwards, so that no run takes two places for one line of a.
        for (auto j = found->second.rbegin(); j != found->second.rend(); ++j) {
            const auto length = static_cast<std::size_t>(
                std::lower_bound(ends.begin(), ends.end(), *j) - ends.begin());
            links.push_back({i, *j, length > 0 ? end_link[length - 1] : -1});
            const auto link = static_cast<std::ptrdiff_t>(links.size()) - 1;
            if (length == ends.size()) {
                ends.push_back(*j);
                end_link.push_back(link);
            } else {
                ends[length] = *j;
                end_link[length] = link;
            }
        }
    }
    const std::size_t middle = pairs.size();
    for (std::ptrdiff_t link = end_link.empty() ? -1 : end_link.back(); link >= 0;
         link = links[static_cast<std::size_t>(link)].previous) {
        const Link& at = links[static_cast<std::size_t>(link)];
        pairs.emplace_back(at.i, at.j);
    }
    std::reverse(pairs.begin() + static_cast<std::ptrdiff_t>(middle), pairs.end());
    for (std::size_t k = back; k > 0; --k) {
        pairs.emplace_back(a.size() - k, b.size() - k);
    }
    return pairs;
}

// The digest of each editor line of the source, [0] for line 1; the pieces
// of a line cut for its length belong to it.
std::vector<std::string> source_digests(const common::FileSystem& files, const std::string& source,
                                        const common::Dialect& dialect) {
    common::SourceTextReader reader(files.open(source), dialect);
    std::vector<std::string> lines;
    std::string line;
    int last_line = 0;
    while (reader.has_line()) {
        reader.read_line(line);
        if (reader.editor_line() == last_line && !lines.empty()) {
            lines.back() += line;
            continue;
        }
        last_line = reader.editor_line();
        lines.resize(static_cast<std::size_t>(last_line));
        lines.back() = line;
    }
    std::vector<std::string> digests;
    digests.reserve(lines.size());
    for (const std::string& text : lines) {
        digests.push_back(common::line_digest(text));
    }
    return digests;
}

}  // namespace

ImportedNumbers::ImportedNumbers(const std::vector<std::string>& source_digests,
                                 const std::vector<std::string>& map_digests,
                                 const std::vector<int>& map_numbers)
    : numbers_(source_digests.size() + 1, 0) {
    Pairs pairs = common_lines(source_digests, map_digests);
    // The ends, so that a gap before the first pair and after the last is one too.
    std::size_t source_from = 0;
    std::size_t map_from = 0;
    pairs.emplace_back(source_digests.size(), map_digests.size());
    for (const auto& [source, map] : pairs) {
        // As many lines changed as there were: each was edited in place and
        // keeps its number.
        if (source - source_from == map - map_from) {
            for (std::size_t k = 0; k < source - source_from; ++k) {
                numbers_[source_from + k + 1] = map_numbers[map_from + k];
            }
        }
        if (source < source_digests.size()) {
            numbers_[source + 1] = map_numbers[map];
            ++matched_;
        }
        source_from = source + 1;
        map_from = map + 1;
    }
}

ImportedNumbers ImportedNumbers::read(const common::FileSystem& files, const std::string& map_name,
                                      const std::string& source, const common::Dialect& dialect) {
    common::SourceMap map;
    try {
        map = common::read_map_file(files, map_name);
    } catch (const common::SourceMapError& error) {
        throw ForeignImportMap(map_name + " is no map of an import: " + error.what());
    }
    if (map.program != "bas2p" || map.version < common::SourceMap::kProductsVersion) {
        throw ForeignImportMap(map_name + " is no map of an import: " + map.program +
                               " wrote it, not bas2p");
    }
    if (!files.same_file(map.output, source)) {
        throw ForeignImportMap(map_name + " is the map of " + map.output + ", not of " + source);
    }
    std::vector<std::string> digests;
    std::vector<int> numbers;
    for (const common::MapEntry& entry : map.entries()) {
        // bas2p maps every line it writes, in order: anything else is no
        // map of its, and a line number far out would cost memory for nothing.
        if (entry.line != static_cast<int>(digests.size()) + 1) {
            throw ForeignImportMap(map_name + " is no map of an import: it does not map line " +
                                   std::to_string(digests.size() + 1));
        }
        if (entry.digest.empty()) {
            throw ForeignImportMap(map_name +
                                   " holds no digest of its lines, which an earlier bas2p did not "
                                   "write: import " +
                                   map.source + " again");
        }
        digests.push_back(entry.digest);
        numbers.push_back(entry.from.empty() ? 0 : entry.from.front().basic_line);
    }
    ImportedNumbers imported(source_digests(files, source, dialect), digests, numbers);
    if (imported.matched() == 0 && !map.entries().empty()) {
        throw ForeignImportMap(map_name + " is the map of another " + source +
                               ": none of the lines it maps is there");
    }
    return imported;
}

}  // namespace translator
