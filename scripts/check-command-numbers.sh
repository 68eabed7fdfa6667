#!/usr/bin/env bash
# Command numbers live in device/command_table.h (and the command classes that
# carry their own); everything else names them. Fails on a number sent,
# compared with a reply's command or chained outside the tables.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
# A number sent, compared with or given to a command, a case label of two
# digits or more (single-digit labels are modes and page indexes), and a chain
# row that opens with or names a number.
pattern='(send|SendCommand|next)\( *[0-9]+|commandNumber *[!=]?= *[0-9]+|[0-9]+ *[!=]= *[a-z.>-]*commandNumber|command == [0-9]+|case [0-9]{2,}:'
chain='(Next|End|Do|Wait)\( *[0-9]+|(Activities\(\{[^}]*\}\)|kUploading|kReadingConfiguration|kAnyActivity), *[0-9]+'
found=$( {
    grep -rnE "$pattern" --include='*.cpp' --include='*.h' session ui cli device
    grep -nE "$chain" session/controller/chain_table.cpp | sed 's|^|session/controller/chain_table.cpp:|'
} | grep -vE '^device/(command_table|[a-z_]*_commands)\.|^device/qtx_commands\.h|/tests/' || true)
if [ -n "$found" ]; then
    echo "command numbers outside the command and chain tables (use device::cmd names):"
    echo "$found"
    exit 1
fi
echo "command numbers: only in the tables"
