#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program on its built-in
# simulated transmitter: the desktop program when a display is there, else the
# command-line program's upload.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTX_BUILD_TESTS=OFF >/dev/null
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    cmake --build build -j"$(nproc)" --target qtx-config
    exec ./build/ui/qtx-config --demo
fi
cmake --build build -j"$(nproc)" --target qtx qtx-sim
./build/cli/qtx --demo upload
echo
echo "No display here, so the command-line program ran. To see the window, run this"
echo "script on a desktop, or take pictures of it: bash scripts/screenshots.sh shots/"
