/*
 * Finds the single replacement between two lists by trimming their common start, then their common
 * end.
 */
#include "qt/list_sync.h"

#include <algorithm>

namespace qbx::qt {

bool operator==(const ListSplice& a, const ListSplice& b) {
    return a.start == b.start && a.removed == b.removed && a.inserted == b.inserted;
}

ListSplice spliceBetween(const SharedTexts& shown, const SharedTexts& wanted) {
    const std::size_t shorter = std::min(shown.size(), wanted.size());
    std::size_t prefix = 0;
    while (prefix < shorter && shown[prefix] == wanted[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // Stops short of the prefix so that no entry counts twice: from A, A to A the prefix is 1, the
    // suffix 0, and one entry is removed.
    while (suffix < shorter - prefix &&
           shown[shown.size() - 1 - suffix] == wanted[wanted.size() - 1 - suffix]) {
        ++suffix;
    }
    return {static_cast<int>(prefix), static_cast<int>(shown.size() - prefix - suffix),
            static_cast<int>(wanted.size() - prefix - suffix)};
}

}  // namespace qbx::qt
