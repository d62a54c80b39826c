#!/usr/bin/env bash
# The part of the clean-machine test that runs inside the fresh root (see run.sh): what a
# new player or packager does there, from the clone to the installed package.
# Usage: inside.sh ORIGIN
set -euo pipefail
origin=$1
step() { echo; echo "cleanroot: == $* =="; }

step "clone"
git clone --quiet "$origin" /root/emblemix
cd /root/emblemix
git log -1 --oneline

step "the README's test command: ./test"
./test

step "the game, headless"
data=$(mktemp -d)
(cd "$data" && SDL_AUDIODRIVER=dummy /root/emblemix/build/emblemix --headless --data-dir "$data/player" \
  --script /root/emblemix/tests/e2e/menus-start.script)
rm -rf "$data"

step "installed into a prefix, validated, and the Debian package"
mkdir -p /root/packages
INSTALL_DEB_TO=/root/packages tests/install/run-install.sh build --package

step "apt install ./emblemix_*.deb"
cd /root/packages
apt install -y ./emblemix_*.deb
cd /
command -v emblemix
emblemix --version
desktop-file-validate /usr/share/applications/example.emblemix.Emblemix.desktop
appstreamcli validate --no-net /usr/share/metainfo/example.emblemix.Emblemix.metainfo.xml
data=$(mktemp -d)
(cd "$data" && SDL_AUDIODRIVER=dummy emblemix --headless --data-dir "$data/player" \
  --script /root/emblemix/tests/e2e/menus-start.script)
rm -rf "$data"
step "all passed"
