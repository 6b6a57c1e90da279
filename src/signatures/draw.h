#pragma once

// The random draw of a record, as every random switch makes it (the window's automatic
// switch and "Update Now", quillbox --next and --print): from all records, or from those
// whose title matches a pattern and those that fit the common size limit, each equally
// likely, or, with "DrawWithoutRepeats", the next of the selection's shuffled cycle
// (rotation_cycle.h). A selection is taken from the title cache
// (title_cache.h), so the database is not read whole on each draw.

#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "signatures/blocks.h"
#include "signatures/settings.h"
#include "signatures/title_cache.h"

namespace qbx::signatures {

// What a random draw takes from.
struct DrawScope {
    std::string dataFolder;  // where the cycle and the title cache lie
    std::optional<std::string> titlePattern;
    bool fitOnly = false;  // besides the settings' DrawOnlyFitting
};

struct DrawnRecord {
    int record = 0;       // 0 when none could be drawn
    std::string message;  // why none, in one sentence
    std::string warning;  // the draw stands, but something could not be kept
};

// A record number from 1 to count, each equally likely; count is at least 1.
int DrawRecordNumber(platform::RandomSource& random, int count);

// The records of the title cache a selection takes, in order.
std::vector<int> SelectedRecords(const TitleCache& titles,
                                 const std::optional<std::string>& titlePattern, bool fitOnly);

// The sentence for a selection that takes no record.
std::string NothingSelected(const std::optional<std::string>& titlePattern, bool fitOnly);

// Draws a record from the database's recordCount records as the settings and the scope
// say.
DrawnRecord DrawRecord(const Settings& settings, const HeaderFooter& blocks, const DrawScope& scope,
                       int recordCount, platform::RandomSource& random);

}  // namespace qbx::signatures
