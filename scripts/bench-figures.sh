#!/usr/bin/env bash
# Runs the timing programs and puts what they print into the README, between
# its "<!-- bench:NAME -->" and "<!-- /bench:NAME -->" lines. By hand, on a
# quiet machine with Xvfb (the figures are the machine's, not the project's):
#     scripts/bench-figures.sh [BUILD_DIR [NAME...]]
# NAMEs choose blocks (wire-default wire-fast window stall trend monitor
# scan live loopcheck batch); by default those the README has a place for (window stall
# scan live). QTX_MONITOR_SECONDS shortens the monitor log's ten
# minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
names=("$@")
if ((${#names[@]} == 0)); then
    names=(window stall scan live)
fi
chosen() {
    local name
    for name in "${names[@]}"; do
        [[ $name == "$1" ]] && return 0
    done
    return 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The window's settings, record and lock stay out of the user's own.
export XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work XDG_RUNTIME_DIR=$work CANBERRA_DRIVER=null
chmod 700 "$work"
screen=(xvfb-run -a -s "-screen 0 1366x768x24")
qtx=$build/cli/qtx
sim=$build/sim/qtx-sim

if chosen wire-default; then
    echo "wire timing, default profile..." >&2
    "$build/bench/wire_timing" --runs 3 "$qtx" "$sim" >"$work/wire-default"
fi
if chosen wire-fast; then
    echo "wire timing, fast profile..." >&2
    "$build/bench/wire_timing" --fast --runs 3 "$qtx" "$sim" >"$work/wire-fast"
fi
if chosen window; then
    echo "the window..." >&2
    "${screen[@]}" "$build/bench/ui_responsiveness" --runs 5 | sed -n '/^[0-9]* runs,/,$p' >"$work/window"
fi
if chosen stall; then
    echo "the window's start on a COM port and with --demo..." >&2
    {
        "${screen[@]}" "$build/bench/startup_stall" --runs 7 "$build/ui/qtx-config" "$sim"
        "${screen[@]}" "$build/bench/startup_stall" --runs 7 --demo "$build/ui/qtx-config" "$sim"
    } >"$work/stall"
fi
if chosen trend; then
    echo "the trend..." >&2
    "${screen[@]}" "$build/bench/trend_redraw" >"$work/trend"
fi
if chosen monitor; then
    echo "the monitor log..." >&2
    "$build/bench/monitor_logging" "$qtx" "$sim" "${QTX_MONITOR_SECONDS:-600}" >"$work/monitor"
fi
if chosen scan; then
    echo "a loop scan..." >&2
    "$build/bench/scan_timing" --runs 3 "$qtx" "$sim" >"$work/scan"
fi
if chosen loopcheck; then
    echo "loop checks at the paced wire's pace..." >&2
    "$build/bench/loop_check_timing" --runs 3 "$qtx" "$sim" >"$work/loopcheck"
fi
if chosen batch; then
    echo "a batch of 20 devices and their operations one by one (about 20 minutes)..." >&2
    "$build/bench/batch_timing" "$qtx" "$sim" >"$work/batch"
fi
if chosen live; then
    echo "uploads on a shared bus (about an hour for 100 a case)..." >&2
    "$build/bench/live_loop_uploads" --uploads "${QTX_LIVE_UPLOADS:-100}" "$qtx" "$sim" >"$work/live"
fi

# Each block replaces what stands between its markers, indented as a code block.
for name in "${names[@]}"; do
    awk -v name="$name" -v figures="$work/$name" '
        $0 == "<!-- bench:" name " -->" {
            print; print ""
            while ((getline line < figures) > 0) print "    " line
            print ""; skipping = 1; found = 1; next
        }
        $0 == "<!-- /bench:" name " -->" { skipping = 0 }
        !skipping { print }
        END { if (!found) { print "no marker for " name > "/dev/stderr"; exit 1 } }
    ' README.md >"$work/README.md"
    cp "$work/README.md" README.md
done
echo "README.md: figures replaced; check with git diff" >&2
