#!/usr/bin/env bash
# How much processor time the program takes while it waits for a key. It runs in its window on
# a virtual X server (Xvfb), is brought to a waiting screen, and its CPU time (from /proc) is
# read before and after a stretch of waiting. The figure is a share of one core.
#
#   bench/idle-cpu.sh [PROGRAM] [SECONDS] [menu|image] [mute|sound]
#
# menu: the main menu, reading its answer with the cursor blinking (the busier case);
# image: the image maker's editing screen, waiting for a command key.
# mute: no sound device (--mute); sound: SDL's dummy sound device, which takes samples at a real
# device's pace, after the F1 and F2 tones have been heard in the image maker (at the menu, a
# tone of the editor setup is not reached, so only the device's opening counts).
# Needs Xvfb and xdotool.
set -euo pipefail

program=${1:-build/tambri}
seconds=${2:-60}
screen=${3:-menu}
sound=${4:-mute}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle-cpu: needs $tool" >&2; exit 2; }
done
[ -x "$program" ] || { echo "idle-cpu: no program at $program" >&2; exit 2; }
program=$(realpath "$program")

# shellcheck source=tools/lib/virtual-display.sh
. "$(dirname "$0")/../tools/lib/virtual-display.sh"
workdir=$(mktemp -d)
virtual_server=""
tambri=""
cleanup() {
  stop_process "$tambri"
  stop_process "$virtual_server"
  rm -rf "$workdir"
}
trap cleanup EXIT

start_virtual_display "$workdir" 1600x1000
export DISPLAY=$virtual_display

if [ "$sound" = sound ]; then
  (cd "$workdir" && SDL_AUDIODRIVER=dummy exec "$program") &
else
  (cd "$workdir" && exec "$program" --mute) &
fi
tambri=$!
xdotool search --sync --onlyvisible --name 'TAMBRI utilities' windowfocus --sync >/dev/null
if [ "$screen" = image ]; then
  xdotool key --delay 50 1 Return n Return 1 0 Return 8 Return
  [ "$sound" = sound ] && xdotool key --delay 300 F1 F2
fi
sleep 2

# Nanoseconds on a processor, summed over the program's threads (/proc/PID/task/*/schedstat,
# first field): finer than the clock ticks of /proc/PID/stat, which come 10 ms at a time.
cpu_ns() { cat /proc/"$tambri"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'; }

before=$(cpu_ns)
sleep "$seconds"
after=$(cpu_ns)
awk -v used=$((after - before)) -v s="$seconds" -v screen="$screen" -v sound="$sound" 'BEGIN {
  printf "idle CPU while waiting at the %s (%s) for %d s: %.3f%% of one core (%.1f ms of CPU time)\n",
         screen, sound, s, 100 * used / 1e9 / s, used / 1e6
}'
