#!/usr/bin/env bash
# Fails when a text of the window has no finished translation: refreshes a
# copy of each .ts file from the sources with lupdate and lists what is
# unfinished in it. Usage: scripts/check-translations.sh LUPDATE
set -euo pipefail
lupdate=${1:?usage: scripts/check-translations.sh LUPDATE}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in ui/translations/*.ts; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    bash scripts/update-translations.sh "$lupdate" "$copy"
    if grep -q 'type="unfinished"' "$copy"; then
        echo "$ts: texts without a translation (cmake --build build --target update_translations, then translate them):"
        grep -B2 'type="unfinished"' "$copy" | grep '<source>' || true
        status=1
    fi
done
exit $status
