#pragma once

// The real services that need no display: starting programs, opening documents, ending
// the process, the clock, the random source and the program's environment.

#include <random>

#include "platform/services.h"

namespace qbx::platform {

class PosixProgramStarter : public ProgramStarter {
public:
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               StartWindowState state, std::string* error) override;
};

// Opens files with the desktop's opener, xdg-open, given the path as one argument.
class PosixDocumentOpener : public DocumentOpener {
public:
    bool open(const std::string& path, std::string* error) override;
};

class PosixProcessControl : public ProcessControl {
public:
    [[noreturn]] void endProcess() override;
};

class PosixClock : public Clock {
public:
    Date today() override;
    std::uint32_t seedValue() override;
};

class PosixRandomSource : public RandomSource {
public:
    void seed(std::uint32_t seed) override { engine_.seed(seed); }
    double next() override;

private:
    std::mt19937 engine_;
};

// Needs a QCoreApplication for the program's folder and name.
class PosixEnvironment : public Environment {
public:
    std::string programFolder() override;
    std::string executableName() override;
    std::optional<std::string> variable(const std::string& name) override;
    bool isWritableFolder(const std::string& folder) override;
    bool makeFolder(const std::string& folder) override;
};

// For systems without a window system the program can reach: finds no windows.
class NullWindowSystem : public WindowSystem {
public:
    std::vector<WindowHandle> topLevelWindows() override { return {}; }
    std::string windowTitle(WindowHandle) override { return {}; }
    void showDefault(WindowHandle) override {}
    void minimize(WindowHandle) override {}
    void bringToTop(WindowHandle) override {}
};

}  // namespace qbx::platform
