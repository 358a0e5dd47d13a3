#include "translator/kept_numbering.h"

#include <algorithm>
#include <map>

namespace translator {
namespace {

// Each wanted number once: for the line a label leads to, else the first.
std::vector<int> wanted_once(const std::vector<KeptNumbering::Wish>& wishes) {
    std::map<int, std::size_t> chosen;
    for (std::size_t i = 0; i < wishes.size(); ++i) {
        const KeptNumbering::Wish& wish = wishes[i];
        if (wish.number == 0) {
            continue;
        }
        const auto [at, added] = chosen.emplace(wish.number, i);
        if (!added && wish.label_target && !wishes[at->second].label_target) {
            at->second = i;
        }
    }
    std::vector<int> wanted(wishes.size(), 0);
    for (const auto& [number, position] : chosen) {
        wanted[position] = number;
    }
    return wanted;
}

}  // namespace

KeptNumbering::KeptNumbering(const std::vector<Wish>& wishes, long long highest)
    : numbers_(wishes.size(), 0) {
    const std::vector<int> wanted = wanted_once(wishes);
    const std::vector<std::size_t> kept = kept_positions(wanted, highest);
    std::size_t after = 0;  // positions from 1 here, 0 standing before the first
    long long from = 0;
    for (const std::size_t index : kept) {
        const std::size_t position = index + 1;
        numbers_[index] = wanted[index];
        spread(after, from, position, wanted[index]);
        after = position;
        from = wanted[index];
    }
    const std::size_t left = wishes.size() - after;
    if (left > 0) {
        const long long room = (highest - from) / static_cast<long long>(left);
        const long long step = std::clamp(room, 1LL, kStepAfter);
        for (std::size_t position = after + 1; position <= wishes.size(); ++position) {
            numbers_[position - 1] = from + step * static_cast<long long>(position - after);
        }
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] != 0) {
            given_.emplace_back(wanted[i], numbers_[i]);
            if (numbers_[i] != wanted[i]) {
                renumbered_.push_back({static_cast<int>(i) + 1, wanted[i], numbers_[i]});
            }
        }
    }
    std::sort(given_.begin(), given_.end());
}

// Lines a and b (from 1, a < b) keep numbers A and B when B - A >= b - a:
// a longest run of non-decreasing A - a. Where several runs are as long,
// the one whose lines come first, so that the lines after a gap move.
std::vector<std::size_t> KeptNumbering::kept_positions(const std::vector<int>& wanted,
                                                       long long highest) {
    const auto count = static_cast<long long>(wanted.size());
    std::vector<long long> slack(wanted.size(), -1);  // -1: no number, or no room for it
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const long long position = static_cast<long long>(i) + 1;
        const long long value = wanted[i] - position;
        // Room for the lines before it from 1, and for those after it up to highest.
        if (wanted[i] != 0 && value >= 0 && value <= highest - count) {
            slack[i] = value;
        }
    }
    // longest[i]: the longest run that starts at line i.
    std::vector<std::size_t> longest(wanted.size(), 0);
    std::vector<long long> ends;  // of runs read backwards, negated: non-decreasing
    for (std::size_t i = wanted.size(); i-- > 0;) {
        if (slack[i] < 0) {
            continue;
        }
        const auto at = std::upper_bound(ends.begin(), ends.end(), -slack[i]);
        longest[i] = static_cast<std::size_t>(at - ends.begin()) + 1;
        if (at == ends.end()) {
            ends.push_back(-slack[i]);
        } else {
            *at = -slack[i];
        }
    }
    std::vector<std::size_t> kept;
    std::size_t needed = ends.size();
    long long least = 0;
    for (std::size_t i = 0; i < wanted.size() && needed > 0; ++i) {
        if (slack[i] >= least && longest[i] >= needed) {
            kept.push_back(i);
            least = slack[i];
            --needed;
        }
    }
    return kept;
}

// The lines between position after (number from) and position before
// (number to), evenly.
void KeptNumbering::spread(std::size_t after, long long from, std::size_t before, long long to) {
    const auto parts = static_cast<long long>(before - after);
    for (std::size_t position = after + 1; position < before; ++position) {
        numbers_[position - 1] =
            from + (to - from) * static_cast<long long>(position - after) / parts;
    }
}

long long KeptNumbering::number_given_for(int old) const {
    const auto found = std::lower_bound(given_.begin(), given_.end(), std::make_pair(old, 0LL));
    return found != given_.end() && found->first == old ? found->second : 0;
}

}  // namespace translator
