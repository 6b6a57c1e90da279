#pragma once

// Lists change one entry at a time while a database is read; rebuilding a whole widget list
// for each would take quadratic time, so a list is patched with the one replacement that
// turns what it shows into what the model holds.

#include "base/shared_texts.h"

namespace qbx::qt {

// Entries [start, start + removed) of the shown list give way to entries
// [start, start + inserted) of the wanted one.
struct ListSplice {
    int start = 0;
    int removed = 0;
    int inserted = 0;
};

bool operator==(const ListSplice& a, const ListSplice& b);

ListSplice spliceBetween(const SharedTexts& shown, const SharedTexts& wanted);

}  // namespace qbx::qt
