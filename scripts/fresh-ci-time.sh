#!/usr/bin/env bash
# Times CI's whole run (.ci/run) as on a fresh Debian 12: a minimal Debian 12
# made with debootstrap, the commit checked out of this clone copied into it,
# and .ci/run started inside it by chroot, packages and all. Run it as root, on
# the cores to measure (`taskset -c 2,3 scripts/fresh-ci-time.sh`); the system's
# services are not started by the packages (policy-rc.d), as in a container.
# Prints the run's output, then /usr/bin/time's figures; keeps the system in
# the given folder (default: a fresh one under TMPDIR) for the build trees.
#
#   scripts/fresh-ci-time.sh [folder] [commit]
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-ci-time: run as root (debootstrap and chroot)" >&2
  exit 2
fi
command -v debootstrap >/dev/null || { echo "fresh-ci-time: missing debootstrap (apt-get install debootstrap)" >&2; exit 2; }
root=${1:-$(mktemp -d "${TMPDIR:-/tmp}/talvo-fresh-ci.XXXXXX")}
commit=${2:-HEAD}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

mounted=()
unmount() {
  local i m
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    m=${mounted[i]}
    umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
  done
}
trap unmount EXIT

echo "Making a minimal Debian 12 in $root (not timed)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { cat "$root.debootstrap.log" >&2; exit 1; }
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
# debootstrap writes no hosts file; an installed Debian 12 has this one.
cat >"$root/etc/hosts" <<EOF
127.0.0.1	localhost

# The following lines are desirable for IPv6 capable hosts
::1     localhost ip6-localhost ip6-loopback
ff02::1 ip6-allnodes
ff02::2 ip6-allrouters
EOF
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
mkdir -p "$root/work"
git clone -q --no-local . "$root/work/main"
git -C "$root/work/main" checkout -q "$commit"
for m in proc sys dev dev/pts; do
  mount --bind "/$m" "$root/$m"
  mounted+=("$root/$m")
done

echo "Running .ci/run at $(git -C "$root/work/main" log --oneline -1) on cores $(taskset -pc $$ | sed 's/.*: //')"
status=0
/usr/bin/time -v chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /work/main && .ci/run' || status=$?
echo "fresh-ci-time: .ci/run exited $status"
exit $status
