# shellcheck shell=bash disable=SC2034 # the variables set here are read by the scripts that source this
# A virtual X server for the scripts that try the window from the outside. Sourced, not run:
#   . tools/lib/virtual-display.sh
#   start_virtual_display FOLDER WIDTHxHEIGHT   sets virtual_display (":N") and virtual_server
#   stop_process PID                            ends a process of the script's, if it runs

# Xvfb picks a free display number itself and writes it to the file on descriptor 3, so two
# runs at once never meet.
start_virtual_display() {
  local folder=$1 size=$2
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$folder/display" 2>/dev/null &
  virtual_server=$!
  for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
  [ -s "$folder/display" ] || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  virtual_display=":$(head -n 1 "$folder/display")"
}

stop_process() {
  [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
  return 0
}
