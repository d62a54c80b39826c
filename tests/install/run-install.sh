#!/usr/bin/env bash
# The installed game, as a desktop and a packager meet it: `cmake --install` staged with
# DESTDIR into a prefix, the standard paths and the validators, the binary started from
# the staged tree, through a symlink and from a moved prefix; missing resources stop it
# with status 1. With --package the Debian package is made too and its dependencies read.
# Usage: run-install.sh BUILD_DIR [--package]
set -euo pipefail
build=$(cd "$1" && pwd)
package=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
smoke=$here/../e2e/smoke.script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }
run() {  # BINARY: a short headless run on a fresh data folder must pass
  local data
  data=$(mktemp -d "$work/data.XXXXXX")
  (cd "$data" && SDL_AUDIODRIVER=dummy "$1" --headless --data-dir "$data" --script "$smoke") \
    >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "$1 did not run"; }
}

prefix=/opt/emblemix-test
DESTDIR=$work/stage cmake --install "$build" --prefix "$prefix" >/dev/null
root=$work/stage$prefix
for f in bin/emblemix share/emblemix/settings.json share/emblemix/StreamingAssets/level.csv \
  share/emblemix/Icons/emblemix.png share/applications/example.emblemix.Emblemix.desktop \
  share/metainfo/example.emblemix.Emblemix.metainfo.xml share/icons/hicolor/scalable/apps/emblemix.svg \
  share/man/man6/emblemix.6 share/doc/emblemix/LICENSE share/doc/emblemix/CHANGELOG.md; do
  [ -e "$root/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/emblemix.png
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  file "$icon" | grep -q "$size x $size" || fail "the ${size}x${size} icon is $(file -b "$icon")"
done
[ ! -e "$root/share/emblemix/content.stamp" ] || fail "the build's stamp is installed"
desktop-file-validate "$root/share/applications/example.emblemix.Emblemix.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/example.emblemix.Emblemix.metainfo.xml" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log" >&2; fail "appstreamcli validate"; }
grep -q '^\.TH EMBLEMIX 6' "$root/share/man/man6/emblemix.6" || fail "the manual page has no title line"

# One version everywhere: --version, the metainfo's release, the manual page.
version=$("$root/bin/emblemix" --version)
grep -q "<release version=\"$version\"" "$root/share/metainfo/example.emblemix.Emblemix.metainfo.xml" ||
  fail "the metainfo has no release $version"
grep -q "Emblemix $version" "$root/share/man/man6/emblemix.6" || fail "the manual page is not of $version"

run "$root/bin/emblemix"
ln -s "$root/bin/emblemix" "$work/emblemix-link"
run "$work/emblemix-link"
mv "$work/stage" "$work/moved"
root=$work/moved$prefix
run "$root/bin/emblemix"

mv "$root/share/emblemix" "$root/share/emblemix.away"
set +e
"$root/bin/emblemix" --headless --frames 5 --data-dir "$work/data-missing" >"$work/missing.log" 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || { cat "$work/missing.log" >&2; fail "missing resources exited with $status, not 1"; }
grep -q "resources are not there" "$work/missing.log" || fail "missing resources said: $(cat "$work/missing.log")"

if [ "$package" = --package ]; then
  (cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
  deb=$(ls "$work"/pkg/emblemix_"$version"_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libsdl2-2.0-0 libsdl2-image libsdl2-ttf libsdl2-mixer libsqlite3 libcurl; do
    grep -q "$lib" <<<"$depends" || fail "the package's dependencies lack $lib: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
  dpkg-deb -c "$deb" >"$work/contents"
  grep -q './usr/bin/emblemix$' "$work/contents" || fail "the package has no usr/bin/emblemix"
  grep -q './usr/share/emblemix/StreamingAssets/level.csv$' "$work/contents" || fail "the package has no levels"
  if [ -n "${INSTALL_DEB_TO:-}" ]; then cp "$deb" "$INSTALL_DEB_TO/"; fi
fi
echo "install test: passed"
