#pragma once

// What an operation of the signature layer came to: done, or a failure said in one
// sentence that names the file and the reason, for the status line or standard error.

#include <string>

namespace qbx::signatures {

struct Outcome {
    bool ok = true;
    std::string message;  // the failure's sentence; empty when done

    static Outcome Done() { return {}; }
    static Outcome Failed(std::string sentence) { return {false, std::move(sentence)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace qbx::signatures
