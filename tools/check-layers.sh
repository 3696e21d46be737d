#!/usr/bin/env bash
# Checks the include rules of docs/ARCHITECTURE.md: each layer of src/ includes only the layers
# below it, the third-party libraries only where they are used, and the program and the
# emulated PC nothing but the C++ standard library (and, for the emulated PC and the file
# layer, the system's C interface to files). The build enforces most of this already, since a
# layer's include root reaches only the layers it links; this check also covers the system
# headers, which every layer can reach. Prints each breach; exit status 1 if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

# Layer: the layers it may include, itself first.
declare -A may=(
  [platform]="platform"
  [app]="app platform"
  [setup]="setup app platform"
  [image]="image platform"
  [program]="program app setup image platform"
  [files]="files"
  [pc]="pc platform files"
  [picture]="picture pc platform files"
  [commandline]="commandline"
  [hosts/headless]="hosts/headless commandline program pc picture platform files"
  [sound]="sound pc platform"
  [hosts/interactive]="hosts/interactive pc picture platform"
  [hosts/window]="hosts/window commandline hosts/interactive program pc picture sound platform files"
  [hosts/browser]="hosts/browser hosts/interactive program pc picture sound imgtool image platform files"
  [imgtool]="imgtool commandline image pc picture platform files"
)
# Layers that may include nothing from outside the project but C++ standard headers; the
# others may also use the system's C interface (unistd.h, fcntl.h, sys/stat.h ...).
standard_only="platform app setup image program"
# Third-party headers, by the one layer allowed each.
declare -A owner=(
  ['png.h']="picture"
  ['nlohmann/']="hosts/headless"
  ['SDL']="hosts/window"
  ['X11/']="hosts/window"
  ['emscripten']="hosts/browser"
  ['zlib.h']="-"
)

breaches=0
breach() { echo "$1: $2"; breaches=$((breaches + 1)); }

layer_of() {
  local path=${1#src/}
  case $path in
    hosts/*) echo "${path%%/*}/$(echo "$path" | cut -d/ -f2)" ;;
    */*) echo "${path%%/*}" ;;
    *) echo "" ;;  # main.cpp: the one place that knows every layer
  esac
}

while IFS= read -r file; do
  layer=$(layer_of "$file")
  [ -n "$layer" ] || continue
  if [ -z "${may[$layer]+x}" ]; then
    breach "$file" "folder $layer is no layer of docs/ARCHITECTURE.md"
    continue
  fi
  while IFS= read -r line; do
    if [[ $line =~ ^#include\ \"([^\"]+)\" ]]; then
      included=${BASH_REMATCH[1]}
      target=${included%%/*}
      [ "$target" = hosts ] && target=$(echo "$included" | cut -d/ -f1-2)
      allowed=no
      for wanted in ${may[$layer]}; do [ "$wanted" = "$target" ] && allowed=yes; done
      [ $allowed = yes ] || breach "$file" "$layer may not include \"$included\""
    elif [[ $line =~ ^#include\ \<([^\>]+)\> ]]; then
      header=${BASH_REMATCH[1]}
      for prefix in "${!owner[@]}"; do
        if [[ $header == "$prefix"* ]] && [ "${owner[$prefix]}" != "$layer" ]; then
          breach "$file" "only ${owner[$prefix]} may include <$header>"
        fi
      done
      if [[ " $standard_only " == *" $layer "* ]] && [[ $header == *.h || $header == */* ]]; then
        breach "$file" "$layer may include only C++ standard headers, not <$header>"
      fi
    fi
  done < "$file"
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if [ $breaches -ne 0 ]; then
  echo "$breaches include(s) break the layers of docs/ARCHITECTURE.md"
  exit 1
fi
echo "Layers: every include follows docs/ARCHITECTURE.md"
