#pragma once

// While the front end copies the model into its widgets, the widgets react with signals and
// events of their own; those are not the user's and must not flow back into the model.

namespace qbx::qt {

class EchoGuard {
public:
    class Scope {
    public:
        explicit Scope(EchoGuard& guard) : guard_(guard) { ++guard_.depth_; }
        ~Scope() { --guard_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EchoGuard& guard_;
    };

    // A model-to-widget update is under way.
    bool active() const { return depth_ > 0; }

private:
    int depth_ = 0;
};

}  // namespace qbx::qt
