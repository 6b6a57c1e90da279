#include "app/status_line.h"

#include <cstdio>

namespace qbx {

namespace {

constexpr size_t kFailuresKept = 10;

void show(App& app, const std::string& message, bool failure) {
    ui::Control& pane = app.Form1.lblMessage;
    pane.setText(message);
    // The pane is narrower than most sentences that name a path.
    pane.setToolTip(message);
    app.state.StatusShowsFailure = failure;
}

std::string timeOfDay(const platform::Date& now) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return text;
}

void keepFailure(App& app, const std::string& sentence) {
    std::deque<AppState::Failure>& failures = app.state.Failures;
    failures.push_back({timeOfDay(app.services.clock.today()), sentence});
    if (failures.size() > kFailuresKept) {
        failures.pop_front();
    }
}

}  // namespace

void ShowStatus(App& app, const std::string& message) {
    show(app, message, false);
}

void ShowProblem(App& app, const std::string& sentence) {
    keepFailure(app, sentence);
    show(app, " " + sentence, true);
}

void ShowRepeatedProblem(App& app, const std::string& sentence) {
    if (!app.state.StatusShowsFailure) {
        ShowProblem(app, sentence);
    } else if (app.state.Failures.back().sentence != sentence) {
        // Kept in the list all the same, once.
        keepFailure(app, sentence);
    }
}

std::string FailureList(const AppState& state) {
    if (state.Failures.empty()) {
        return "Nothing has failed since Quillbox started.";
    }
    std::string list = "The last failures since Quillbox started:\n";
    for (const AppState::Failure& failure : state.Failures) {
        list += "\n" + failure.time + "  " + failure.sentence;
    }
    return list;
}

void ConnectStatusLineHandlers(App& app) {
    app.Form1.lblMessage.onClick = [&app] {
        app.services.messages.inform("Quillbox", FailureList(app.state));
    };
}

}  // namespace qbx
