#pragma once

// What the status line shows and the failures of this run, apart from the label that
// shows them: whether the line holds a failure or a word on the signature's size is known
// here, never read back out of the label's text.

#include <deque>
#include <string>

#include "platform/services.h"

namespace qbx {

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

    // A failure found by switching on its own: while the line shows a failure already,
    // that failure's sentence stays, and a new sentence is only kept in the list, once.
    void showRepeatedFailure(const std::string& sentence, const platform::Date& now);

    const std::string& text() const { return text_; }
    Shows shows() const { return shows_; }
    const std::deque<Failure>& failures() const { return failures_; }

    // The list a click on the line shows.
    std::string failureList() const;

private:
    void keep(const std::string& sentence, const platform::Date& now);

    std::string text_;
    Shows shows_ = Shows::Message;
    std::deque<Failure> failures_;
};

}  // namespace qbx
