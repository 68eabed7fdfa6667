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
QTX_TR_ALIASES="translate+=Tr,QT_TRANSLATE_NOOP+=TrNoop"
for ts in ui/translations/*.ts; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    # The window's texts and the session's, which the window translates through Tr.
    mapfile -t sources < <(find ui session \( -path ui/tests -o -path session/tests \) -prune -o \
        \( -name "*.cpp" -o -name "*.h" \) -print | sort)
    "$lupdate" -silent -no-obsolete -locations none -tr-function-alias "$QTX_TR_ALIASES" \
        "${sources[@]}" -ts "$copy" 2>/dev/null
    if grep -q 'type="unfinished"' "$copy"; then
        echo "$ts: texts without a translation (cmake --build build --target update_translations, then translate them):"
        grep -B2 'type="unfinished"' "$copy" | grep '<source>' || true
        status=1
    fi
done
exit $status
