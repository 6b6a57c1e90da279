#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a user or a package would, and checks
# the installed tree: the executables, the documentation where the help commands look,
# the menu entry, the metainfo, the icons, the manual pages and the shell completions,
# and that the installed program keeps its files in the user's data folder.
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

id=org.quillbox.Quillbox
icon_sizes="16 22 24 32 48 64 128 256"
for file in \
    bin/quillbox bin/quillbox-window \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    $(for size in $icon_sizes; do echo "share/icons/hicolor/${size}x$size/apps/$id.png"; done) \
    share/bash-completion/completions/quillbox share/zsh/site-functions/_quillbox \
    share/man/man1/quillbox.1.gz share/man/man1/quillbox-window.1.gz \
    share/doc/quillbox/README.txt share/doc/quillbox/Revision_History.txt \
    share/doc/quillbox/Changes_and_Known_Bugs.txt share/doc/quillbox/Contributors.txt \
    share/doc/quillbox/License.txt share/doc/quillbox/About_The_Author.txt \
    share/doc/quillbox/README.TXT share/doc/quillbox/REVISION.TXT \
    share/doc/quillbox/CHANGES.TXT share/doc/quillbox/CONTRIB.TXT \
    share/doc/quillbox/LICENSE.TXT share/doc/quillbox/ABOUT.TXT \
    share/doc/quillbox/copyright share/doc/quillbox/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for program in quillbox quillbox-window; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
documents=$(find "$prefix/share/doc/quillbox" -mindepth 1 | wc -l)
[ "$documents" -eq 14 ] || fail "share/doc/quillbox holds $documents files, not 14"

# Each PNG is as large as its folder says: its IHDR chunk holds the width and height as
# 32-bit numbers.
for size in $icon_sizes; do
    expected=$(printf '%08x%08x' "$size" "$size")
    actual=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" |
        tr -d ' \n')
    [ "$actual" = "$expected" ] || fail "the ${size}x$size icon is $actual"
done

desktop=$prefix/share/applications/$id.desktop
if ! desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || [ -s "$work/validate.log" ]; then
    cat "$work/validate.log" >&2
    fail "desktop-file-validate"
fi
for key in Name GenericName Comment Categories Exec Icon; do
    grep -q "^$key=." "$desktop" || fail "the menu entry has no $key"
done
grep -qx "Terminal=false" "$desktop" || fail "the menu entry does not say Terminal=false"
grep -qx "Exec=quillbox" "$desktop" || fail "the menu entry does not run quillbox"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry does not name the icon"
# The window program sets this class itself (src/qt/desktop_identity.cpp).
grep -qx "StartupWMClass=Quillbox" "$desktop" || fail "the menu entry names no window class"

# Only pedantic notes (P:) are allowed.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate"
if grep -E '^[EWI]: ' "$work/appstream.log" >&2; then
    fail "appstreamcli validate reports more than pedantic notes"
fi
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the menu entry"
for program in quillbox quillbox-window; do
    grep -qF "<binary>$program</binary>" "$metainfo" || fail "the metainfo does not provide $program"
done
grep -q "@" "$metainfo" && fail "the metainfo holds a placeholder that was not filled in"

page=$prefix/share/man/man1/quillbox.1.gz
if ! MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/man.log" ||
    [ -s "$work/man.log" ]; then
    cat "$work/man.log" >&2
    fail "man --warnings printed warnings"
fi
for word in "--next" "--print" "--list" "QUILLBOX_HOME" "XDG_DATA_HOME" "quillbox.INI" \
    "qbx.dat" "header.dat" "sigfile.txt" "SignatureLineEnds=CRLF" "RandomizerDelay=" \
    "share/doc/quillbox" "fortune(6)" "mutt(1)" "tin(1)" "slrn(1)"; do
    grep -qF -- "$word" "$work/page.txt" || fail "the manual page does not mention $word"
done
zgrep -q "@" "$page" && fail "the manual page holds a placeholder that was not filled in"
# man finds the page that a ".so" line names from the top of the manual's tree.
(cd "$prefix/share/man" && MANWIDTH=80 man -l man1/quillbox-window.1.gz 2>/dev/null) |
    cmp -s - "$work/page.txt" || fail "quillbox-window's manual page is not quillbox's"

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

# The completions: bash's from the program's own --help and --list, run here as a shell
# runs them on a Tab; a stand-in lists the signatures, so that no database is needed.
options=$("$prefix/bin/quillbox" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
cat >"$work/quillbox" <<'STAND_IN'
#!/bin/sh
case $1 in
    --list) printf ' 1  2x10  First\n 2  3x40  Second\n12  1x5  Twelfth\n' ;;
    *) exec "$REAL_QUILLBOX" "$@" ;;
esac
STAND_IN
chmod +x "$work/quillbox"
# The words bash offers for the line typed so far; what the completion tells readline
# with compopt (Tab completion is not running) goes to compopt.log. WORDBREAKS, when set,
# stands for bash's COMP_WORDBREAKS.
complete_words() {
    REAL_QUILLBOX=$prefix/bin/quillbox COMPOPT_LOG=$work/compopt.log bash -c '
        compopt() { echo "$@" >>"$COMPOPT_LOG"; }
        [ -z "${WORDBREAKS-}" ] || COMP_WORDBREAKS=$WORDBREAKS
        source "$1"
        COMP_LINE=$2 COMP_POINT=${#2}
        read -ra COMP_WORDS <<<"$2"
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _quillbox
        printf "%s\n" "${COMPREPLY[@]}"' _ \
        "$prefix/share/bash-completion/completions/quillbox" "$1"
}
check_completion() {  # line typed, the words offered
    local offered
    offered=$(complete_words "$1" | sort | tr '\n' ' ')
    [ "$offered" = "$2" ] || fail "bash completes '$1' with '$offered', not '$2'"
}
check_completion "$work/quillbox --ne" "--next --next= "
check_completion "$work/quillbox --next=1" "1 12 "
check_completion "$work/quillbox --print=" "1 12 2 "
all=$(complete_words "$work/quillbox --" | tr -d '=' | sort -u)
[ "$all" = "$options" ] || fail "bash completes '--' with $all, not the options of --help"
short_options=$("$prefix/bin/quillbox" --help | sed -n 's/^  \(-[a-zA-Z]\), .*/\1/p' | sort)
[ -n "$short_options" ] || fail "quillbox --help names no short option"
offered=$(complete_words "$work/quillbox -" | grep -x -- '-[a-zA-Z]' | sort)
[ "$offered" = "$short_options" ] ||
    fail "bash completes '-' with the short options '$offered', not '$short_options'"

# After --data-folder= the folders, a name with a blank whole, and no blank after the one
# chosen, so that the next Tab goes into it; the same where "=" does not break words.
mkdir -p "$work/folders/aa/inner" "$work/folders/with space" "$work/folders/bb"
touch "$work/folders/a-file"
check_folders() {  # WORDBREAKS, the word typed, the words offered
    local offered
    rm -f "$work/compopt.log"
    offered=$(cd "$work/folders" && WORDBREAKS=$1 complete_words "$work/quillbox $2" |
        sort | tr '\n' '|')
    [ "$offered" = "$3" ] || fail "bash completes '$2' with '$offered', not '$3'"
    grep -q -- '-o nospace' "$work/compopt.log" 2>/dev/null ||
        fail "bash puts a blank after the folder that '$2' completes to"
}
check_folders "" "--data-folder=" "aa|bb|with space|"
check_folders "" "--data-folder=a" "aa|"
check_folders "" "--data-folder=aa/" "aa/inner|"
check_folders " " "--data-folder=" '--data-folder=aa/|--data-folder=bb/|--data-folder=with\ space/|'
check_folders " " "--data-folder=aa/" "--data-folder=aa/inner/|"
zsh_file=$prefix/share/zsh/site-functions/_quillbox
if command -v zsh >/dev/null; then
    zsh -n "$zsh_file" || fail "zsh cannot read $zsh_file"
fi
for option in $options; do
    grep -qF -- "'$option" "$zsh_file" || grep -qF -- "$option[" "$zsh_file" ||
        fail "the zsh completion does not offer $option"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the installed tree failed" >&2
    exit 1
fi
echo "The installed tree is complete."
