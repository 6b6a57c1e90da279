#include "base/failure_reason.h"

#include <cerrno>
#include <cstring>

namespace qbx {

bool Failed(std::string* error, const std::string& reason) {
    if (error) {
        *error = reason;
    }
    return false;
}

bool FailedWithErrno(std::string* error, int code) {
    return Failed(error, std::strerror(code));
}

}  // namespace qbx
