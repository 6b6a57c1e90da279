#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user or a package would, and checks
# the installed tree: the executables, the documentation where the help commands look,
# the menu entry, the icons and the manual page, and that the installed program keeps
# its files in the user's data folder.
# Usage: install_check.sh BUILD_FOLDER
set -uo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install"
    exit 1
fi

for file in \
    bin/quillbox bin/quillbox-window \
    share/applications/quillbox.desktop \
    share/icons/hicolor/scalable/apps/quillbox.svg \
    share/icons/hicolor/48x48/apps/quillbox.png \
    share/man/man1/quillbox.1 \
    share/doc/quillbox/README.txt share/doc/quillbox/Revision_History.txt \
    share/doc/quillbox/Changes_and_Known_Bugs.txt share/doc/quillbox/Contributors.txt \
    share/doc/quillbox/License.txt share/doc/quillbox/About_The_Author.txt \
    share/doc/quillbox/README.TXT share/doc/quillbox/REVISION.TXT \
    share/doc/quillbox/CHANGES.TXT share/doc/quillbox/CONTRIB.TXT \
    share/doc/quillbox/LICENSE.TXT share/doc/quillbox/ABOUT.TXT; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for program in quillbox quillbox-window; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
documents=$(find "$prefix/share/doc/quillbox" -mindepth 1 | wc -l)
[ "$documents" -eq 12 ] || fail "share/doc/quillbox holds $documents files, not 12"

# The PNG is 48x48: its IHDR chunk holds the width and height as 32-bit numbers.
size=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/48x48/apps/quillbox.png" | tr -d ' \n')
[ "$size" = "0000003000000030" ] || fail "the PNG icon is not 48x48 ($size)"

desktop=$prefix/share/applications/quillbox.desktop
if ! desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || [ -s "$work/validate.log" ]; then
    cat "$work/validate.log" >&2
    fail "desktop-file-validate"
fi
for key in Name GenericName Comment Categories Exec Icon; do
    grep -q "^$key=." "$desktop" || fail "the menu entry has no $key"
done
grep -qx "Terminal=false" "$desktop" || fail "the menu entry does not say Terminal=false"
grep -qx "Exec=quillbox" "$desktop" || fail "the menu entry does not run quillbox"
grep -qx "Icon=quillbox" "$desktop" || fail "the menu entry does not name the icon"

page=$prefix/share/man/man1/quillbox.1
if ! MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/man.log" ||
    [ -s "$work/man.log" ]; then
    cat "$work/man.log" >&2
    fail "man --warnings printed warnings"
fi
for word in "--next" "--print" "--list" "QUILLBOX_HOME" "XDG_DATA_HOME" "quillbox.INI" \
    "qbx.dat" "header.dat" "sigfile.txt" "SignatureLineEnds=CRLF" "RandomizerDelay=" \
    "share/doc/quillbox"; do
    grep -qF -- "$word" "$work/page.txt" || fail "the manual page does not mention $word"
done
grep -q "@" "$page" && fail "the manual page holds a placeholder that was not filled in"

# Run as whoever runs the tests (root included, who may write to the bin folder), the
# installed program reads its files from the user's data folder.
mkdir -p "$work/home"
out=$(env -u QUILLBOX_HOME HOME="$work/home" XDG_DATA_HOME="$work/data" \
    "$prefix/bin/quillbox" --list 2>&1)
expected="The signature database $work/data/quillbox/qbx.dat could not be read"
case "$out" in
    *"$expected"*) ;;
    *) fail "the installed program does not use the user's data folder: $out" ;;
esac
[ -z "$(ls -A "$prefix/bin" | grep -v '^quillbox\(-window\)\?$')" ] ||
    fail "the installed program left files in its bin folder"
version=$("$prefix/bin/quillbox" --version) || fail "the installed quillbox does not run"
case "$version" in
    "quillbox "*) ;;
    *) fail "quillbox --version printed '$version'" ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the installed tree failed" >&2
    exit 1
fi
echo "The installed tree is complete."
