/*
 * Counts ticks towards a delay passed in anew each time, so a shortened delay can fall due at
 * once.
 */
#include "signatures/automatic_switcher.h"

namespace qbx::signatures {

bool AutomaticSwitcher::tick(int delaySeconds) {
    ++secondsElapsed_;
    if (secondsElapsed_ < delaySeconds) {
        return false;
    }
    secondsElapsed_ = 0;
    return true;
}

}  // namespace qbx::signatures
