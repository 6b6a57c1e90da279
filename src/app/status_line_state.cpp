/*
 * Decides which sentence the status line holds and keeps a bounded list of failures, without
 * touching a window. The text, its kind and the switch-failure flag change together, and
 * showSwitch reads what the previous call left in them to choose between replacing, keeping and
 * clearing the line.
 */
#include "app/status_line_state.h"

#include <cstdio>

namespace qbx {

namespace {

constexpr size_t kFailuresKept = 10;

std::string timeOfDay(const platform::Date& now) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return text;
}

}  // namespace

void StatusLine::showMessage(const std::string& message) {
    text_ = message;
    shows_ = Shows::Message;
    showsSwitchFailure_ = false;
}

void StatusLine::showSizeWarning(const std::string& warning) {
    text_ = warning;
    shows_ = Shows::SizeWarning;
    showsSwitchFailure_ = false;
}

void StatusLine::showFailure(const std::string& sentence, const platform::Date& now) {
    keep(sentence, now);
    text_ = " " + sentence;
    shows_ = Shows::Failure;
    showsSwitchFailure_ = false;
}

void StatusLine::showSwitch(const SwitchReport& report, const platform::Date& now) {
    // A switch that was not made outranks a rotation warning.
    const std::string& failure = report.failure.empty() ? report.rotationWarning : report.failure;
    if (!failure.empty()) {
        // Switching on its own repeats one failure every few seconds: it is kept once.
        const bool repeated = showsSwitchFailure_ && text_ == " " + failure;
        if (!report.automatic || !repeated) {
            keep(failure, now);
        }
        text_ = " " + failure;
        shows_ = Shows::Failure;
        showsSwitchFailure_ = true;
        // A rotation warning goes on to the size check, because the signature was written: an
        // automatic switch then leaves the warning on the line, while the user's own switch
        // replaces it with any size warning.
        if (!report.failure.empty()) {
            return;
        }
    } else if (showsSwitchFailure_) {
        showMessage("");
    }
    if (!report.sizeWarning.empty()) {
        if (!report.automatic || shows_ != Shows::Failure) {
            showSizeWarning(report.sizeWarning);
        }
    } else if (shows_ == Shows::SizeWarning) {
        showMessage("");
    }
}

std::string StatusLine::failureList() const {
    if (failures_.empty()) {
        return "Nothing has failed since Quillbox started.";
    }
    std::string list = "The last failures since Quillbox started:\n";
    for (const Failure& failure : failures_) {
        list += "\n" + failure.time + "  " + failure.sentence;
    }
    return list;
}

void StatusLine::keep(const std::string& sentence, const platform::Date& now) {
    failures_.push_back({timeOfDay(now), sentence});
    // The eleventh failure pushes out the oldest, so the list runs from oldest to newest.
    if (failures_.size() > kFailuresKept) {
        failures_.pop_front();
    }
}

}  // namespace qbx
