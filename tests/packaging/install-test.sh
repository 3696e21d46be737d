#!/usr/bin/env bash
# Installs the Debian package with apt, as a person would, and tries it from the outside: the
# manual pages are found; the menu entry's command, started under Xvfb from a folder that is not
# the home folder, makes its own folder, names it in the window's title and shows the title
# screen; apt's purge then leaves none of the package's files behind. This changes the machine,
# so tools/package.sh runs it only under CI (CI=true) or when asked (--install-test).
#
#   tests/packaging/install-test.sh DEB
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

"$here/../../tools/install-deps.sh" man-db xvfb xdotool

failures=0
fail() {
  echo "install-test: $*" >&2
  failures=$((failures + 1))
}

# shellcheck source=tools/lib/virtual-display.sh
. "$here/../../tools/lib/virtual-display.sh"
work=$(mktemp -d)
virtual_server=""
program=""
cleanup() {
  stop_process "$program"
  stop_process "$virtual_server"
  rm -rf "$work"
}
trap cleanup EXIT

if dpkg-query -W -f='${Status}' tambri 2>/dev/null | grep -q 'install ok installed'; then
  echo "install-test: tambri $(dpkg-query -W -f='${Version}' tambri) is installed already; it is replaced, and removed at the end"
fi

# Images made for containers often tell dpkg to leave out manual pages (a path-exclude in
# /etc/dpkg/dpkg.cfg.d/). The machine's setting is left as it is; this one install takes the
# package's pages all the same, so that man can be asked for them.
man_page=/usr/share/man/man1/tambri.1.gz
dpkg_options=()
while read -r pattern; do
  # shellcheck disable=SC2053 # the pattern is a glob, as dpkg reads it
  if [[ $man_page == $pattern ]]; then
    echo "install-test: dpkg leaves out $pattern here (path-exclude); the test includes tambri's manual pages"
    dpkg_options=(-o "Dpkg::Options::=--path-include=/usr/share/man/man1/tambri*")
  fi
done < <(sed -nE 's/^[[:space:]]*path-exclude[[:space:]=]+//p' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* 2>/dev/null)

echo "install-test: apt-get install $deb"
"${as_root[@]}" apt-get install -y -q "${dpkg_options[@]}" "$deb" </dev/null
status=$(dpkg-query -W -f='${Status} ${Version}' tambri)
[ "$status" = "install ok installed $(dpkg-deb -f "$deb" Version)" ] || fail "after the install, dpkg says: $status"

for page in tambri tambri-img; do
  found=$(man -w "$page" 2>&1) || true
  [ "$found" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page says '$found'"
done

# The menu entry's command as the desktop starts it: the Exec line split into words, without a
# shell (the entry has no quoting, which this test does not read), field codes dropped.
entry=$(dpkg -L tambri | grep '^/usr/share/applications/.*\.desktop$')
exec_line=$(sed -nE 's/^Exec=//p' "$entry")
[[ $exec_line == *[\"\'\\\$\`]* ]] && fail "the Exec line of $entry quotes or escapes: $exec_line"
read -ra command <<<"$exec_line"
for at in "${!command[@]}"; do [[ ${command[at]} == %? ]] && unset 'command[at]'; done
echo "install-test: starting the menu entry's command: ${command[*]}"

# A home folder of the test's own, and another folder to start from.
home=$work/home
folder=$home/TAMBRI
mkdir -p "$home" "$work/elsewhere" "$work/headless"

start_virtual_display "$work" 1280x1024
display=$virtual_display

# The desktop's environment, reduced to what matters: the home folder, the display, no sound
# device.
session=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" DISPLAY="$display" SDL_AUDIODRIVER=dummy)
(cd "$work/elsewhere" && exec "${session[@]}" "${command[@]}") >"$work/program.log" 2>&1 &
program=$!

window=""
for _ in $(seq 200); do
  window=$(DISPLAY=$display xdotool search --onlyvisible --name 'TAMBRI' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] || ! kill -0 "$program" 2>/dev/null && break
  sleep 0.1
done
if [ -z "$window" ]; then
  fail "the menu entry's command showed no window; it said: $(cat "$work/program.log")"
else
  [ -d "$folder" ] || fail "the program did not make its folder $folder"
  title=$(DISPLAY=$display xdotool getwindowname "$window")
  [[ $title == *"$folder"* || $title == *"~/TAMBRI"* ]] || fail "the window's title '$title' does not name the folder $folder"

  # The title screen: Ctrl+F5 writes what the window shows into the program's folder, as the
  # same program writes it headless at its first wait for a key, to the byte (the screenshot
  # leaves the cursor out). Tried a few times, as the program may not be at that wait yet.
  (cd "$work/headless" && "${session[@]}" tambri --headless --png "$work/title.png")
  DISPLAY=$display xdotool windowfocus --sync "$window"
  shown=false
  for number in 1 2 3 4 5; do
    sleep 0.5
    DISPLAY=$display xdotool key ctrl+F5
    shot=$(printf '%s/tambri-%04d.png' "$folder" "$number")
    for _ in $(seq 50); do [ -s "$shot" ] && break; sleep 0.1; done
    if cmp -s "$shot" "$work/title.png"; then
      shown=true
      break
    fi
  done
  $shown || fail "the window never showed the title screen (its screenshots are not the headless run's $work/title.png)"

  # Menu choice 4 ends the program, with status 0.
  DISPLAY=$display xdotool key --delay 40 4 Return
  for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
fi
if kill -0 "$program" 2>/dev/null; then
  fail "the program did not end at menu choice 4"
else
  ended=0
  wait "$program" || ended=$?
  [ "$ended" -eq 0 ] || fail "the program ended with status $ended: $(cat "$work/program.log")"
fi
program=""
outside=$(find "$work/elsewhere" "$home" -mindepth 1 -maxdepth 1 ! -path "$folder")
[ -z "$outside" ] || fail "the program wrote outside its folder: $outside"

# The purge: every file of the package is gone; a folder may stay only if another package owns
# it or it still holds others' files.
mapfile -t paths < <(dpkg -L tambri)
echo "install-test: apt-get remove --purge tambri"
"${as_root[@]}" apt-get remove --purge -y -q tambri </dev/null
status=$(dpkg-query -W -f='${Status}' tambri 2>/dev/null || true)
[[ -z $status || $status == 'unknown ok not-installed' ]] || fail "after the purge, dpkg says: $status"
for path in "${paths[@]}"; do
  [[ -e $path || -L $path ]] || continue
  if [[ -d $path && ! -L $path ]]; then
    dpkg-query -S "$path" >/dev/null 2>&1 && continue
    [ -n "$(ls -A "$path")" ] && continue
    fail "the purge left the empty folder $path, which no package owns"
  else
    fail "the purge left $path"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "install-test: $failures problem(s)" >&2
  exit 1
fi
echo "install-test: installed, started from the menu entry's command, and purged without a trace"
