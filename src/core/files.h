#pragma once

// Whole-file reads and safe whole-file replacement. A replacement writes a new file
// beside the old one and renames it over, so that a failure leaves the old file whole
// and no reader ever sees half a file. Errors come back as the system's reason.

#include <optional>
#include <string>

namespace qbx {

bool FileExists(const std::string& path);

// The file's bytes, or nullopt with the reason in *error.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error);

// Replaces (or creates) the file with these bytes; false with the reason in *error.
bool ReplaceWholeFile(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace qbx
