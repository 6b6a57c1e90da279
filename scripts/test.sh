#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and warnings as errors, and runs every test tier: the logic
# (core), the Qt front end offscreen (gui), the window system under Xvfb and openbox (x11)
# and a short run of every fuzzer on its seed corpus (fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export CC=clang CXX=clang++
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQUILLBOX_SANITIZE=ON -DQUILLBOX_WERROR=ON \
    -DQUILLBOX_TESTS=ON -DQUILLBOX_FUZZ=ON >/dev/null
cmake --build build-test -j"$(nproc)"

cd build-test
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    ../scripts/with-window-manager.sh ctest --output-on-failure -j"$(nproc)"
