#!/usr/bin/env bash
# Runs qtx-config on its simulated transmitter under Xvfb and saves a picture
# of the main window with each page active, the table editor, the port dialog
# and the whole 1366x768 screen into the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/screenshots.sh FOLDER}
mkdir -p "$out"
out=$(cd "$out" && pwd)

bash scripts/install-deps.sh --tests
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target qtx-config-screenshots
# A private settings folder: the pictures never depend on the user's own.
export XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
xvfb-run -a -s "-screen 0 1366x768x24" ./build/ui/qtx-config-screenshots "$out"
