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
}

void StatusLine::showSizeWarning(const std::string& warning) {
    text_ = warning;
    shows_ = Shows::SizeWarning;
}

void StatusLine::showFailure(const std::string& sentence, const platform::Date& now) {
    keep(sentence, now);
    text_ = " " + sentence;
    shows_ = Shows::Failure;
}

void StatusLine::showRepeatedFailure(const std::string& sentence, const platform::Date& now) {
    if (shows_ != Shows::Failure) {
        showFailure(sentence, now);
    } else if (failures_.back().sentence != sentence) {
        keep(sentence, now);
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
    if (failures_.size() > kFailuresKept) {
        failures_.pop_front();
    }
}

}  // namespace qbx
