#pragma once

// What an operation of the signature layer came to, in one shape for every operation: its
// value, or a failure said in one sentence that names the file and the reason, for the
// status line or standard error. A value may carry a warning of its own where the work was
// done but something beside it was not (a rotation that could not be kept, the other block
// file left unwritten); a failure means the work itself was not done.

#include <optional>
#include <string>
#include <utility>

namespace qbx::signatures {

// Why an operation was not done: one sentence.
struct Failure {
    std::string sentence;
};

// The value of an operation that gives nothing but its success.
struct Done {};

template <class T = Done>
class Expected {
public:
    Expected() : value_(T{}) {}
    Expected(T value) : value_(std::move(value)) {}  // NOLINT: a value converts as it is
    Expected(Failure failure)
        : failure_(std::move(failure.sentence)) {}  // NOLINT: so does a failure

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The failure's sentence; empty when the operation was done.
    const std::string& failure() const { return failure_; }

    // The value; only when ok().
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }

private:
    std::optional<T> value_;
    std::string failure_;
};

using Outcome = Expected<Done>;

}  // namespace qbx::signatures
