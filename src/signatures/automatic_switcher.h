#pragma once

// Automatic switching's own state: the seconds counted towards the next switch, whether
// switching waits to resume, and the record the last switch drew. Whether switching is on
// and its delay are settings, and the clock that ticks once a second is the caller's.

namespace qbx::signatures {

class AutomaticSwitcher {
public:
    // One second has passed while switching is on. True when a switch is due; the count
    // then starts again. Turning switching off and on keeps the count.
    bool tick(int delaySeconds);

    // Seconds until the next switch.
    int secondsLeft(int delaySeconds) const { return delaySeconds - secondsElapsed_; }

    // Switching stops while the user edits a signature, or stays in a program that could
    // not leave, and starts again at the next chance.
    void pause() { paused_ = true; }
    bool paused() const { return paused_; }
    // Switching is on again, by the user or after a pause.
    void resume() { paused_ = false; }

    // A switch drew and wrote record n.
    void drew(int record) { lastDrawn_ = record; }
    // The record the last switch wrote; 0 before the first.
    int lastDrawn() const { return lastDrawn_; }

private:
    int secondsElapsed_ = 0;
    bool paused_ = false;
    int lastDrawn_ = 0;
};

}  // namespace qbx::signatures
