/*
 * Builds the file name for a kept edit from a date's fields, zero-padded so that names sort by
 * time.
 */
#include "signatures/unsaved_edit.h"

#include <cstdio>

namespace qbx::signatures {

std::string UnsavedEditFileName(const platform::Date& when) {
    char name[64];
    std::snprintf(name, sizeof name, "unsaved-%04d-%02d-%02d-%02d%02d%02d.txt", when.year,
                  when.month, when.day, when.hour, when.minute, when.second);
    return name;
}

}  // namespace qbx::signatures
