#!/usr/bin/env bash
# The program in a web browser: installs what is missing, builds the page with Debian's
# emscripten and serves it at http://127.0.0.1:8080/. With --build-only it stops at the built
# page, build-web/site: every file of it, put on any static web host in any folder, is the page.
#   tools/web.sh [--port N] [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
serve=yes
while [ $# -gt 0 ]; do
  case $1 in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) serve=no; shift ;;
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    *) echo "tools/web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# What the native build needs (for the font table and the icons), emscripten, and what fetches
# sources.
tools/install-deps.sh emscripten dpkg-dev libminizip-dev

# zlib (with its minizip) and libpng for the browser, from Debian's source packages: apt checks them against
# Debian's signed indexes. apt needs a deb-src entry for that; one is added beside the
# machine's own Debian entry when there is none.
sources=build-web/sources
if ! compgen -G "$sources/zlib-*/zlib.h" >/dev/null || ! compgen -G "$sources/libpng1.6-*/png.h" >/dev/null; then
  if ! apt-get source --print-uris -qq zlib >/dev/null 2>&1; then
    echo "Adding Debian's source packages to apt"
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    "${as_root[@]}" tee /etc/apt/sources.list.d/tambri-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    "${as_root[@]}" apt-get update -qq
  fi
  rm -rf "$sources" && mkdir -p "$sources"
  (cd "$sources" && apt-get source -qq zlib libpng1.6 2>&1 | grep -v "^W: Download is performed unsandboxed" || true)
  compgen -G "$sources/libpng1.6-*/png.h" >/dev/null || { echo "tools/web.sh: could not get the sources of zlib and libpng" >&2; exit 1; }
fi

# The font table is made by the native build's own tool, and the page's icons by its tambri-img.
cmake -S . -B build-web-native -DCMAKE_BUILD_TYPE=Release -DTAMBRI_TESTS=OFF -DTAMBRI_BENCH=OFF >/dev/null
cmake --build build-web-native --target tambri_font_table tambri-img -j "$(nproc)"

# emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH. Its libraries
# come prebuilt with the package; a cache of links to them in the build directory lets a user
# who is not root build too.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=$PWD/build-web/emcache
if [ ! -e "$EM_CACHE/sysroot_install.stamp" ]; then
  system_cache=$(env -u EM_CACHE em-config CACHE)
  rm -rf "$EM_CACHE" && mkdir -p "$(dirname "$EM_CACHE")"
  cp -as "$system_cache" "$EM_CACHE"
  rm -f "$EM_CACHE/cache.lock"
fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DTAMBRI_FONT_TABLE="$PWD/build-web-native/generated/Font8x8Table.cpp" \
  -DTAMBRI_WEB_SOURCES="$PWD/$sources" -DTAMBRI_NATIVE_IMG="$PWD/build-web-native/tambri-img" >/dev/null
cmake --build build-web --target tambri-page -j "$(nproc)"
echo "The page is in build-web/site: its files, in any folder of any static web host, are the page"

[ $serve = yes ] || exit 0
exec node web/serve.mjs --root build-web/site --port "$port"
