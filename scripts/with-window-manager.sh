#!/usr/bin/env bash
# Runs a command on the X display with openbox managing the windows, as the window
# system tests need; the window manager is ready once the root window lists clients.
set -euo pipefail

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT

for _ in $(seq 1 100); do
    if xprop -root _NET_CLIENT_LIST >/dev/null 2>&1 &&
        ! xprop -root _NET_CLIENT_LIST | grep -q "not found"; then
        break
    fi
    sleep 0.1
done
"$@"
