#!/usr/bin/env bash
# Builds the Debian packages from a built tree, checks them with lintian,
# installs them, builds a C and a CMake consumer of the library against the
# installed development package, and removes them again.
# Usage: scripts/check-packages.sh BUILD_DIR   (needs root or sudo)
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
packages=(qtx-cli qtx-configuration libcabledock1 libcabledock-dev)

(cd "$build" && rm -f ./*.deb && cpack -G DEB)
debs=()
for package in "${packages[@]}"; do
    debs+=("$build/${package}_"*.deb)
done
for deb in "${debs[@]}"; do
    dpkg-deb --info "$deb"
    dpkg-deb --contents "$deb"
done
lintian --fail-on error,warning --pedantic --tag-display-limit 0 "${debs[@]}"

work=$(mktemp -d)
trap '"${sudo_cmd[@]}" apt-get remove --purge -y "${packages[@]}" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
echo "-- the command line alone: no Qt library, and the PDF report names its package"
for field in Depends Recommends; do
    if dpkg-deb --field "$build"/qtx-cli_*.deb "$field" | grep -i -E "libqt|qt6"; then
        echo "qtx-cli's $field name Qt" >&2
        exit 1
    fi
done
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "$build"/qtx-cli_*.deb \
    "$build"/libcabledock1_*.deb
if ldd /usr/bin/qtx /usr/bin/qtx-sim | grep libQt; then
    echo "qtx-cli's programs link Qt" >&2
    exit 1
fi
qtx --demo upload >/dev/null
if qtx --demo report -o "$work/report.pdf" 2>"$work/report.err"; then
    echo "qtx report wrote a PDF without its module" >&2
    exit 1
fi
grep -q "qtx-configuration package brings it" "$work/report.err"

"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${debs[@]}"

echo "-- a C99 program through pkg-config"
# shellcheck disable=SC2046
gcc -std=c99 -Wall -Wextra -Wpedantic -Werror "$source_dir/packaging/consumers/c/list_ports.c" \
    $(pkg-config --cflags --libs cabledock) -o "$work/list_ports"
"$work/list_ports"

echo "-- a CMake project through find_package"
cmake -S "$source_dir/packaging/consumers/cmake" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="-Wall -Wextra -Wpedantic -Werror" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" >/dev/null
cmake --build "$work/cmake"
"$work/cmake/list_ports_c"
"$work/cmake/list_ports_cxx"
echo "-- the installed programs find their modules"
qtx --version
qtx-config --version
qtx --demo report -o "$work/report.pdf"
test -s "$work/report.pdf"

echo "-- removal"
"${sudo_cmd[@]}" apt-get remove --purge -y "${packages[@]}"
trap 'rm -rf "$work"' EXIT
for left in /usr/bin/qtx /usr/include/cabledock/cabledock.h \
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libcabledock.so.1"; do
    if [[ -e $left ]]; then
        echo "still installed after removal: $left" >&2
        exit 1
    fi
done
echo "packages: built, lintian clean, installed, used from C and CMake, removed"
