#!/usr/bin/env bash
# Runs every fuzz target of a QTX_FUZZ build for a bounded time, starting from
# the seed corpus, as many at once as there are processors; fails when any
# target finds a fault. Usage:
#   fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]}
seconds=${2:-30}
parallel=${QTX_FUZZ_JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target's run; its log says what it found.
run_target() {
    local target=$1 name
    name=$(basename "$target")
    local seeds="$here/corpus/${name#fuzz_}"
    mkdir -p "$work/$name/corpus" "$work/$name/findings"
    if "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$name/findings/" "$work/$name/corpus" "$seeds" \
        >"$work/$name/log" 2>&1; then
        echo ok >"$work/$name/result"
    else
        echo fault >"$work/$name/result"
    fi
}

targets=()
for target in "$build"/fuzz/fuzz_*; do
    [[ -x $target ]] && targets+=("$target")
done
running=0
for target in "${targets[@]}"; do
    if ((running >= parallel)); then
        wait -n
        running=$((running - 1))
    fi
    echo "== $(basename "$target"): ${seconds}s"
    run_target "$target" &
    running=$((running + 1))
done
wait

status=0
for target in "${targets[@]}"; do
    name=$(basename "$target")
    if [[ $(cat "$work/$name/result" 2>/dev/null) != ok ]]; then
        echo "!! $name found a fault:"
        tail -60 "$work/$name/log"
        mkdir -p "$build/fuzz-findings"
        cp -r "$work/$name/findings/." "$build/fuzz-findings/" || true
        status=1
    else
        echo "-- $name"
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$name/log" || true
    fi
done
exit $status
