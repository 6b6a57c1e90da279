#pragma once

// The files the user picks in the choosers of the Setup tab: where a choice's folder
// ends, which name a new target file gets, and whether the target file can be written.

#include <string>

namespace qbx::signatures {

// The folder of a chosen file, with its trailing separator: the full path without the
// bare name ("/" for a file at the root).
std::string FolderOfChoice(const std::string& path, const std::string& fileName);

// The name under which a chosen target file is kept. A file that exists already (such
// as the ~/.signature that newsreaders read) is used as chosen; a new name that does not
// end in ".txt" or ".TXT", compared exactly, gets ".txt".
std::string TargetFileName(const std::string& folder, const std::string& fileName);

// Why the next switch could not write the target file, as the setup check says it; empty
// when it can (the file exists, or its folder exists and the program may create files in
// it). A folder that is missing, is a file or may not be written is named with what is
// wrong with it; anything else is a file not found.
std::string TargetFileProblem(const std::string& path);

// The check's sentence for a target file that cannot be written for no reason of its
// folder.
inline constexpr const char* kTargetFileNotFound =
    " File not found. Click browse to search for file.";

bool TargetFileWritable(const std::string& path);

}  // namespace qbx::signatures
