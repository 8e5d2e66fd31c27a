#!/usr/bin/env bash
# Set-up, build and test commands for a Debian 12 machine. See README.md.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# What building and running the program need; each command adds what its own work needs.
run_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev
              libqt6multimedia6 libqt6sql6-sqlite qt6-qpa-plugins libgl-dev fonts-noto-cjk
              fonts-wqy-microhei qt6-translations-l10n libsqlite3-dev)
# The tests read PDFs, render the manual page, validate the desktop files and build and check
# the Debian packages, and hold the tree to .clang-format.
test_packages=(poppler-utils man-db desktop-file-utils appstream lintian dpkg-dev clang-format)
bench_packages=(libbenchmark-dev xvfb xauth)
package_packages=(dpkg-dev)
fuzz_packages=(clang libclang-rt-14-dev)

install_missing() { # install_missing PACKAGE...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() { # build DIR [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir"
}

case "${1:-}" in
run)
    install_missing "${run_packages[@]}"
    build build -DCMAKE_BUILD_TYPE=Release -DVEVUZOV_TESTS=OFF
    exec ./build/bin/vevuzov
    ;;
test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    build build-test -DCMAKE_BUILD_TYPE=Debug -DVEVUZOV_SANITIZE=ON -DVEVUZOV_WERROR=ON
    ctest --test-dir build-test --output-on-failure -j "$(nproc)"
    ;;
bench)
    install_missing "${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    exec bench/run_figures.sh "${@:2}"
    ;;
package)
    install_missing "${run_packages[@]}" "${package_packages[@]}"
    # The package's files go under /usr, and the program must know that it runs from there.
    build build-release -DCMAKE_BUILD_TYPE=Release -DVEVUZOV_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
    (cd build-release && cpack -G DEB)
    ;;
fuzz)
    install_missing "${run_packages[@]}" "${fuzz_packages[@]}"
    exec tests/fuzz/run.sh "${@:2}"
    ;;
*)
    echo "usage: $0 run|test|bench|package|fuzz" >&2
    exit 2
    ;;
esac
