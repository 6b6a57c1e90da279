#!/usr/bin/env bash
# Installs what is missing, builds Quillbox and starts it. Its files (configuration,
# database, header and footer) lie beside the executable in build/, unless QUILLBOX_HOME
# names another folder.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLBOX_TESTS=OFF >/dev/null
cmake --build build --target quillbox quillbox_window quillbox_docs -j"$(nproc)"

if [ -z "${DISPLAY:-}" ]; then
    echo "Quillbox needs an X11 display to open its window, and none is set (DISPLAY is empty)." >&2
    exit 1
fi
exec build/quillbox
