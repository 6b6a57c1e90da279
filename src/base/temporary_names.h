#pragma once

// The names of the temporary files a replacement writes beside the file it replaces,
// ".<name>.quillbox-tmp-XXXXXX", the program's own so that a leftover of a crash is told
// from any file of the user's, and the clean-up of such leftovers.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace qbx {

// The temporary name beside the file at path, ending in the six characters XXXXXX that
// mkstemp or FillUniqueCharacters fills in.
std::string TemporaryNameFor(const std::string& path);

// Fills the last six characters of a temporary name from a value that differs with every
// call in the process and from process to process; a clash is for the caller to try
// again.
void FillUniqueCharacters(std::string& nameTemplate, std::uint64_t seed);

// Whether a file name is one a replacement gives its temporary files.
bool IsTemporaryName(std::string_view name);

// Removes the temporary files that replacements left in the folder (a crash between
// naming and renaming, or one from before unnamed files) and that were last changed
// before the given time, so that no running writer's file is taken. Nothing else is
// touched. The number removed.
int RemoveLeftoverTemporaries(const std::string& folder, std::time_t changedBefore);

}  // namespace qbx
