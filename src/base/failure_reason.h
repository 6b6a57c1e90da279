#pragma once

// How the file modules report a failure: false or nullopt, with the reason in words in
// *error when the caller gave a place for it.

#include <string>

namespace qbx {

// Puts the reason into *error, when there is one; false.
bool Failed(std::string* error, const std::string& reason);

// The same with the system's words for an error number.
bool FailedWithErrno(std::string* error, int code);

}  // namespace qbx
