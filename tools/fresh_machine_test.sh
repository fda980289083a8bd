#!/usr/bin/env bash
# Runs `make test` (or the targets given) from a clean clone of the last commit inside a minimal
# Debian 12 made with debootstrap: a newcomer's machine, which holds none of the packages the
# install steps must bring, and a throwaway one, where the package test may install the package
# and make a user. The base system is kept in $HV_FRESH_CACHE between runs.
#   tools/fresh_machine_test.sh              # make test
#   tools/fresh_machine_test.sh run          # any other targets
#   HV_FRESH_KEEP=1 tools/fresh_machine_test.sh   # keep the system afterwards, to look inside
# Needs root. Exits with make's status, or 75 when the throwaway system cannot be made.
set -euo pipefail
cannot() { echo "fresh-test: $*" >&2; exit 75; }
[ "$(id -u)" = 0 ] || cannot "needs root, to make and enter a throwaway system"
top=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
targets=("${@:-test}")
cache=${HV_FRESH_CACHE:-/var/cache/halvora-fresh}
base=$cache/bookworm
log=$top/build/fresh-test.log
mkdir -p "$cache" "$top/build"

# The base system, made once; a run that is making it holds the cache's lock.
exec 9>"$cache/lock"
flock 9
if [ ! -x "$base/usr/bin/make" ]; then
  if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null 2>&1 ||
      cannot "debootstrap is not installed and cannot be"
  fi
  # The archive this machine itself installs from.
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -n "$mirror" ] || mirror=$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  [ -n "$mirror" ] || cannot "no Debian archive found in this machine's apt sources"
  echo "fresh-test: making a minimal Debian 12 in $base (log: $cache/debootstrap.log)"
  rm -rf --one-file-system "$base.new"
  debootstrap --variant=minbase --include=make,git,sudo,ca-certificates bookworm "$base.new" "$mirror" \
    >"$cache/debootstrap.log" 2>&1 || cannot "debootstrap failed, see $cache/debootstrap.log"
  mv "$base.new" "$base"
fi
flock -u 9

root=$(mktemp -d /var/tmp/halvora-fresh-XXXXXX)
mounted() { grep -q " $root[ /]" /proc/mounts; }
cleanup() {
  # Whatever the tests left running inside goes first, so that every mount can be undone.
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -9 "${p#/proc/}" 2>/dev/null
  done
  umount -R "$root" 2>/dev/null || umount -R -l "$root" 2>/dev/null || true
  if [ -n "${HV_FRESH_KEEP:-}" ]; then
    echo "fresh-test: kept $root"
  elif mounted; then
    echo "fresh-test: $root still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
# Told to stop, it still undoes its mounts and removes the system.
trap 'exit 143' TERM INT HUP
cp -a "$base/." "$root/"
# A root that is a mount point of its own, as on a real machine: tests that unshare mounts
# and make their root private need it.
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
# The same archive and apt settings as this machine, and its name service for the archive.
cp /etc/apt/sources.list "$root/etc/apt/" 2>/dev/null || true
cp /etc/apt/sources.list.d/* "$root/etc/apt/sources.list.d/" 2>/dev/null || true
cp -r /etc/apt/apt.conf.d/. "$root/etc/apt/apt.conf.d/" 2>/dev/null || true
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# The mark by which `make test` knows it may install the package and make users here.
echo "a throwaway system made by tools/fresh_machine_test.sh" >"$root/etc/halvora-throwaway-system"
git clone -q "$top" "$root/root/src"

echo "fresh-test: make ${targets[*]} in a clean clone of $(git -C "$top" rev-parse --short HEAD) on a fresh Debian 12 (log: $log)"
start=$(date +%s)
# In the background and waited for, so that a stop reaches the traps at once.
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c 'cd /root/src && make "$@"' make "${targets[@]}" >"$log" 2>&1 &
status=0
wait $! || status=$?
tail -n 20 "$log"
summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
[ -z "$summary" ] || echo "fresh-test: ctest: $summary"
echo "fresh-test: make ${targets[*]} exited $status after $(($(date +%s) - start)) s"
exit $status
