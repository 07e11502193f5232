# bash completion for rv860ze-tool: commands, options, cuelist numbers and
# the file names each argument takes, filtered by extension.

# Adds the folders and the files ending in one of the given extensions that
# start with the word being completed.
_rv860ze_tool_files() {
    local IFS=$'\n' ext
    COMPREPLY+=($(compgen -d -- "$cur"))
    for ext in "$@"; do
        COMPREPLY+=($(compgen -f -X "!*.$ext" -- "$cur"))
    done
    compopt -o filenames 2>/dev/null
}

_rv860ze_tool() {
    local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD - 1]}"
    local command="${COMP_WORDS[1]}" sub="${COMP_WORDS[2]}"
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        COMPREPLY=($(compgen -W "info dump build scenebank plot play device recover capture fixture sheet --help --version" \
            -- "$cur"))
        return
    fi
    case "$prev" in
    --cuelist)
        COMPREPLY=($(compgen -W "$(seq 1 30)" -- "$cur"))
        return ;;
    --from | --step)
        COMPREPLY=($(compgen -W "$(seq 1 100)" -- "$cur"))
        return ;;
    --fade | --duration)
        COMPREPLY=($(compgen -W "STOP OFF" -- "$cur"))
        return ;;
    --channels | --size | --universe | --wait)
        return ;;
    --paper)
        COMPREPLY=($(compgen -W "a4 letter" -- "$cur"))
        return ;;
    --mode)
        return ;;
    -o)
        case "$command" in
        build | device) _rv860ze_tool_files rvz RVZ ;;
        recover) _rv860ze_tool_files json rvz JSON RVZ ;;
        plot) _rv860ze_tool_files svg png SVG PNG ;;
        sheet) _rv860ze_tool_files pdf PDF ;;
        *)
            local IFS=$'\n'
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null ;;
        esac
        return ;;
    esac
    local options=""
    case "$command" in
    build) options="-o" ;;
    scenebank) options="--cuelist -o" ;;
    plot) options="--cuelist --channels --size -o" ;;
    play) options="--cuelist --from --universe --loop" ;;
    recover) options="-o" ;;
    capture) options="--universe --cuelist --step --fade --duration --wait" ;;
    fixture) options="--mode" ;;
    sheet) options="-o --paper" ;;
    device)
        if [ "$COMP_CWORD" -eq 2 ]; then
            COMPREPLY=($(compgen -W "info import export" -- "$cur"))
            return
        fi
        case "$sub" in
        import) options="-o" ;;
        export) [ "$COMP_CWORD" -eq 3 ] && _rv860ze_tool_files rvz json RVZ JSON ;;
        esac
        [ -n "$options" ] && COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return ;;
    esac
    if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
    elif [ "$command" = build ] || [ "$command" = fixture ]; then
        _rv860ze_tool_files json JSON
    elif [ "$command" = recover ]; then
        _rv860ze_tool_files journal
    else
        _rv860ze_tool_files rvz json RVZ JSON
    fi
}
complete -F _rv860ze_tool rv860ze-tool
