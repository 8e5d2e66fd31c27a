#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks the desktop entry and the metainfo, and runs
# the installed program headless, driven by the driver plugin, from its installed location: the
# scratch prefix is mounted over the configured prefix in a private mount namespace, so the
# program runs from the very bin/ it was configured for while the real one stays untouched. It
# runs there as root and as another user; neither run may write anything under the prefix, and
# each must leave its snapshot in its own data directory.
# usage: install_test.sh BUILD_DIR DRIVER_PLUGIN CONFIGURED_PREFIX CONFIGURED_BINDIR
set -euo pipefail

build=$1
plugin=$2
configured_prefix=$3
configured_bindir=$4
source "$(dirname "${BASH_SOURCE[0]}")/judge_report.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate appstreamcli setpriv timeout unshare man pdfinfo; do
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

id=org.vevuzov.vevuzov
for file in bin/vevuzov share/applications/$id.desktop share/icons/hicolor/256x256/apps/$id.png \
    share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml \
    lib/vevuzov/print/libvevuzov_print.so lib/vevuzov/sound/libvevuzov_sound.so \
    share/man/man1/vevuzov.1.gz; do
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

# The manual page: gzip without a time stamp or file name (as Debian wants it), formatted by man
# without a warning, and naming every option.
manpage=$prefix/share/man/man1/vevuzov.1.gz
gzip -t "$manpage" || fail "the manual page is not gzip"
gzip_head=$(od -An -v -tx1 -N8 "$manpage" | tr -d ' \n')
[ "${gzip_head:6:10}" = 0000000000 ] || fail "the manual page's gzip header keeps a name or a time"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -E UTF-8 -l "$manpage" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man warns about the manual page: $man_warnings"
man_text=$(LC_ALL=C.UTF-8 MANWIDTH=100 man -E UTF-8 -l "$manpage" 2>/dev/null)
for word in --pdf --max --min --mode --sheets --answers --code --help --version 练习卷; do
    grep -q -- "$word" <<<"$man_text" || fail "the manual page does not name $word"
done

# Qt finds generic plugins in a generic/ folder on its plugin path.
mkdir -p "$scratch/plugins/generic"
cp "$plugin" "$scratch/plugins/generic/"
chmod -R a+rX "$scratch"
listing() { (cd "$prefix" && find . -printf '%p %y %s %m\n' | sort); }
installed=$(listing)

# The program's bin/ relative to its prefix, as configured.
case "$configured_bindir" in
"$configured_prefix"/*) bindir=${configured_bindir#"$configured_prefix"/} ;;
*) fail "the configured bin/ $configured_bindir lies outside the prefix $configured_prefix" ;;
esac

# run_program LABEL HOME WRAPPER... runs the installed program through the wrapper with its own
# home, and judges what the driver saw.
run_program() {
    local label=$1 home=$2
    shift 2
    local status=0
    env HOME="$home" XDG_RUNTIME_DIR="$home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen \
        QT_PLUGIN_PATH="$scratch/plugins" QT_QPA_GENERIC_PLUGINS=vevuzovinstalldriver \
        timeout --kill-after=10 120 "$@" 2>"$scratch/stderr" || status=$?
    sed "s/^/[$label] /" "$scratch/stderr" >&2

    [ "$status" -eq 0 ] || fail "$label: the installed program ended with exit code $status"
    judge_report "$label" "$scratch/stderr" yes

    [ "$(listing)" = "$installed" ] || {
        diff <(echo "$installed") <(listing) >&2 || true
        fail "$label: the run wrote under the install prefix"
    }
}

# The snapshot of a run from the installed location: a JPEG in the user's data directory.
expect_snapshot_in() {
    local label=$1 home=$2
    local snapshot=$home/.local/share/vevuzov/1.jpg
    [ -f "$snapshot" ] && [ ! -L "$snapshot" ] || fail "$label: no snapshot at $snapshot"
    [ "$(od -An -tx1 -N2 "$snapshot" | tr -d ' ')" = ffd8 ] || fail "$label: $snapshot is no JPEG"
    echo "$label: snapshot in $snapshot, nothing under the prefix"
}

new_home() { # new_home NAME [OWNER]
    local home=$scratch/$1
    mkdir -p "$home"
    [ -z "${2:-}" ] || chown "$2" "$home"
    chmod 0700 "$home"
    echo "$home"
}

# Mounting the scratch prefix over the configured one hides what lies there for the run; over "/"
# or /usr that would hide the system the program runs on.
namespace=()
case "$(realpath -m "$configured_prefix")" in
/ | /usr) echo "SKIP installed location: the configured prefix $configured_prefix is the system's" >&2 ;;
*)
    if [ ! -d "$configured_prefix" ]; then
        echo "SKIP installed location: $configured_prefix does not exist to mount over" >&2
    elif [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
        namespace=(unshare --mount --propagation private)
    elif unshare --user --map-root-user --mount true 2>/dev/null; then
        namespace=(unshare --user --map-root-user --mount --propagation private)
    else
        echo "SKIP installed location: no private mount namespace can be made here" >&2
    fi
    ;;
esac
# In the namespace: the scratch prefix over the configured one, then the command.
over_prefix=(sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$prefix" "$configured_prefix")

if [ ${#namespace[@]} -gt 0 ]; then
    home=$(new_home root-home)
    run_program "installed, $(id -un)" "$home" \
        "${namespace[@]}" "${over_prefix[@]}" "$configured_prefix/$bindir/vevuzov"
    expect_snapshot_in "installed, $(id -un)" "$home"

    if [ "$(id -u)" -eq 0 ]; then
        # Another user: a throwaway user id that no account uses, so no account is made for it.
        uid=61000
        while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do uid=$((uid + 1)); done
        home=$(new_home other-home "$uid:$uid")
        run_program "installed, user $uid" "$home" \
            "${namespace[@]}" "${over_prefix[@]}" \
            setpriv --reuid="$uid" --regid="$uid" --clear-groups "$configured_prefix/$bindir/vevuzov"
        expect_snapshot_in "installed, user $uid" "$home"
    else
        echo "SKIP installed location as another user: only root can switch users" >&2
    fi
else
    # Not at the installed location, the program writes beside itself; into a read-only bin/
    # that must fail cleanly. Root writes through permissions, so it runs as nobody.
    run_as=()
    home_owner=
    if [ "$(id -u)" -eq 0 ]; then
        run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        home_owner=nobody:nogroup
    fi
    home=$(new_home home "$home_owner")
    chmod 0555 "$prefix/bin"
    installed=$(listing)
    run_program "scratch prefix" "$home" "${run_as[@]}" "$prefix/bin/vevuzov"
fi
# The command line on a machine with no display: no platform named, none to connect to. It
# writes the set where it is told and nothing under the prefix.
home=$(new_home cli-home)
installed=$(listing)
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_RUNTIME_DIR="$home" \
    timeout --kill-after=10 120 "$prefix/bin/vevuzov" --pdf "$home/week.pdf" \
    --mode 除法运算 --max 100 --min 2 --sheets 3 --answers >"$scratch/codes" 2>"$scratch/stderr" ||
    status=$?
sed "s/^/[command line] /" "$scratch/stderr" >&2
[ "$status" -eq 0 ] || fail "command line: vevuzov --pdf ended with exit code $status"
[ "$(grep -c $'^[123]\t5\.100\.2\.' "$scratch/codes")" -eq 3 ] ||
    fail "command line: no three codes listed: $(cat "$scratch/codes")"
pdfinfo "$home/week.pdf" | grep -q '^Pages: *6$' || fail "command line: week.pdf does not hold 6 pages"
[ "$(listing)" = "$installed" ] || fail "command line: the run wrote under the install prefix"

echo "install test passed"
