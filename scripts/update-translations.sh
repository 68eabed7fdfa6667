#!/usr/bin/env bash
# Refreshes the .ts files (or the copies named) from the sources with lupdate:
# the window's texts, filed by class as lupdate reads them without the
# include paths (the program looks them up that way), and the session's,
# which the window translates through Tr.
# Usage: scripts/update-translations.sh LUPDATE [TS_FILE...]
set -euo pipefail
lupdate=${1:?usage: scripts/update-translations.sh LUPDATE [TS_FILE...]}
shift
cd "$(dirname "$0")/.."
if [[ $# -eq 0 ]]; then
    set -- ui/translations/*.ts
fi
mapfile -t sources < <(find ui session \( -path ui/tests -o -path session/tests \) -prune -o \
    \( -name "*.cpp" -o -name "*.h" \) -print | sort)
for ts in "$@"; do
    "$lupdate" -silent -no-obsolete -locations none \
        -tr-function-alias "translate+=Tr,QT_TRANSLATE_NOOP+=TrNoop" "${sources[@]}" -ts "$ts" \
        2>/dev/null
done
