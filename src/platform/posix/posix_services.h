#pragma once

// The real services that plain POSIX provides: ending the process, the clock, the random
// source and the program's environment. No Qt here, so that small tools can link them.

#include <random>
#include <string>

#include "platform/services.h"

namespace qbx::platform {

class PosixProcessControl : public ProcessControl {
public:
    // Flushes the standard streams, then leaves without running destructors.
    [[noreturn]] void endProcess() override;
};

class PosixClock : public Clock {
public:
    // The local date.
    Date today() override;
    // Mixes the system's entropy, the time in nanoseconds, the process id and a call count,
    // so that two runs started at the same instant, or two calls, differ.
    std::uint32_t seedValue() override;
};

class PosixRandomSource : public RandomSource {
public:
    void seed(std::uint32_t seed) override { engine_.seed(seed); }
    double next() override;

private:
    std::mt19937 engine_;
};

class PosixEnvironment : public Environment {
public:
    // argv0 is the program's argv[0], the name it was started under.
    explicit PosixEnvironment(std::string argv0);
    // As above, but reads the program's path from selfLink, a link like /proc/self/exe
    // whose target is an absolute path; a missing link tests the fallback to argv0.
    PosixEnvironment(std::string argv0, std::string selfLink);

    // The real folder of the running executable; "" when it cannot be found.
    std::string programFolder() override;
    // The base name of argv0 without its last extension; the link's when argv0 is empty.
    std::string executableName() override;
    std::optional<std::string> variable(const std::string& name) override;
    std::string currentFolder() override;
    bool isWritableFolder(const std::string& folder) override;
    // Like mkdir -p; true when the folder exists afterwards.
    bool makeFolder(const std::string& folder) override;

private:
    std::string argv0_;
    // argv0 made absolute while the working folder is still the one it was given in; ""
    // when it is empty or a bare name, which PATH names when it is needed.
    std::string argv0Path_;
    std::string selfLink_;
};

}  // namespace qbx::platform
