#!/bin/sh
# Every translation is whole and current: lupdate, run over the sources into a copy
# of each .ts, leaves no text untranslated and none that the sources no longer have.
#   check_complete.sh LUPDATE SOURCE_DIR
set -eu
lupdate=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/daywheel-ts.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
status=0 found=0
for ts in "$source"/translations/daywheel_*.ts; do
    [ -e "$ts" ] || continue
    found=1
    copy=$work/$(basename "$ts")
    cp -- "$ts" "$copy"
    (cd "$source" && "$lupdate" -silent -locations none app calendar clock controls setting system window -ts "$copy")
    for kind in unfinished obsolete vanished; do
        count=$(grep -c "type=\"$kind\"" "$copy" || true)
        if [ "$count" -ne 0 ]; then
            echo "$(basename "$ts"): $count $kind:" >&2
            grep -B3 "type=\"$kind\"" "$copy" | grep '<source>' | sed 's/^ */    /' >&2
            status=1
        fi
    done
    if ! cmp -s "$ts" "$copy"; then
        echo "$(basename "$ts") is not as lupdate writes it; run scripts/update-translations:" >&2
        diff -u "$ts" "$copy" | head -20 >&2
        status=1
    fi
done
[ "$found" -eq 1 ] || { echo "no translations in $source/translations" >&2; exit 1; }
exit $status
