#!/usr/bin/env bash
# Checks the layers of docs/ARCHITECTURE.md. The build's own table (BUILD_DIR/layers.txt, which
# CMake writes from each layer's links) is the one source: the document's table must say the
# same, and every include in src/ must follow it. The build enforces the includes between layers
# already, since a layer's include roots are those of the layers it links; this check also
# covers the system headers, which every layer can reach: the third-party libraries only where
# they are used, and the program nothing but the C++ standard library. Prints each breach; exit
# status 1 if there is any.
#
#   tools/check-layers.sh BUILD_DIR     (a configured build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/check-layers.sh BUILD_DIR}
table="$build/layers.txt"
[ -f "$table" ] || { echo "check-layers: no $table (configure the build first)" >&2; exit 2; }

# Layer: the layers it may include, itself first.
declare -A may=()
while IFS=': ' read -r layer included; do
  may[$layer]="$layer ${included}"
done < <(sed 's/: */: /' "$table")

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
  ['zip.h']="hosts/browser"
  ['unzip.h']="hosts/browser"
  ['zlib.h']="-"
)

breaches=0
breach() { echo "$1: $2"; breaches=$((breaches + 1)); }

# The document's table: | `folder/` | library | what | may include | third-party |
while IFS='|' read -r _ folder _ _ included _; do
  folder=$(echo "$folder" | sed -E 's/^ *`([^`]+)\/` *$/\1/')
  [ -n "${may[$folder]+x}" ] || continue
  documented=$(echo "$included" | tr ',' ' ' | { grep -oE '[a-z]+(/[a-z]+)?' || true; } |
    { grep -v -x -E 'itself|none|only|and' || true; } | sort -u | tr '\n' ' ')
  built=$(echo "${may[$folder]}" | tr ' ' '\n' | { grep -v -x -e "$folder" || true; } | { grep . || true; } | sort -u | tr '\n' ' ')
  [ "$documented" = "$built" ] ||
    breach docs/ARCHITECTURE.md "$folder may include \"${documented% }\" there, but links \"${built% }\" in the build"
done < <(grep -E '^\| `[a-z/]+/` \|' docs/ARCHITECTURE.md)
for layer in "${!may[@]}"; do
  grep -qE "^\| \`$layer/\` \|" docs/ARCHITECTURE.md || breach docs/ARCHITECTURE.md "no row for the layer $layer/"
done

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
