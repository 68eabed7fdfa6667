#!/usr/bin/env bash
# Runs every fuzz target of a QTX_FUZZ build for a bounded time, starting from
# the seed corpus; fails on the first finding. Usage:
#   fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for target in "$build"/fuzz/fuzz_*; do
    [[ -x $target ]] || continue
    name=$(basename "$target")
    seeds="$here/corpus/${name#fuzz_}"
    mkdir -p "$work/$name/corpus" "$work/$name/findings"
    echo "== $name: ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$name/findings/" "$work/$name/corpus" "$seeds" \
        >"$work/$name/log" 2>&1; then
        echo "!! $name found a fault:"
        tail -60 "$work/$name/log"
        mkdir -p "$build/fuzz-findings"
        cp -r "$work/$name/findings/." "$build/fuzz-findings/" || true
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$name/log" || true
    fi
done
exit $status
