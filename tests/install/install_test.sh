#!/usr/bin/env bash
# Installs the build into a scratch prefix whose bin/ is read-only, checks the desktop entry and
# the metainfo, and runs the installed program headless, driven by the driver plugin.
# usage: install_test.sh BUILD_DIR DRIVER_PLUGIN
set -euo pipefail

build=$1
plugin=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate appstreamcli setpriv timeout man pdfinfo; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (./dev.sh installs it)"
done

scratch=$(mktemp -d)
cleanup() {
    chmod -R u+w "$scratch" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/vevuzov share/applications/vevuzov.desktop \
    share/icons/hicolor/256x256/apps/vevuzov.png share/metainfo/org.vevuzov.Vevuzov.metainfo.xml \
    lib/vevuzov/libvevuzov_sound.so share/man/man1/vevuzov.1.gz; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/vevuzov" ] || fail "bin/vevuzov is not executable"
# A PNG starts with its signature, then the header chunk with the width and height.
icon=$prefix/share/icons/hicolor/256x256/apps/vevuzov.png
icon_head=$(od -An -v -tx1 -N24 "$icon" | tr -d ' \n')
[ "$icon_head" = 89504e470d0a1a0a0000000d494844520000010000000100 ] ||
    fail "the icon is not a 256 x 256 PNG"

desktop-file-validate "$prefix/share/applications/vevuzov.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/org.vevuzov.Vevuzov.metainfo.xml" ||
    fail "appstreamcli rejects the metainfo"

# Qt finds generic plugins in a generic/ folder on its plugin path.
mkdir -p "$scratch/plugins/generic" "$scratch/home"
cp "$plugin" "$scratch/plugins/generic/"

# Root writes anywhere whatever the permissions, so as root the program runs as nobody, who must
# be able to reach the scratch folder but not to write into bin/.
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$scratch/home"
fi
chmod -R a+rX "$scratch"
chmod 0700 "$scratch/home"
chmod 0555 "$prefix/bin"

status=0
env HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$scratch/plugins" QT_QPA_GENERIC_PLUGINS=vevuzovinstalldriver \
    timeout --kill-after=10 120 "${run_as[@]}" "$prefix/bin/vevuzov" 2>"$scratch/stderr" ||
    status=$?
cat "$scratch/stderr" >&2

[ "$status" -eq 0 ] || fail "the installed program ended with exit code $status"
report=$(grep '^driver: ' "$scratch/stderr" || true)
! grep -q '^driver: FAIL' <<<"$report" || fail "the driver found a fault"

expect() {
    grep -qx "driver: $1" <<<"$report" || fail "no driver line matching '$1'"
}
expect 'main window 564x638'
expect 'worksheet operands in range 100'
expect 'print button shown'
expect 'preview opened "打印窗口"'
expect 'preview closed'

# The preview must show the snapshot just taken, as large as the window at least, and like it.
picture=$(sed -En 's/^driver: preview picture ([0-9]+)x([0-9]+) difference ([0-9.]+)$/\1 \2 \3/p' \
    <<<"$report")
[ -n "$picture" ] || fail "the preview showed no picture"
read -r width height difference <<<"$picture"
[ "$width" -ge 564 ] && [ "$height" -ge 638 ] || fail "the preview picture is ${width}x${height}"
awk -v d="$difference" 'BEGIN { exit !(d < 6) }' ||
    fail "the preview picture differs from the window by $difference per channel"

[ ! -e "$prefix/bin/1.jpg" ] || fail "bin/1.jpg was written into the read-only bin/"
# The manual page: gzip without a time stamp or file name (as Debian wants it), formatted by man
# without a warning, and naming every option.
manpage=$prefix/share/man/man1/vevuzov.1.gz
gzip -t "$manpage" || fail "the manual page is not gzip"
gzip_head=$(od -An -v -tx1 -N8 "$manpage" | tr -d ' \n')
[ "${gzip_head:6:10}" = 0000000000 ] || fail "the manual page's gzip header keeps a name or a time"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -E UTF-8 -l "$manpage" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man warns about the manual page: $man_warnings"
man_text=$(LC_ALL=C.UTF-8 MANWIDTH=100 man -E UTF-8 -l "$manpage" 2>/dev/null)
for option in --pdf --max --min --mode --sheets --answers --code --help --version 练习卷; do
    grep -q -- "$option" <<<"$man_text" || fail "the manual page does not name $option"
done

# The command line on a machine with no display: no platform named, none to connect to.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" \
    timeout --kill-after=10 120 "${run_as[@]}" "$prefix/bin/vevuzov" --pdf "$scratch/home/week.pdf" \
    --mode 除法运算 --max 100 --min 2 --sheets 3 --answers >"$scratch/codes" 2>"$scratch/stderr" ||
    status=$?
cat "$scratch/stderr" >&2
[ "$status" -eq 0 ] || fail "vevuzov --pdf ended with exit code $status"
[ "$(grep -c $'^[123]\t5\.100\.2\.' "$scratch/codes")" -eq 3 ] ||
    fail "vevuzov --pdf did not list three codes: $(cat "$scratch/codes")"
pdfinfo "$scratch/home/week.pdf" | grep -q '^Pages: *6$' || fail "week.pdf does not hold 6 pages"

echo "install test passed"
