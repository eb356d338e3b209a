#!/usr/bin/env bash
# Installs a built package into a fresh Debian system and plays from the installed game:
#   sudo packaging/check-fresh-install.sh build/release/zonefall_<version>_<arch>.deb [ROOT]
# Makes a minimal bookworm in ROOT (default: a new temporary folder) with debootstrap (it
# downloads from deb.debian.org), installs the package there with apt-get, which pulls its
# runtime libraries, validates the desktop entry and the AppStream metadata, and plays a 30 s
# headless match as an ordinary user with no source tree around. Needs root, debootstrap
# and the network; it is a release check for people, not part of ./dev test.
set -euo pipefail
deb="$(realpath "$1")"
root="${2:-$(mktemp -d /tmp/zonefall-fresh.XXXXXX)}"
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 2; }
[ -x "$root/bin/bash" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp "$deb" "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" /bin/bash -euc "
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends /tmp/$(basename "$deb") desktop-file-utils appstream >/dev/null
  desktop-file-validate /usr/share/applications/*.desktop
  appstreamcli validate --no-net /usr/share/metainfo/*.metainfo.xml
  id player >/dev/null 2>&1 || useradd -m player
  su player -s /bin/bash -c 'cd ~ && zonefall --headless --scene 2 --seconds 30 | tail -n 1 && ls ~/.local/share/zonefall/prefs.db ~/.cache/zonefall'
"
echo "fresh install: passed in $root"
