/*
 * Puts failures into words for the file modules; the functions that return false let a caller
 * report and give up in one return statement.
 */
#include "base/failure_reason.h"

#include <sys/stat.h>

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

std::string NotAFileReason(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return std::strerror(EISDIR);
    }
    if (S_ISFIFO(mode)) {
        return "Is a named pipe, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "Is a socket, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "Is a device, not a file";
    }
    return "Is not a file";
}

std::string OpeningFailureReason(const std::string& path, int code) {
    struct stat info {};
    // The system's words for ENXIO speak of a missing device, which would mislead for a socket or
    // pipe. If the path is gone by now or is a regular file, they are used after all.
    if (code == ENXIO && ::stat(path.c_str(), &info) == 0 &&
        !NotAFileReason(info.st_mode).empty()) {
        return NotAFileReason(info.st_mode);
    }
    return std::strerror(code);
}

}  // namespace qbx
