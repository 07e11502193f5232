# fish completion for rv860ze-tool: commands, options, cuelist numbers and the
# file names each argument takes, filtered by extension.

set -l commands info dump build scenebank plot play device recover capture fixture sheet

# Files ending in one of the given extensions, and folders to go into.
function __rv860ze_tool_files
    set -l token (commandline -ct)
    for ext in $argv
        __fish_complete_suffix $token .$ext
    end
end

complete -c rv860ze-tool -f
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -l help -d 'Print the help'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a info -d 'A short summary of a show'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a dump -d 'Print a show as JSON'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a build -d 'Make a settings file from JSON'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a scenebank -d 'Record a cuelist as SceneBank'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a plot -d "Draw a cuelist's timeline"
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a play -d 'Play a cuelist to OLA'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a device -d 'A controller on USB'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a recover -d "The unsaved show of a journal"
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a capture -d 'An OLA frame as a step'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a fixture -d 'A fixture definition and its modes'
complete -c rv860ze-tool -n "not __fish_seen_subcommand_from $commands" -a sheet -d 'Print the cue sheet as PDF'

complete -c rv860ze-tool -n "__fish_seen_subcommand_from $commands" -l help -d 'Print the help'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from info dump scenebank plot play capture sheet" -a '(__rv860ze_tool_files rvz json)'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from fixture" -a '(__rv860ze_tool_files json)'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from fixture" -l mode -x -d 'Mode to print'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from sheet" -s o -r -a '(__rv860ze_tool_files pdf)' -d 'PDF file to write'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from sheet" -l paper -x -a 'a4 letter' -d 'Paper size'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from build" -a '(__rv860ze_tool_files json)'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from build" -s o -r -a '(__rv860ze_tool_files rvz)' -d 'Settings file to write'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from scenebank plot play capture" -l cuelist -x -a '(seq 1 30)' -d 'Cuelist, 1 to 30'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from scenebank" -s o -r -F -d 'SceneBank file to write'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from plot" -l channels -x -d 'Channels, like 1-4,12'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from plot" -l size -x -d 'WIDTHxHEIGHT in pixels'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from plot" -s o -r -a '(__rv860ze_tool_files svg png)' -d 'Picture to write'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from play" -l from -x -a '(seq 1 100)' -d 'Step to start at'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from play" -l universe -x -d 'OLA universe'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from play" -l loop -d 'Start again after the last step'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from device; and not __fish_seen_subcommand_from info import export" -a 'info import export'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from import" -s o -r -a '(__rv860ze_tool_files rvz)' -d 'Settings file to write'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from export" -a '(__rv860ze_tool_files rvz json)'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from recover" -a '(__rv860ze_tool_files journal)'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from recover" -s o -r -a '(__rv860ze_tool_files json rvz)' -d 'Show to write'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from capture" -l universe -x -d 'OLA universe'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from capture" -l step -x -a '(seq 1 100)' -d 'Step, 1 to 100'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from capture" -l fade -x -a 'STOP OFF' -d 'Crossfade in ms'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from capture" -l duration -x -a 'STOP OFF' -d 'Duration in ms'
complete -c rv860ze-tool -n "__fish_seen_subcommand_from capture" -l wait -x -d 'Seconds to wait for a frame'
