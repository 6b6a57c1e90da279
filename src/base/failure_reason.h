#pragma once

// How the file modules report a failure: false or nullopt, with the reason in words in
// *error when the caller gave a place for it.

#include <sys/types.h>

#include <string>

namespace qbx {

// Puts the reason into *error, when there is one; false.
bool Failed(std::string* error, const std::string& reason);

// The same with the system's words for an error number.
bool FailedWithErrno(std::string* error, int code);

// Why something of this mode is not a file to read or write in place: the system's words
// for a folder, the program's own for a pipe, a device or a socket; empty for a regular
// file.
std::string NotAFileReason(mode_t mode);

// Why the opening of path failed with this error number: the kind of what is there when
// nothing of that kind can be opened as a file (a socket, or a pipe without a reader for a
// writer), else the system's words.
std::string OpeningFailureReason(const std::string& path, int code);

}  // namespace qbx
