#!/usr/bin/env bash
# Builds the Debian package build-package/tambri_<version>_amd64.deb from the work tree, the
# Debian way (debian/: dpkg-buildpackage, debhelper with CMake), then checks it without
# installing it (tests/packaging/check-package.sh).
#
#   tools/package.sh [--install-test]
#
# --install-test, or CI=true, also installs the package with apt, starts the menu entry's
# command under Xvfb, and removes the package again (tests/packaging/install-test.sh). That
# changes the machine, so it is not done otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

install_test=false
[ "${CI:-}" = true ] && install_test=true
for argument in "$@"; do
  case $argument in
    --install-test) install_test=true ;;
    -h | --help)
      sed -n '2,10s/^# \{0,1\}//p' "$0"
      exit 0
      ;;
    *)
      echo "package.sh: unknown argument $argument (see tools/package.sh --help)" >&2
      exit 2
      ;;
  esac
done

tools/install-deps.sh debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream \
  bash-completion file

# CMake's project() holds the version, which --version prints. The package takes its version
# from debian/changelog, whose entry for it says what changed: so a new version needs a new
# entry, written by a person, and the two must agree.
version=$(sed -nE 's/^project\(tambri VERSION ([0-9][0-9.]*).*/\1/p' CMakeLists.txt)
changelog_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ -z "$version" ] || [ "$version" != "$changelog_version" ]; then
  echo "package.sh: CMakeLists.txt's project() has version '$version' but debian/changelog's newest" >&2
  echo "entry is '$changelog_version'. Add an entry for $version to debian/changelog that says what" >&2
  echo "changed (dch -v $version, from devscripts, opens one), or mend project()." >&2
  exit 1
fi

# The source is copied, so that the build leaves the work tree as it was: every file git knows
# or would add (the build directories are ignored), as the tree stands now. Outside a git
# checkout, the whole tree but its build directories.
out=build-package
source_dir=$out/tambri-$version
rm -rf "$out"
mkdir -p "$source_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      # Files deleted but not yet committed are still listed; node_modules is npm's.
      if [[ -e $file && $file != node_modules/* && $file != */node_modules/* ]]; then printf '%s\0' "$file"; fi
    done |
    tar -c --null --no-recursion -T - | tar -x -C "$source_dir"
else
  tar -c --exclude='./build*' --exclude=node_modules . | tar -x -C "$source_dir"
fi

echo "Building the package (log: $out/build.log)"
if ! (cd "$source_dir" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc) \
  >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "package.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
fi
architecture=$(dpkg-architecture -q DEB_HOST_ARCH)
deb=$out/tambri_${version}_${architecture}.deb
echo "Built $deb ($(du -k "$deb" | cut -f1) KiB; installed size $(dpkg-deb -f "$deb" Installed-Size) KiB)"

tests/packaging/check-package.sh "$deb" "$out/tambri_${version}_${architecture}.changes" \
  "$source_dir/obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)"
if $install_test; then
  tests/packaging/install-test.sh "$deb"
fi
