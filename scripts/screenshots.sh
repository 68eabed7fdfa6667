#!/usr/bin/env bash
# Runs qtx-config on its simulated transmitter under Xvfb and saves a picture
# of the main window with each page active, the table editor, the port dialog
# the whole 1366x768 screen, the trend, the frames, a download's review and
# the commissioning record into the folder given, in English or, with "de",
# on a German desktop. --manual takes the manual's pictures in both languages.
# Usage: scripts/screenshots.sh FOLDER [de] | scripts/screenshots.sh --manual
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --manual ]]; then
    # Each manual takes the pictures it names, from its own language's run.
    pictures=$(mktemp -d)
    trap 'rm -rf "$pictures"' EXIT
    bash "$0" "$pictures/en"
    bash "$0" "$pictures/de" de
    for language in en de; do
        manual=docs/manual
        [[ $language == de ]] && manual=docs/manual/de
        grep -o 'images/[a-z0-9-]*\.png' "$manual/index.html" | sort -u | while read -r picture; do
            cp "$pictures/$language/${picture#images/}" "$manual/$picture"
        done
    done
    exit 0
fi
out=${1:?usage: scripts/screenshots.sh FOLDER [de] | scripts/screenshots.sh --manual}
language=${2:-en}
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
if [[ $language == de ]]; then
    export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
fi
xvfb-run -a -s "-screen 0 1366x768x24" ./build/ui/qtx-config-screenshots "$out"
