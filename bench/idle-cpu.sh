#!/usr/bin/env bash
# How much processor time the program takes while it waits for a key. It runs in its window on
# a virtual X server (Xvfb), is brought to a waiting screen, and its CPU time (user and system,
# from /proc) is read before and after a stretch of waiting. The figure is a share of one core.
#
#   tools/measure-idle-cpu.sh [PROGRAM] [SECONDS] [menu|image]
#
# menu: the main menu, reading its answer with the cursor blinking (the busier case);
# image: the image maker's editing screen, waiting for a command key.
# Needs Xvfb and xdotool.
set -euo pipefail

program=${1:-build/tambri}
seconds=${2:-60}
screen=${3:-menu}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure-idle-cpu: needs $tool" >&2; exit 2; }
done
[ -x "$program" ] || { echo "measure-idle-cpu: no program at $program" >&2; exit 2; }
program=$(realpath "$program")

workdir=$(mktemp -d)
server=""
tambri=""
cleanup() {
  [ -n "$tambri" ] && kill "$tambri" 2>/dev/null && wait "$tambri" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the file on descriptor 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$workdir/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$workdir/display" ] && break; sleep 0.1; done
[ -s "$workdir/display" ] || { echo "measure-idle-cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"

(cd "$workdir" && exec "$program" --mute) &
tambri=$!
xdotool search --sync --onlyvisible --name 'TAMBRI utilities' windowfocus --sync >/dev/null
if [ "$screen" = image ]; then
  xdotool key --delay 50 1 Return n Return 1 0 Return 8 Return
fi
sleep 2

# Fields 14 and 15 of /proc/PID/stat, counted after the command name (which may hold blanks).
cpu_ticks() { sed 's/^.*) //' "/proc/$tambri/stat" | awk '{ print $12 + $13 }'; }

before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
ticks_per_second=$(getconf CLK_TCK)
awk -v used=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" -v screen="$screen" 'BEGIN {
  printf "idle CPU while waiting at the %s for %d s: %.3f%% of one core (%.0f ms of CPU time)\n",
         screen, s, 100 * used / hz / s, 1000 * used / hz
}'
