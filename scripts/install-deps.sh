#!/usr/bin/env bash
# Installs, with apt-get, whatever Quillbox needs to build, run, test, package and
# benchmark that this Debian machine does not have yet: the compilers and libraries, the
# display and window manager the tests run under, the tools that check the menu entry,
# metainfo, manual page, completions and Debian package, and fortune, the benchmarks'
# baseline. Runs apt-get as root, through sudo when needed.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    libxcb-ewmh-dev libxcb-icccm4-dev
    xvfb xauth openbox x11-utils xdotool
    fonts-dejavu-core fonts-liberation
    desktop-file-utils man-db appstream
    xdg-utils
    dpkg-dev file lintian fakeroot zsh
    fortune-mod
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=120 update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 \
    install -y -qq --no-install-recommends "${missing[@]}"
