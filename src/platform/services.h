#pragma once

// Everything that leaves the process goes through one of these small interfaces. Each
// has one real implementation (posix/, x11/ or the Qt front end) and one scripted fake
// for the tests (tests/support/).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qbx::platform {

// A filter pattern that stands for the files the user may execute, whatever their name.
inline constexpr const char* ExecutableFilesPattern = "<executable>";

struct FileDialogRequest {
    std::string title;
    std::string filter;  // "Description | pattern", entries joined by "|"
    std::string initialFolder;
    std::string initialFileName;
    bool confirmOverwrite = false;
    bool hideReadOnly = false;
    bool showHidden = false;  // files whose name begins with a dot are listed too
    bool mustExist = true;    // an open dialog turns down the name of a missing file
};

struct FileDialogResult {
    std::string path;      // full path of the choice
    std::string fileName;  // bare file name; empty when the user cancelled
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Modal file-open and file-save dialogs.
    virtual FileDialogResult chooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual FileDialogResult chooseFileToSave(const FileDialogRequest& request) = 0;
};

class InputBox {
public:
    virtual ~InputBox() = default;
    // Modal prompt for one line of text, its top-left corner at the given place on the
    // screen in twips. Returns "" when the user cancels.
    virtual std::string ask(const std::string& prompt, const std::string& title,
                            const std::string& defaultAnswer, int leftTwips, int topTwips) = 0;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal message with an OK button.
    virtual void inform(const std::string& title, const std::string& text) = 0;
    // Modal question with Yes and No buttons; true for Yes.
    virtual bool askYesNo(const std::string& title, const std::string& text) = 0;
    enum class SaveChoice { Save, Discard, Cancel };
    // Modal question with Save, Discard and Cancel buttons; closing it is Cancel.
    virtual SaveChoice askSaveDiscardCancel(const std::string& title, const std::string& text) = 0;
};

enum class StartWindowState { Normal, Minimized, Maximized };

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts a program directly from its path, never through a shell, and does not wait.
    // False, with the system's reason, when it could not be started.
    virtual bool start(const std::string& program, const std::vector<std::string>& arguments,
                       StartWindowState state, std::string* error) = 0;
};

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Told why the viewer did not show the file, in words.
    using Failed = std::function<void(const std::string& reason)>;
    // Opens a file with the desktop's viewer for it, without waiting for the viewer. A
    // viewer that cannot be started is reported to failed before open returns; one that
    // ends in failure later, from the event loop. A viewer still open reports nothing.
    virtual void open(const std::string& path, Failed failed) = 0;
};

using WindowHandle = std::uint32_t;  // 0: no window

// The window the user clicked when asked to pick one.
struct PickedWindow {
    enum class Outcome {
        Picked,     // the title of the window clicked
        NoDisplay,  // no window system to ask (no X11 display)
        Cancelled,  // another button, or a click on no window
        Busy,       // another program holds the pointer
    };
    Outcome outcome = Outcome::NoDisplay;
    std::string title;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // The top-level windows of other programs that a user would see.
    virtual std::vector<WindowHandle> topLevelWindows() = 0;
    virtual std::string windowTitle(WindowHandle window) = 0;
    // The titles of these windows, in their order. A window system may ask for all of
    // them before it waits for the first answer.
    virtual std::vector<std::string> windowTitles(const std::vector<WindowHandle>& windows) {
        std::vector<std::string> titles;
        titles.reserve(windows.size());
        for (const WindowHandle window : windows) {
            titles.push_back(windowTitle(window));
        }
        return titles;
    }
    virtual void showDefault(WindowHandle window) = 0;
    virtual void minimize(WindowHandle window) = 0;
    virtual void bringToTop(WindowHandle window) = 0;
    // Waits for the user to click a window with the first button, as xprop does, and
    // gives its title. A window system that cannot ask gives NoDisplay.
    virtual PickedWindow pickWindow() { return {}; }
};

class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // Ends the process at once; the real one does not return.
    virtual void endProcess() = 0;
};

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    // The time of day, where the clock gives it.
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Today's date and the time of day, local time.
    virtual Date today() = 0;
    // A value that differs from run to run, to seed the random source.
    virtual std::uint32_t seedValue() = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint32_t seed) = 0;
    // A uniform value in [0, 1).
    virtual double next() = 0;
};

class Screen {
public:
    virtual ~Screen() = default;
    // Width and height of the screen in twips.
    virtual int widthTwips() = 0;
    virtual int heightTwips() = 0;
};

class Environment {
public:
    virtual ~Environment() = default;
    // The folder that holds the executable, without a trailing separator.
    virtual std::string programFolder() = 0;
    // The executable's file name without folder and extension.
    virtual std::string executableName() = 0;
    // The value of an environment variable; nullopt when it is not set.
    virtual std::optional<std::string> variable(const std::string& name) = 0;
    // The process's working folder; "" when it cannot be found (it was removed).
    virtual std::string currentFolder() = 0;
    virtual bool isWritableFolder(const std::string& folder) = 0;
    // Creates a folder and its parents; false when it cannot.
    virtual bool makeFolder(const std::string& folder) = 0;
};

// The set of services the application is given.
struct Services {
    FileDialogs& fileDialogs;
    InputBox& inputBox;
    MessageBoxes& messages;
    ProgramStarter& programs;
    DocumentOpener& documents;
    WindowSystem& windows;
    ProcessControl& process;
    Clock& clock;
    RandomSource& random;
    Screen& screen;
    Environment& environment;
};

}  // namespace qbx::platform
