# bash completion for quillbox: the options that "quillbox --help" lists, after --next=
# and --print= the signature numbers that "quillbox --list" lists, and after
# --data-folder= the folders. The options and numbers come from the program being
# completed, so they follow its version and its data folder.

_quillbox() {
    local program=${COMP_WORDS[0]}
    # The word being completed, whole: bash's own words break at "=".
    local line=${COMP_LINE:0:COMP_POINT}
    local word=${line##*[[:space:]]}
    COMPREPLY=()
    case $word in
        --data-folder=*)
            local folder=${word#*=}
            # One folder a line, so that a name with a blank stays whole. No blank after
            # a folder: the user may go on into it.
            local IFS=$'\n'
            compopt -o nospace 2>/dev/null
            if [[ $COMP_WORDBREAKS == *=* ]]; then
                # The word is the folder alone: readline quotes it and marks folders
                # with their "/".
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -d -- "$folder"))
            else
                # The option's name goes with each folder, which is quoted and marked here;
                # a leading "~" stays bare, so that the shell still expands it.
                local found tilde
                for found in $(compgen -d -- "$folder"); do
                    tilde=
                    if [[ $found == "~"?* ]]; then
                        tilde="~" found=${found:1}
                    fi
                    COMPREPLY+=("--data-folder=$tilde$(printf %q "$found")/")
                done
            fi
            ;;
        --match=*) ;;
        --*=*)
            local option=${word%%=*} number=${word#*=}
            local numbers
            numbers=$("$program" --list 2>/dev/null | awk '{ print $1 }')
            if [[ $COMP_WORDBREAKS == *=* ]]; then
                COMPREPLY=($(compgen -W "$numbers" -- "$number"))
            else
                COMPREPLY=($(compgen -P "$option=" -W "$numbers" -- "$number"))
            fi
            ;;
        -* | "")
            local options
            # The names of each option line, "  -h, --help" or "      --next[=N]" (the
            # lines that go on with an option's text are indented further): "--next[=N]"
            # stands for both "--next" and "--next=", and an option that takes a value
            # keeps its "=".
            options=$("$program" --help 2>/dev/null |
                awk '/^(  -[a-zA-Z], |      )--[a-z]/ {
                        long = $1
                        if (long ~ /,$/) { print substr(long, 1, length(long) - 1); long = $2 }
                        if (long ~ /\[=/) { sub(/\[=.*/, "", long); print long; print long "=" }
                        else if (long ~ /=/) { sub(/=.*/, "=", long); print long }
                        else print long
                    }' |
                sort -u)
            COMPREPLY=($(compgen -W "$options" -- "$word"))
            # An option that takes a value goes on with it, without a blank.
            if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
                compopt -o nospace 2>/dev/null
            fi
            ;;
    esac
}
complete -F _quillbox quillbox
