#!/usr/bin/env bash
# Installs what is missing, builds, and uploads from the built-in simulated transmitter.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target qtx qtx-sim
./build/cli/qtx --demo upload
