#!/usr/bin/env bash
# Runs a command on the X display with openbox managing the windows, as the window
# system tests need. Openbox is ready once it has announced itself on the root window
# (_NET_SUPPORTING_WM_CHECK names its check window); clients made before that may stay
# unmanaged.
set -euo pipefail

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT

for _ in $(seq 1 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        break
    fi
    sleep 0.05
done
"$@"
