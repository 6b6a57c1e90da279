#pragma once

// Stops the run at a broken property, so that libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace qbx::fuzz {

inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace qbx::fuzz
