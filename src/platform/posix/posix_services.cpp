#include "platform/posix/posix_services.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace qbx::platform {

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The target of a symbolic link; "" when it is no link or cannot be read.
std::string readLink(const std::string& link) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        // readlink truncates silently; a full buffer may mean a longer target.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string workingFolder() {
    std::vector<char> buffer(256);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string absolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    const std::string folder = workingFolder();
    if (folder.empty()) {
        return {};
    }
    return folder.back() == '/' ? folder + path : folder + '/' + path;
}

// Symbolic links resolved, the way /proc/self/exe names the program; the path as given
// when the file is gone.
std::string realPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
        return path;
    }
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// Where execvp would find a program given by bare name.
std::string searchPath(const std::string& name) {
    std::string path;
    if (const char* variable = std::getenv("PATH")) {
        path = variable;
    } else {
        const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
        if (size > 0) {
            std::vector<char> buffer(size);
            ::confstr(_CS_PATH, buffer.data(), buffer.size());
            path = buffer.data();
        }
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(':', start);
        std::string folder = path.substr(start, end == std::string::npos ? end : end - start);
        // An empty entry means the working folder.
        if (folder.empty()) {
            folder = ".";
        }
        const std::string candidate = folder + '/' + name;
        if (isExecutableFile(candidate)) {
            return absolutePath(candidate);
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + 1;
    }
}

bool isBareName(const std::string& argv0) {
    return argv0.find('/') == std::string::npos;
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// "" for a bare name, "/" for a file in the root.
std::string folderOf(const std::string& path) {
    const std::string trimmed = withoutTrailingSlashes(path);
    const std::size_t slash = trimmed.find_last_of('/');
    if (slash == std::string::npos) {
        return {};
    }
    return withoutTrailingSlashes(trimmed.substr(0, slash + 1));
}

std::string baseNameOf(const std::string& path) {
    const std::string trimmed = withoutTrailingSlashes(path);
    const std::size_t slash = trimmed.find_last_of('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// A leading dot marks a hidden name, not an extension.
std::string withoutExtension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

void PosixProcessControl::endProcess() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

Date PosixClock::today() {
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    if (!::localtime_r(&now, &local)) {
        return {};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::uint32_t PosixClock::seedValue() {
    static std::atomic<std::uint64_t> calls{0};
    // seed_seq mixes every bit of every value into the seed; it takes 32 bits of each.
    std::vector<std::uint32_t> values;
    const auto add = [&values](std::uint64_t value) {
        values.push_back(static_cast<std::uint32_t>(value));
        values.push_back(static_cast<std::uint32_t>(value >> 32));
    };
    try {
        std::random_device device;
        add(device());
        add(device());
    } catch (...) {
        // Without a source of entropy the time and the process id still differ per run.
    }
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    add(static_cast<std::uint64_t>(now.tv_sec));
    add(static_cast<std::uint64_t>(now.tv_nsec));
    add(static_cast<std::uint64_t>(::getpid()));
    add(calls.fetch_add(1));
    std::seed_seq sequence(values.begin(), values.end());
    std::uint32_t seed = 0;
    sequence.generate(&seed, &seed + 1);
    return seed;
}

double PosixRandomSource::next() {
    const double value = std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    // Some standard libraries round the largest draws up to 1.0 itself.
    return value < 1.0 ? value : std::nextafter(1.0, 0.0);
}

PosixEnvironment::PosixEnvironment(std::string argv0)
    : PosixEnvironment(std::move(argv0), "/proc/self/exe") {}

PosixEnvironment::PosixEnvironment(std::string argv0, std::string selfLink)
    : argv0_(std::move(argv0)),
      argv0Path_(isBareName(argv0_) ? std::string() : absolutePath(argv0_)),
      selfLink_(std::move(selfLink)) {}

std::string PosixEnvironment::programFolder() {
    // The link is right even when argv[0] is not, which whoever starts a program may set
    // to anything; argv[0] only helps where /proc is missing.
    const std::string self = readLink(selfLink_);
    if (!self.empty()) {
        return folderOf(self);
    }
    // Only now, as it is seldom needed: a bare name is looked up in PATH.
    const std::string path =
        !argv0_.empty() && isBareName(argv0_) ? searchPath(argv0_) : argv0Path_;
    return folderOf(path.empty() ? path : realPath(path));
}

std::string PosixEnvironment::executableName() {
    return withoutExtension(baseNameOf(argv0_.empty() ? readLink(selfLink_) : argv0_));
}

std::optional<std::string> PosixEnvironment::variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string PosixEnvironment::currentFolder() {
    return workingFolder();
}

bool PosixEnvironment::isWritableFolder(const std::string& folder) {
    return isFolder(folder) && ::access(folder.c_str(), W_OK) == 0;
}

bool PosixEnvironment::makeFolder(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    if (isFolder(folder)) {
        return true;
    }
    // Each parent in turn; a failure shows in the final check, and one that already
    // exists, perhaps made by another process meanwhile, is no failure.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        if (folder[slash - 1] != '/') {
            ::mkdir(folder.substr(0, slash).c_str(), 0777);
        }
    }
    ::mkdir(folder.c_str(), 0777);
    return isFolder(folder);
}

}  // namespace qbx::platform
