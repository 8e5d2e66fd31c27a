#!/usr/bin/env bash
# Runs an installed program headless, driven by the driver plugin, and judges what the driver saw.
# usage: drive_installed.sh PREFIX DRIVER_PLUGIN yes|no   (is the sound module installed?)
# Every folder above PREFIX must let others through: as root, the program runs as nobody.
set -euo pipefail

prefix=$1
plugin=$2
sound=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in setpriv timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

scratch=$(mktemp -d)
cleanup() {
    chmod -R u+w "$prefix/bin" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Qt finds generic plugins in a generic/ folder on its plugin path.
mkdir -p "$scratch/plugins/generic" "$scratch/home"
cp "$plugin" "$scratch/plugins/generic/"

# Root writes anywhere whatever the permissions, so as root the program runs as nobody, who must
# be able to reach the prefix but not to write into bin/.
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$scratch/home"
fi
chmod -R a+rX "$scratch" "$prefix"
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
expect 'wrong frames shown 7'
expect "sound module loaded $sound"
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
echo "the installed program ran as expected"
