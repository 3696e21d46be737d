#!/usr/bin/env bash
# Checks the manual pages against the programs: every option a program's --help names is in its
# page's SYNOPSIS and OPTIONS, and the page names no option the program does not have; for
# tambri-img, command by command, and each option's "(command, ...)" note names the commands
# whose --help lists it. Then lints both pages with mandoc, which must say nothing at all.
#
#   tools/check-manpages.sh [BIN_DIR [MAN_DIR]]
#
# BIN_DIR holds tambri and tambri-img (default: build); MAN_DIR holds tambri.1 and
# tambri-img.1, or the same compressed as .1.gz (default: man, the pages in the repository).
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=${1:-build}
man_dir=${2:-man}

for program in tambri tambri-img; do
  [ -x "$bin_dir/$program" ] || { echo "check-manpages: no program $bin_dir/$program (build it first)" >&2; exit 2; }
done
command -v mandoc >/dev/null || { echo "check-manpages: mandoc is missing (tools/install-deps.sh installs it)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pages, uncompressed, side by side: mandoc looks for a page that another one names with Xr
# in the current directory.
for page in tambri tambri-img; do
  if [ -f "$man_dir/$page.1" ]; then
    cp "$man_dir/$page.1" "$work/$page.1"
  elif [ -f "$man_dir/$page.1.gz" ]; then
    gzip -dc "$man_dir/$page.1.gz" >"$work/$page.1"
  else
    echo "check-manpages: no page $man_dir/$page.1 or $page.1.gz" >&2
    exit 2
  fi
done

failures=0
fail() {
  echo "check-manpages: $*" >&2
  failures=$((failures + 1))
}

# The options (--name) a text names, one a line, sorted.
options_in() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u || true; }

# A page as plain text, one paragraph a line (wide enough that nothing wraps).
rendered() { mandoc -Tascii -O width=1000 "$work/$1.1" | sed 's/.\x08//g'; }

# The lines of one section of a rendered page.
section() { awk -v name="$2" '/^[A-Z]/ { inside = ($0 == name); next } inside' <<<"$1"; }

# The options that head the entries of an OPTIONS section: the tag alone, without the text that
# may follow it on the same line.
option_tags() { grep -E '^     --' | sed -E 's/^ +//; s/  .*//' | options_in; }

# Says what one set has that the other lacks; fails if either has anything.
compare() {  # description, name of the first, first set, name of the second, second set
  local only_first only_second
  only_first=$(comm -23 <(printf '%s\n' "$3") <(printf '%s\n' "$5") | grep . | tr '\n' ' ' || true)
  only_second=$(comm -13 <(printf '%s\n' "$3") <(printf '%s\n' "$5") | grep . | tr '\n' ' ' || true)
  [ -n "$only_first" ] && fail "$1: $2 has ${only_first% }, which $4 has not"
  [ -n "$only_second" ] && fail "$1: $4 has ${only_second% }, which $2 has not"
  return 0
}

# tambri: one set of options.
page=$(rendered tambri)
help=$("$bin_dir/tambri" --help | options_in)
compare "tambri" "'tambri --help'" "$help" "the OPTIONS of tambri(1)" "$(section "$page" OPTIONS | option_tags)"
compare "tambri" "'tambri --help'" "$help" "the SYNOPSIS of tambri(1)" "$(section "$page" SYNOPSIS | options_in)"

# tambri-img: the commands, each command's options, and all of them together.
page=$(rendered tambri-img)
synopsis=$(section "$page" SYNOPSIS)
options=$(section "$page" OPTIONS)
help_commands=$("$bin_dir/tambri-img" --help | sed -nE 's/^ +tambri-img ([a-z][a-z-]*).*/\1/p' | sort -u)
page_commands=$(sed -nE 's/^ +tambri-img ([a-z][a-z-]*).*/\1/p' <<<"$synopsis" | sort -u)
compare "tambri-img commands" "'tambri-img --help'" "$help_commands" "the SYNOPSIS of tambri-img(1)" "$page_commands"

all_help=$("$bin_dir/tambri-img" --help | options_in)
for command in $help_commands; do
  command_help=$("$bin_dir/tambri-img" "$command" --help | options_in)
  all_help=$(printf '%s\n%s\n' "$all_help" "$command_help" | grep . | sort -u)
  compare "tambri-img $command" "'tambri-img $command --help'" "$command_help" \
    "its SYNOPSIS line in tambri-img(1)" "$(grep -E "^ +tambri-img $command( |$)" <<<"$synopsis" | options_in)"
  # The options whose entry says "(..., command, ...)".
  noted=$(awk -v command="$command" '
    /^     --/ { tag = $0; sub(/^ +/, "", tag); sub(/  .*/, "", tag); split(tag, words, /[ ,]/); option = words[1]; next }
    /^ +\(/ && option != "" {
      note = $0; sub(/^ +\(/, "", note); sub(/\).*/, "", note)
      count = split(note, names, /, /)
      for (i = 1; i <= count; ++i) if (names[i] == command) print option
      option = ""
    }' <<<"$options" | sort -u)
  compare "tambri-img $command" "'tambri-img $command --help'" "$command_help" \
    "the OPTIONS of tambri-img(1) noted \"($command)\"" "$noted"
done
compare "tambri-img" "the --help of tambri-img and its commands" "$all_help" \
  "the OPTIONS of tambri-img(1)" "$(option_tags <<<"$options")"

# The lint, style messages included.
lint=$(cd "$work" && { mandoc -Tlint tambri.1 tambri-img.1 2>&1 || true; })
[ -n "$lint" ] && fail "mandoc -Tlint:"$'\n'"$lint"

if [ "$failures" -gt 0 ]; then
  echo "check-manpages: $failures problem(s) in $man_dir against the programs in $bin_dir" >&2
  exit 1
fi
echo "check-manpages: the pages in $man_dir agree with the programs in $bin_dir, and mandoc has nothing to say"
