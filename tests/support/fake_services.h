#pragma once

// Scripted stand-ins for every outside service, so that a test drives the whole program
// without a person, a display, a clock or chance.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace qbx::testing {

class FakeFileDialogs : public platform::FileDialogs {
public:
    // The answers the next dialogs give, in order; a dialog with none left is cancelled.
    std::deque<platform::FileDialogResult> answers;
    std::vector<platform::FileDialogRequest> openRequests;
    std::vector<platform::FileDialogRequest> saveRequests;
    // Runs while an open dialog is up, to look at the windows behind it.
    std::function<void()> whileOpen;

    platform::FileDialogResult chooseFileToOpen(
        const platform::FileDialogRequest& request) override {
        openRequests.push_back(request);
        if (whileOpen) {
            whileOpen();
        }
        return next();
    }
    platform::FileDialogResult chooseFileToSave(
        const platform::FileDialogRequest& request) override {
        saveRequests.push_back(request);
        return next();
    }

private:
    platform::FileDialogResult next() {
        if (answers.empty()) {
            return {};
        }
        platform::FileDialogResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FakeInputBox : public platform::InputBox {
public:
    struct Request {
        std::string prompt;
        std::string title;
        std::string defaultAnswer;
        int leftTwips = 0;
        int topTwips = 0;
    };
    std::deque<std::string> answers;  // none left: the user cancels
    std::vector<Request> requests;

    std::string ask(const std::string& prompt, const std::string& title,
                    const std::string& defaultAnswer, int leftTwips, int topTwips) override {
        requests.push_back({prompt, title, defaultAnswer, leftTwips, topTwips});
        if (answers.empty()) {
            return {};
        }
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FakeMessageBoxes : public platform::MessageBoxes {
public:
    struct Message {
        std::string title;
        std::string text;
    };
    std::vector<Message> shown;
    // The answers to the next questions, in order; No once they run out.
    std::vector<bool> answers;
    // When set, runs while a question is open, as the events of the real dialog's loop do.
    std::function<void()> whileAsking;
    void inform(const std::string& title, const std::string& text) override {
        shown.push_back({title, text});
    }
    bool askYesNo(const std::string& title, const std::string& text) override {
        shown.push_back({title, text});
        if (whileAsking) {
            whileAsking();
        }
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // The answers to the next Save, Discard or Cancel questions, in order; Cancel once
    // they run out.
    std::deque<SaveChoice> saveChoices;
    SaveChoice askSaveDiscardCancel(const std::string& title, const std::string& text) override {
        shown.push_back({title, text});
        if (whileAsking) {
            whileAsking();
        }
        if (saveChoices.empty()) {
            return SaveChoice::Cancel;
        }
        const SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }
};

class FakeProgramStarter : public platform::ProgramStarter {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
        platform::StartWindowState state;
    };
    std::vector<Start> started;
    bool succeed = true;
    // When set, each start is noted here too ("start <program>"), in order with the calls
    // that other fakes note.
    std::vector<std::string>* journal = nullptr;
    // Runs after a start that succeeds, as the started program would (to open a window).
    std::function<void()> onStart;
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               platform::StartWindowState state, std::string* error) override {
        started.push_back({program, arguments, state});
        if (journal) {
            journal->push_back("start " + program);
        }
        if (succeed && onStart) {
            onStart();
        }
        if (!succeed && error) {
            *error = "No such file or directory";
        }
        return succeed;
    }
};

class FakeDocumentOpener : public platform::DocumentOpener {
public:
    std::vector<std::string> opened;
    bool succeed = true;  // false: the viewer cannot be started
    // The viewers started and still open, in order.
    std::vector<Failed> running;
    void open(const std::string& path, Failed failed) override {
        opened.push_back(path);
        if (!succeed) {
            failed("xdg-open is not installed");
            return;
        }
        running.push_back(std::move(failed));
    }
    // The viewer started last ends in failure, as the event loop would report it.
    void lastViewerFails(const std::string& reason) {
        Failed failed = std::move(running.back());
        running.pop_back();
        failed(reason);
    }
};

class FakeWindowSystem : public platform::WindowSystem {
public:
    std::map<platform::WindowHandle, std::string> titles;
    std::vector<std::string> actions;  // "minimize 7", "bringToTop 7", "showDefault 7"
    // When set, every list of the windows ("topLevelWindows") and every action is noted
    // here too.
    std::vector<std::string>* journal = nullptr;

    std::vector<platform::WindowHandle> topLevelWindows() override {
        if (journal) {
            journal->push_back("topLevelWindows");
        }
        std::vector<platform::WindowHandle> handles;
        for (const auto& entry : titles) {
            handles.push_back(entry.first);
        }
        return handles;
    }
    std::string windowTitle(platform::WindowHandle window) override {
        const auto found = titles.find(window);
        return found == titles.end() ? std::string() : found->second;
    }
    void showDefault(platform::WindowHandle window) override { act("showDefault", window); }
    void minimize(platform::WindowHandle window) override { act("minimize", window); }
    void bringToTop(platform::WindowHandle window) override { act("bringToTop", window); }
    // What the next Pick Window gives.
    platform::PickedWindow picked;
    platform::PickedWindow pickWindow() override { return picked; }

private:
    void act(const char* action, platform::WindowHandle window) {
        actions.push_back(action + (" " + std::to_string(window)));
        if (journal) {
            journal->push_back(actions.back());
        }
    }
};

class FakeProcessControl : public platform::ProcessControl {
public:
    int endRequests = 0;
    void endProcess() override { ++endRequests; }
};

class FakeClock : public platform::Clock {
public:
    platform::Date date{1996, 9, 30};
    std::uint32_t seed = 12345;
    platform::Date today() override { return date; }
    std::uint32_t seedValue() override { return seed; }
};

class FakeRandomSource : public platform::RandomSource {
public:
    // The values the next draws give, in order; when none are left, 0.5.
    std::deque<double> values;
    std::vector<std::uint32_t> seeds;
    int draws = 0;
    void seed(std::uint32_t value) override { seeds.push_back(value); }
    double next() override {
        ++draws;
        if (values.empty()) {
            return 0.5;
        }
        const double value = values.front();
        values.pop_front();
        return value;
    }
};

class FakeScreen : public platform::Screen {
public:
    int width = 1024 * 15;
    int height = 768 * 15;
    int widthTwips() override { return width; }
    int heightTwips() override { return height; }
};

class FakeEnvironment : public platform::Environment {
public:
    std::string folder;
    std::string executable = "quillbox";
    std::string workingFolder;  // empty: it cannot be found
    std::map<std::string, std::string> variables;
    std::vector<std::string> writableFolders;  // when empty, every folder is writable

    std::string programFolder() override { return folder; }
    std::string executableName() override { return executable; }
    std::optional<std::string> variable(const std::string& name) override {
        const auto found = variables.find(name);
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    std::string currentFolder() override { return workingFolder; }
    bool isWritableFolder(const std::string& path) override;
    bool makeFolder(const std::string& path) override;
};

// All fakes together, ready to hand to an App.
struct FakeServices {
    FakeFileDialogs fileDialogs;
    FakeInputBox inputBox;
    FakeMessageBoxes messages;
    FakeProgramStarter programs;
    FakeDocumentOpener documents;
    FakeWindowSystem windows;
    FakeProcessControl process;
    FakeClock clock;
    FakeRandomSource random;
    FakeScreen screen;
    FakeEnvironment environment;

    platform::Services services{fileDialogs, inputBox, messages, programs, documents,  windows,
                                process,     clock,    random,   screen,   environment};
};

}  // namespace qbx::testing
