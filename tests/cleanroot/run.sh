#!/usr/bin/env bash
# The game on a machine that has never seen it: a minimal Debian 12 root (debootstrap
# minbase, plus git to clone with), the repository cloned into it, then as a new player
# would: the README's test command, the game started headless, an install into a prefix
# (validated desktop files, the binary moved, linked and staged), the Debian package made,
# installed with apt and started. Slow (a full build from nothing): run on demand, as root,
#   tests/cleanroot/run.sh [REPO]        (REPO: what to clone, default this checkout)
# The root comes from the mirror apt already uses here. CLEANROOT_TARBALL=FILE keeps the
# downloaded root in FILE for the next run; CLEANROOT_KEEP=1 keeps the root afterwards;
# JOBS=N limits the build inside (default: every core).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${1:-$(git -C "$here" rev-parse --show-toplevel)}
suite=bookworm

[ "$(id -u)" -eq 0 ] || { echo "cleanroot: run as root (debootstrap and chroot need it)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "cleanroot: debootstrap is missing (scripts/setup-deps installs it)" >&2; exit 2; }

# The Debian mirror this machine's apt is set up with (deb822 sources first, then the
# one-line form); the public one when none names Debian's main archive.
mirror_of_apt() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v suite="$suite" '
      /^[[:space:]]*$/ { if (uri != "" && ok) { print uri; exit } uri = ""; ok = 0; next }
      /^URIs:/ { uri = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) ok = 1 }
      END { if (uri != "" && ok) print uri }' "$f" | head -n1
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    awk -v suite="$suite" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == suite) { u = $(i-1); if (u !~ /^\[/) { print u; exit } } }' "$f"
  done
}
mirror=$(mirror_of_apt | grep -v security | head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
echo "cleanroot: mirror $mirror"

root=$(mktemp -d "${TMPDIR:-/tmp}/emblemix-cleanroot.XXXXXX")
cleanup() {
  for m in "$root/dev" "$root/sys" "$root/proc"; do
    mountpoint -q "$m" 2>/dev/null && umount -R -l "$m" || true
  done
  if [ "${CLEANROOT_KEEP:-0}" = 1 ]; then echo "cleanroot: the root is kept in $root"; else rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

strap=(debootstrap --variant=minbase --include=git,ca-certificates)
if [ -n "${CLEANROOT_TARBALL:-}" ] && [ -s "$CLEANROOT_TARBALL" ]; then
  "${strap[@]}" --unpack-tarball="$(realpath "$CLEANROOT_TARBALL")" "$suite" "$root" "$mirror"
else
  if [ -n "${CLEANROOT_TARBALL:-}" ]; then
    "${strap[@]}" --make-tarball="$(realpath -m "$CLEANROOT_TARBALL")" "$suite" "$root.tmp" "$mirror"
    rm -rf "$root.tmp"
    "${strap[@]}" --unpack-tarball="$(realpath "$CLEANROOT_TARBALL")" "$suite" "$root" "$mirror"
  else
    "${strap[@]}" "$suite" "$root" "$mirror"
  fi
fi

# The network as this machine has it: its resolver, its proxy settings, and the
# certificate authorities its administrator added (a proxy that inspects TLS, as some
# networks have, is trusted here and must be in the root too for npm to reach its registry).
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null
fi
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
# The repository as a plain one the root can clone from (a work tree's .git points outside).
git clone --quiet --bare "$repo" "$root/mnt/origin.git"

# What a new player has: git and nothing of the build (make and cmake are not there).
for tool in make cmake; do
  if chroot "$root" sh -c "command -v $tool" >/dev/null; then echo "cleanroot: $tool is already in the root" >&2; exit 1; fi
done

cp "$here/inside.sh" "$root/root/inside.sh"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 TERM=dumb JOBS="${JOBS:-$(nproc)}" NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
  ${http_proxy:+http_proxy="$http_proxy"} ${https_proxy:+https_proxy="$https_proxy"} ${no_proxy:+no_proxy="$no_proxy"} \
  bash /root/inside.sh /mnt/origin.git
echo "cleanroot: passed"
