#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

bash scripts/install-deps.sh --tests
# ccache (when there) hashes paths below the checkout relative to it, so
# another clone's build hits the same objects; the window's precompiled
# headers are cached like any object.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTX_WERROR=ON -DQTX_BUILD_TESTS=ON \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build_dir" -j"$(nproc)"
# Most suites wait on the simulated wire, so several run a core.
ctest --test-dir "$build_dir" --output-on-failure -j"${QTX_TEST_JOBS:-$(($(nproc) * 4))}"
