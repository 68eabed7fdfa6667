#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

bash scripts/install-deps.sh --tests
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTX_WERROR=ON -DQTX_BUILD_TESTS=ON \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build_dir" -j"$(nproc)"
# Most suites wait on the simulated wire, so several run a core.
ctest --test-dir "$build_dir" --output-on-failure -j"${QTX_TEST_JOBS:-$(($(nproc) * 4))}"
