#pragma once

// The project's own includes in the sources, read as the compiler finds them: a quoted
// name first beside the including file, then, like a bracketed one, from the source
// root. The layer and module tests judge what each file uses from these.

#include <string>
#include <vector>

namespace qbx::testing {

// Every .h, .cpp and .h.in file in a folder and the folders within it, as paths
// relative to the root.
std::vector<std::string> SourceFiles(const std::string& root, const std::string& folder);

struct ProjectInclude {
    int line = 0;
    std::string written;  // as the include line names it
    std::string path;     // the file it names, relative to the root
};

// The includes of one file (a path relative to the root) that name a file of the
// project: one found beside it or under the root, or one under a folder of the root
// (a generated header). System and library headers are left out.
std::vector<ProjectInclude> ProjectIncludes(const std::string& root, const std::string& file);

}  // namespace qbx::testing
