#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks the desktop entry and the metainfo, and runs the
# installed program headless, driven by the driver plugin.
# usage: install_test.sh BUILD_DIR DRIVER_PLUGIN
set -euo pipefail

build=$1
plugin=$2
here=$(dirname "${BASH_SOURCE[0]}")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (./dev.sh installs it)"
done

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod a+rx "$scratch"
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.vevuzov.vevuzov
for file in bin/vevuzov share/applications/$id.desktop share/icons/hicolor/256x256/apps/$id.png \
    share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml \
    lib/vevuzov/sound/libvevuzov_sound.so; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/vevuzov" ] || fail "bin/vevuzov is not executable"
# A PNG starts with its signature, then the header chunk with the width and height.
icon=$prefix/share/icons/hicolor/256x256/apps/$id.png
icon_head=$(od -An -v -tx1 -N24 "$icon" | tr -d ' \n')
[ "$icon_head" = 89504e470d0a1a0a0000000d494844520000010000000100 ] ||
    fail "the icon is not a 256 x 256 PNG"

desktop-file-validate "$prefix/share/applications/$id.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"
# The metainfo together with the desktop entry and the icons it names, hints and all.
remarks=$(appstreamcli validate-tree --pedantic --no-net "$prefix" 2>&1) ||
    fail "appstreamcli rejects the installed metainfo: $remarks"
! grep -E '^\s*[EWIP]: ' <<<"$remarks" || fail "appstreamcli has remarks on the installed metainfo"

"$here/drive_installed.sh" "$prefix" "$plugin" yes
echo "install test passed"
