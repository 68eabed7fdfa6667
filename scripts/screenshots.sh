#!/usr/bin/env bash
# Runs qtx-config on its simulated transmitter under Xvfb and saves a picture
# of the main window with each page active, the table editor, the port dialog
# the whole 1366x768 screen, the trend, the frames, a download's review and
# the commissioning record into the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/screenshots.sh FOLDER}
mkdir -p "$out"
out=$(cd "$out" && pwd)

bash scripts/install-deps.sh --tests
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target qtx-config-screenshots
# Private settings and records: the pictures never depend on the user's own,
# and the demo's operations leave nothing in the user's commissioning record.
export XDG_CONFIG_HOME XDG_DATA_HOME
XDG_CONFIG_HOME=$(mktemp -d)
XDG_DATA_HOME=$XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
xvfb-run -a -s "-screen 0 1366x768x24" ./build/ui/qtx-config-screenshots "$out"
