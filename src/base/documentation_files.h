#pragma once

// Where the documentation files lie: beside the executable, as in a build folder or an
// unpacked archive, or in <program's folder>/../share/doc/quillbox/, where an installed
// program's documentation goes. Both are found relative to the executable, never through
// a path fixed when the program was built.

#include <optional>
#include <string>
#include <vector>

namespace qbx {

// The folders looked in, in order, for a program folder given without its trailing
// separator; the installed folder in its plain form when it exists.
std::vector<std::string> DocumentationFolders(const std::string& programFolder);

// The full path of a documentation file: the exact name in the first folder that holds
// it, else the same name in another letter case (the names were chosen where case did
// not matter, and two subjects have names that differ only in case). Only regular files
// count. Nullopt when no folder holds it.
std::optional<std::string> FindDocumentationFile(const std::string& programFolder,
                                                 const std::string& fileName);

}  // namespace qbx
