#!/usr/bin/env bash
# Builds the Debian packages in Release as `./dev.sh package` does and checks them: lintian, the
# dependencies, every installed file in exactly one package, the main package's metainfo with its
# desktop entry and icons, and the main package run on its own, silently, without the sound one.
# usage: package_test.sh SOURCE_DIR BUILD_DIR DRIVER_PLUGIN
set -euo pipefail

source_dir=$1
build=$2
plugin=$3
source "$(dirname "${BASH_SOURCE[0]}")/judge_report.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in lintian dpkg-deb dpkg-shlibdeps readelf appstreamcli setpriv timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (./dev.sh installs it)"
done

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEVUZOV_TESTS=OFF -DVEVUZOV_WERROR=ON \
    -DCMAKE_INSTALL_PREFIX=/usr >"$build.log" 2>&1 || { cat "$build.log"; fail "configuring the Release build failed"; }
cmake --build "$build" >>"$build.log" 2>&1 || { cat "$build.log"; fail "the Release build failed"; }
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB) >>"$build.log" 2>&1 || { cat "$build.log"; fail "cpack failed"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
main=$build/vevuzov_${version}_$arch.deb
sound=$build/vevuzov-sound_${version}_$arch.deb
[ -f "$main" ] && [ -f "$sound" ] || fail "cpack made $(ls "$build"/*.deb)"

# No error, no warning, no information: every tag is a fault, but for the tolerated ones (none).
tolerated=()
lintian_out=$(lintian --pedantic --display-info --tag-display-limit 0 --fail-on none \
    "$main" "$sound" 2>&1) || fail "lintian did not run: $lintian_out"
echo "$lintian_out"
faults=$({ grep -E '^[EWIPX]: ' <<<"$lintian_out" || true; } | while read -r _ _ tag _; do
    [[ " ${tolerated[*]} " == *" $tag "* ]] || echo "$tag"
done)
[ -z "$faults" ] || fail "lintian tags: $(echo $faults)"

field() { dpkg-deb --field "$2" "$1"; }
# The names of a dependency field, one a line, alternatives kept together.
names() { tr ',' '\n' <<<"$1" | sed -E 's/\([^)]*\)//g; s/^ +//; s/ +$//; s/  +/ /g' | sed '/^$/d'; }

main_depends=$(names "$(field Depends "$main")")
for needed in qt6-qpa-plugins libqt6sql6-sqlite 'fonts-noto-cjk | fonts-wqy-microhei' qt6-translations-l10n \
    libqt6widgets6 libqt6printsupport6; do
    grep -qxF "$needed" <<<"$main_depends" || fail "vevuzov does not depend on $needed"
done
! grep -q multimedia <<<"$main_depends" || fail "vevuzov depends on Qt Multimedia"
twice=$(sort <<<"$main_depends" | uniq -d)
[ -z "$twice" ] || fail "vevuzov depends twice on $twice"
[ "$(field Recommends "$main")" = vevuzov-sound ] || fail "vevuzov does not recommend vevuzov-sound"
sound_depends=$(names "$(field Depends "$sound")")
grep -qx libqt6multimedia6 <<<"$sound_depends" || fail "vevuzov-sound misses libqt6multimedia6"
grep -qF "vevuzov (= $version)" <<<"$(field Depends "$sound")" ||
    fail "vevuzov-sound does not depend on this very vevuzov"

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod a+rx "$scratch"

# What an install puts in place, each file in exactly one package.
cmake --install "$build" --prefix "$scratch/installed/usr" >/dev/null
installed=$(cd "$scratch/installed" && find . -type f | sort)
packaged=$( (dpkg-deb --fsys-tarfile "$main" | tar -t; dpkg-deb --fsys-tarfile "$sound" | tar -t) |
    grep -v '/$' | sort)
twice=$(uniq -d <<<"$packaged")
[ -z "$twice" ] || fail "in both packages: $twice"
[ "$installed" = "$packaged" ] ||
    fail "installed and packaged files differ: $(diff <(echo "$installed") <(echo "$packaged"))"

# The main package alone: no Qt Multimedia anywhere in it, a complete desktop tree, and a program
# that works through a whole session with its clips silent.
root=$scratch/root
dpkg-deb --extract "$main" "$root"
while IFS= read -r file; do
    if readelf -h "$file" >/dev/null 2>&1; then
        ! grep -i 'NEEDED.*multimedia' <<<"$(readelf -d "$file")" ||
            fail "${file#"$root"} links Qt Multimedia"
    fi
done < <(find "$root" -type f)
remarks=$(appstreamcli validate-tree --pedantic --no-net "$root" 2>&1) ||
    fail "appstreamcli rejects the main package: $remarks"
! grep -E '^\s*[EWIP]: ' <<<"$remarks" || fail "appstreamcli has remarks on the main package"

# Run from the extracted tree, not from /usr/bin, the program writes its snapshot beside itself;
# into a read-only bin/ that fails cleanly. Root writes through permissions, so it runs as nobody.
mkdir -p "$scratch/plugins/generic" "$scratch/home"
cp "$plugin" "$scratch/plugins/generic/"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$scratch/home"
fi
chmod -R a+rX "$scratch/plugins" "$root"
chmod 0700 "$scratch/home"
chmod 0555 "$root/usr/bin"
status=0
env HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen \
    QT_PLUGIN_PATH="$scratch/plugins" QT_QPA_GENERIC_PLUGINS=vevuzovinstalldriver \
    timeout --kill-after=10 120 "${run_as[@]}" "$root/usr/bin/vevuzov" 2>"$scratch/stderr" ||
    status=$?
cat "$scratch/stderr" >&2
[ "$status" -eq 0 ] || fail "the packaged program ended with exit code $status"
judge_report "vevuzov alone" "$scratch/stderr" no
[ ! -e "$root/usr/bin/1.jpg" ] || fail "the packaged program wrote into its read-only bin/"
echo "package test passed"
