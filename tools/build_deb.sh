#!/bin/sh
# Builds the Debian package, unsigned, from a clean copy of this tree: the files git knows, as
# they are now, and the new ones it does not ignore, so no build folder leaks in. The package
# and its records land in OUT; lintian's verdict decides the exit status.
# Usage: tools/build_deb.sh OUT [JOBS]
set -eu
out=$1
jobs=${2:-1}
src=$(cd "$(dirname "$0")/.." && pwd)
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "$src is not a git checkout" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir "$tmp/halvora"
# A file deleted but not yet committed is left out, as it will be from the commit.
(cd "$src" && git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf -) |
  tar -C "$tmp/halvora" -xf -

echo "building the package in $tmp/halvora"
if ! (cd "$tmp/halvora" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs" dpkg-buildpackage -us -uc -b) >"$tmp/build.log" 2>&1; then
  tail -n 60 "$tmp/build.log"
  echo "dpkg-buildpackage failed" >&2
  exit 1
fi

mkdir -p "$out"
rm -f "$out"/halvora_* "$out"/halvora-dbgsym_*
for f in "$tmp"/halvora_* "$tmp"/halvora-dbgsym_* "$tmp/build.log"; do
  [ ! -e "$f" ] || mv "$f" "$out"/
done
deb=$(cd "$out" && ls "$PWD"/halvora_*.deb)
changes=$(ls "$out"/halvora_*.changes)
echo "package: $deb ($(stat -c %s "$deb") bytes, $(dpkg-deb -f "$deb" Installed-Size) KiB installed)"

# Errors and warnings fail the build; the informational tags are shown for what they are worth.
# The tags the package overrides are known, and so is lintian's word against running as root.
if lintian --display-info --fail-on error,warning "$changes" >"$out/lintian.txt" 2>&1; then
  verdict="no error, no warning"
  status=0
else
  verdict="errors or warnings, see above"
  status=1
fi
grep -v -x "running with root privileges is not recommended!" "$out/lintian.txt" || true
echo "lintian: $verdict"
exit $status
