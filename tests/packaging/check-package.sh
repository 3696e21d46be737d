#!/usr/bin/env bash
# Checks the built Debian package without installing it: lintian, the exact list of files, the
# dependencies, the desktop entry, the AppStream metadata, the icons, the manual pages against
# the programs, the bash completions, and the programs themselves, unpacked into a temporary
# folder, printing their version. Then that `cmake --install` puts the same files under another
# prefix.
#
#   tests/packaging/check-package.sh DEB CHANGES BUILD_DIR
#
# CHANGES is the .changes file dpkg-buildpackage wrote beside DEB, so that lintian checks the
# whole build (with the debug symbols' package); BUILD_DIR the CMake build it was made from.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
deb=$(realpath "$1")
changes=$(realpath "$2")
build_dir=$(realpath "$3")

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

version=$(dpkg-deb -f "$deb" Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lintian: no error and no warning that is not overridden; info and pedantic tags are shown.
echo "lintian $changes:"
if ! lintian --fail-on error,warning --display-level '>=pedantic' --show-overrides "$changes"; then
  fail "lintian found errors or warnings that no override explains"
fi
# Every override is explained by a comment just above it.
for overrides in "$root"/debian/*lintian-overrides "$root"/debian/source/lintian-overrides; do
  [ -f "$overrides" ] || continue
  awk -v file="$overrides" '
    /^[[:space:]]*$/ { commented = 0; next }
    /^#/ { commented = 1; next }
    !commented { print file ":" NR ": an override without a comment above it: " $0; bad = 1 }
    END { exit bad }' "$overrides" >&2 || fail "unexplained lintian overrides in $overrides"
done

# The files: exactly the listed ones (directories aside).
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { path = $6; sub(/^\./, "", path); print path }' | sort >"$work/files"
if ! diff -u <(grep -v '^#' "$here/expected-files.txt" | grep . | sort) "$work/files" >"$work/files.diff"; then
  fail "the package's files differ from tests/packaging/expected-files.txt (- expected, + in the package):"
  tail -n +3 "$work/files.diff" | grep '^[-+]' >&2
fi

# The dependencies come from dpkg-shlibdeps: libraries, never the build's -dev packages.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ $depends == *libsdl2-2.0-0* && $depends == *libpng16-16* && $depends == *libc6* ]] ||
  fail "Depends lacks the libraries the programs link: $depends"
[[ $depends == *-dev* ]] && fail "Depends names a -dev package: $depends"

unpacked=$work/root
dpkg-deb -x "$deb" "$unpacked"
share=$unpacked/usr/share

# The programs start and say their version, the package's.
for program in tambri tambri-img; do
  said=$("$unpacked/usr/bin/$program" --version 2>&1) || fail "$program --version failed: $said"
  [ "$said" = "$program $version" ] || fail "$program --version says '$said', not '$program $version'"
done

# The desktop entry, its command and its icon; the AppStream metadata and its release.
for entry in "$share"/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  command=$(sed -nE 's/^Exec=([^ ]+).*/\1/p' "$entry")
  [ -x "$unpacked/usr/bin/$command" ] || fail "$(basename "$entry") starts '$command', which the package has not in /usr/bin"
  icon=$(sed -nE 's/^Icon=(.*)/\1/p' "$entry")
  for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
      fail "$png is not a $size x $size PNG: $(file -b "$png")"
  done
done
for metainfo in "$share"/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate --no-net $metainfo"
  id=$(sed -nE 's|.*<id>(.*)</id>.*|\1|p' "$metainfo")
  [ -f "$share/applications/$id.desktop" ] || fail "$(basename "$metainfo") has the id $id, but no $id.desktop is in the package"
  newest=$(grep -oE '<release version="[^"]+"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [ "$newest" = "$version" ] || fail "$(basename "$metainfo")'s newest release is '$newest', the package's version $version"
done

# The manual pages agree with the programs' --help and pass mandoc's lint; the completions.
"$root/tools/check-manpages.sh" "$unpacked/usr/bin" "$share/man/man1" || fail "tools/check-manpages.sh on the package"
"$here/completion-test.sh" "$share/bash-completion/completions" "$unpacked/usr/bin" || fail "the bash completions"

# The same install under another prefix, less what debhelper adds (the changelog and the
# copyright file) and with the manual pages as they were before debhelper compressed them.
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
(cd "$work/prefix" && find . ! -type d | sed 's/^\.//' | sort) >"$work/prefix-files"
grep -v '^#' "$here/expected-files.txt" | grep . |
  grep -vE '^/usr/share/doc/tambri/(changelog\.gz|copyright)$' |
  sed -E 's|^/usr||; s|(/man/man1/.*)\.gz$|\1|' | sort >"$work/prefix-expected"
if ! diff -u "$work/prefix-expected" "$work/prefix-files" >"$work/prefix.diff"; then
  fail "cmake --install --prefix installs other files than the package (- expected, + installed):"
  tail -n +3 "$work/prefix.diff" | grep '^[-+]' >&2
fi

if [ "$failures" -gt 0 ]; then
  echo "check-package: $failures problem(s) in $deb" >&2
  exit 1
fi
echo "check-package: $deb is as it should be"
