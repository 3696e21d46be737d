#!/usr/bin/env bash
# The bash completions of tambri and tambri-img, driven as bash drives them: each row of the
# table below is a command line with the cursor at its end, and the words that must be offered.
# The options offered are also compared with each program's --help, so that a new option
# cannot be left out of the completion.
#
#   tests/packaging/completion-test.sh COMPLETION_DIR BIN_DIR
set -uo pipefail
completion_dir=$(realpath "$1")
bin_dir=$(realpath "$2")
bash_completion=/usr/share/bash-completion/bash_completion
[ -f "$bash_completion" ] || { echo "completion-test: $bash_completion is missing (package bash-completion)" >&2; exit 2; }

# bash-completion expects an interactive shell's settings.
shopt -s extglob progcomp
# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=/dev/null
source "$completion_dir/tambri"
# shellcheck source=/dev/null
source "$completion_dir/tambri-img"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
mkdir pictures
touch HOUSE.IMG tree.img drawing.png SHOT.PNG notes.txt

failures=0

# The words offered for LINE (the cursor at its end), sorted, on one line.
offered() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    local function
    function=$(complete -p "${COMP_WORDS[0]}" | sed -E 's/.*-F ([^ ]+).*/\1/')
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | grep . | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {  # line, the words expected (sorted, space-separated)
    local got
    got=$(offered "$1")
    if [ "$got" != "$2" ]; then
        echo "completion-test: '$1' offers [$got], expected [$2]" >&2
        failures=$((failures + 1))
    fi
}

# The options a text names, sorted, on one line.
options_in() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u | tr '\n' ' ' | sed 's/ $//'; }

# tambri: every option of --help at the first word, values, folders and files.
expect 'tambri --' "$("$bin_dir/tambri" --help | options_in)"
expect 'tambri --scale ' '1 2 3 4 5 6 7 8'
expect 'tambri --scale=' '1 2 3 4 5 6 7 8'
expect 'tambri --volume 1' '10 100'
expect 'tambri --folder ' 'pictures'
expect 'tambri --png ' 'SHOT.PNG drawing.png pictures'
expect 'tambri --keys ' 'HOUSE.IMG SHOT.PNG drawing.png notes.txt pictures tree.img'
# Once a kind of run is chosen, only its options, and none twice or both ways to a folder.
expect 'tambri --headless --' '--folder --keys --pixels --png --screen --trace'
expect 'tambri --keys k --' '--folder --headless --pixels --png --screen --trace'
expect 'tambri --mute --' '--desktop --folder --fullscreen --scale --square-pixels --volume'
expect 'tambri --desktop --scale=3 --' '--fullscreen --mute --square-pixels --volume'
expect 'tambri --folder pictures --' '--fullscreen --headless --keys --mute --pixels --png --scale --screen --square-pixels --trace --volume'
expect 'tambri --help ' ''

# tambri-img: the commands, then each command's options and files in their places.
expect 'tambri-img ' '--help --version check from-png show to-png'
expect 'tambri-img t' 'to-png'
for command in to-png from-png show check; do
    expect "tambri-img $command --" "$({ echo --help; "$bin_dir/tambri-img" "$command" --help; } | options_in)"
done
expect 'tambri-img to-png ' 'HOUSE.IMG pictures tree.img'
expect 'tambri-img to-png HOUSE.IMG ' 'SHOT.PNG drawing.png pictures'
expect 'tambri-img to-png --palette 1 --scale=4 HOUSE.IMG ' 'SHOT.PNG drawing.png pictures'
expect 'tambri-img from-png ' 'SHOT.PNG drawing.png pictures'
expect 'tambri-img from-png drawing.png --nearest ' 'HOUSE.IMG pictures tree.img'
expect 'tambri-img show ' 'HOUSE.IMG pictures tree.img'
expect 'tambri-img check HOUSE.IMG ' ''
expect 'tambri-img to-png --palette ' '0 1'
expect 'tambri-img show --palette=' '0 1'
expect 'tambri-img show --background 1' '1 10 11 12 13 14 15'
expect 'tambri-img show --colour ' 'always auto never'
expect 'tambri-img --version ' ''

if [ "$failures" -gt 0 ]; then
    echo "completion-test: $failures problem(s)" >&2
    exit 1
fi
echo "completion-test: the completions of tambri and tambri-img offer what they should"
