#!/usr/bin/env bash
# Builds the Debian package of the build with cpack and checks it as Debian would: its
# control fields, that every file lies under /usr, lintian without errors, and that it
# installs into a scratch root and removes from it without leaving a file behind.
# Usage: package_check.sh BUILD_FOLDER
set -uo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAILED: cpack -G DEB" >&2
    exit 1
fi
package=$(find "$work/out" -maxdepth 1 -name 'quillbox_*.deb')
[ -f "$package" ] || { echo "FAILED: cpack made no quillbox_*.deb" >&2; exit 1; }

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = quillbox ] || fail "the package is named '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "the package is for '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "the package names no maintainer"
# The dependencies come from the libraries the window program links.
depends=$(field Depends)
for library in libc6 libqt6widgets6 libqt6core6; do
    [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done

# What makes the package work fully, and what it works with.
[ "$(field Recommends)" = "xdg-utils, bash-completion" ] ||
    fail "the package recommends '$(field Recommends)'"
[ "$(field Suggests)" = "mutt | tin | slrn | pan, fortune-mod" ] ||
    fail "the package suggests '$(field Suggests)'"

dpkg-deb -c "$package" | awk '{ print $6 }' >"$work/files"
if grep -v '^\./usr/\|^\./$\|^\./usr$' "$work/files" >&2; then
    fail "the package holds files outside /usr"
fi
for file in usr/bin/quillbox usr/bin/quillbox-window \
    usr/share/applications/org.quillbox.Quillbox.desktop \
    usr/share/metainfo/org.quillbox.Quillbox.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.quillbox.Quillbox.svg \
    usr/share/icons/hicolor/256x256/apps/org.quillbox.Quillbox.png \
    usr/share/bash-completion/completions/quillbox usr/share/zsh/vendor-completions/_quillbox \
    usr/share/man/man1/quillbox.1.gz usr/share/doc/quillbox/copyright \
    usr/share/doc/quillbox/changelog.gz usr/share/doc/quillbox/README.txt \
    usr/share/lintian/overrides/quillbox; do
    grep -qx "\./$file" "$work/files" || fail "the package does not hold /$file"
done

lintian --fail-on error "$package" >"$work/lintian.log" 2>&1
status=$?
if [ "$status" -ne 0 ] || grep '^E: ' "$work/lintian.log" >&2; then
    cat "$work/lintian.log" >&2
    fail "lintian reports errors"
fi

# A root of its own with an empty package database: dpkg installs the package there and
# removes it again, and nothing but dpkg's own records is left.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
dpkg_here=("${as_root[@]}" dpkg --root="$root" --force-not-root --force-depends
    --force-script-chrootless --log=/dev/null)
if ! "${dpkg_here[@]}" -i "$package" >"$work/dpkg.log" 2>&1; then
    cat "$work/dpkg.log" >&2
    fail "dpkg could not install the package"
fi
[ -x "$root/usr/bin/quillbox" ] || fail "the installed package has no /usr/bin/quillbox"
if ! "${dpkg_here[@]}" --purge quillbox >"$work/dpkg.log" 2>&1; then
    cat "$work/dpkg.log" >&2
    fail "dpkg could not remove the package"
fi
left=$(find "$root" -not -type d -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || fail "removing the package left: $left"
left=$(find "$root/usr" -type d 2>/dev/null)
[ -z "$left" ] || fail "removing the package left folders: $left"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the package failed" >&2
    exit 1
fi
echo "The package $(basename "$package") is complete and lintian finds no error in it."
