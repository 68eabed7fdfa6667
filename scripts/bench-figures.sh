#!/usr/bin/env bash
# Runs the timing programs and puts what they print into the README, between
# its "<!-- bench:NAME -->" and "<!-- /bench:NAME -->" lines. By hand, on a
# quiet machine with Xvfb (the figures are the machine's, not the project's):
#     scripts/bench-figures.sh [BUILD_DIR]
# QTX_MONITOR_SECONDS shortens the monitor log's ten minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The window's settings, record and lock stay out of the user's own.
export XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work XDG_RUNTIME_DIR=$work CANBERRA_DRIVER=null
chmod 700 "$work"
screen=(xvfb-run -a -s "-screen 0 1366x768x24")
qtx=$build/cli/qtx
sim=$build/sim/qtx-sim

echo "wire timing, default profile..." >&2
"$build/bench/wire_timing" --runs 3 "$qtx" "$sim" >"$work/wire-default"
echo "wire timing, fast profile..." >&2
"$build/bench/wire_timing" --fast --runs 3 "$qtx" "$sim" >"$work/wire-fast"
echo "the window..." >&2
"${screen[@]}" "$build/bench/ui_responsiveness" --runs 5 | sed -n '/^[0-9]* runs,/,$p' >"$work/window"
echo "the trend..." >&2
"${screen[@]}" "$build/bench/trend_redraw" >"$work/trend"
echo "the monitor log..." >&2
"$build/bench/monitor_logging" "$qtx" "$sim" "${QTX_MONITOR_SECONDS:-600}" >"$work/monitor"

# Each block replaces what stands between its markers, indented as a code block.
for name in wire-default wire-fast window trend monitor; do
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
