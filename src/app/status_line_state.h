#pragma once

// What the status line shows and the failures of this run, apart from the label that
// shows them: whether the line holds a failure or a word on the signature's size is known
// here, never read back out of the label's text.

#include <deque>
#include <string>

#include "platform/services.h"

namespace qbx {

// What one switch came to, as the status line tells it.
struct SwitchReport {
    bool automatic = false;       // switching on its own, not the user
    std::string failure;          // the switch was not made
    std::string rotationWarning;  // made, but the rotation could not be kept
    std::string sizeWarning;      // made, of a size that many newsreaders refuse
};

class StatusLine {
public:
    enum class Shows {
        Message,      // the outcome of an action, or nothing
        SizeWarning,  // the word on the size of the signature a switch wrote
        Failure,      // a failure the signature layer reported
    };

    struct Failure {
        std::string time;  // hh:mm:ss
        std::string sentence;
    };

    // The outcome of an action the user took; it replaces whatever the line showed.
    void showMessage(const std::string& message);

    // The size warning of a signature just written.
    void showSizeWarning(const std::string& warning);

    // A failure, said with a blank before it and kept in the list of the last ten.
    void showFailure(const std::string& sentence, const platform::Date& now);

    // What a switch came to. The line shows the latest failure, and a switch that works
    // again takes a switch's failure off it; a switch's size warning leaves a failure of
    // something else in place when switching runs on its own, and the user's own switch
    // shows it over anything. Switching on its own keeps a failure in the list once while
    // the line shows it, so that one cause does not push the others out.
    void showSwitch(const SwitchReport& report, const platform::Date& now);

    const std::string& text() const { return text_; }
    Shows shows() const { return shows_; }
    const std::deque<Failure>& failures() const { return failures_; }

    // The list a click on the line shows.
    std::string failureList() const;

private:
    void keep(const std::string& sentence, const platform::Date& now);

    std::string text_;
    Shows shows_ = Shows::Message;
    // The failure shown came from a switch, so that the next switch that works clears it.
    bool showsSwitchFailure_ = false;
    std::deque<Failure> failures_;
};

}  // namespace qbx
