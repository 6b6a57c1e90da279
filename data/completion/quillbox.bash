# bash completion for quillbox: the options that "quillbox --help" lists, and after
# --next= and --print= the signature numbers that "quillbox --list" lists. Both come from
# the program being completed, so they follow its version and its data folder.

_quillbox() {
    local program=${COMP_WORDS[0]}
    # The word being completed, whole: bash's own words break at "=".
    local line=${COMP_LINE:0:COMP_POINT}
    local word=${line##*[[:space:]]}
    COMPREPLY=()
    case $word in
        --data-folder=*)
            local folder=${word#*=}
            if [[ $COMP_WORDBREAKS == *=* ]]; then
                COMPREPLY=($(compgen -d -- "$folder"))
            else
                COMPREPLY=($(compgen -P "--data-folder=" -d -- "$folder"))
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
            # The first word of each option line; "--next[=N]" stands for both "--next" and
            # "--next=", and an option that takes a value keeps its "=".
            options=$("$program" --help 2>/dev/null |
                sed -n 's/^ *\(-[a-zA-Z], \)\{0,1\}\(--[a-z][a-z-]*\)\(\[\{0,1\}=\)\{0,1\}.*/\2 \3/p' |
                awk '$2 == "[=" { print $1; print $1 "=" } $2 == "=" { print $1 "=" } $2 == "" { print $1 }' |
                sort -u)
            COMPREPLY=($(compgen -W "$options" -- "$word"))
            # An option that takes a number goes on with it, without a blank.
            if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
                compopt -o nospace 2>/dev/null
            fi
            ;;
    esac
}
complete -F _quillbox quillbox
