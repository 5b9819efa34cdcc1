#!/usr/bin/env bash
# Photographs each tool's dialog as wine draws it, with a built-in preset
# loaded, into docs/: builds cvnhost.exe with the windows preset, opens every
# dialog with it inside wine's desktop under Xvfb, takes the screen with
# ImageMagick's import and crops it to the dialog. One more picture shows the
# FM dialog being used: a preview drawn and an envelope point being dragged
# (xdotool, on the places cvnhost --list-controls gives).
#   scripts/dialog_pictures.sh [OUT_DIR]        (default: docs/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$top/build/windows/bin
export WINEPREFIX=$top/build/windows/picture-prefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32

# One picture, inside Xvfb: NAME ROW PRESET OUT_DIR.
if [ "${1:-}" = --shoot ]; then
    name=$2 row=$3 preset=$4 out=$5
    shot=$(mktemp --suffix=.png)
    (cd "$bin" && wine explorer /desktop=shot,1024x768 cvnhost.exe "$row" --preset "$preset" \
        --hold 8000 >/dev/null 2>&1) &
    sleep 6
    import -window root "$shot"
    wait
    wineserver -w
    # The desktop is one colour round the dialog at its top left corner.
    convert "$shot" -trim +repage "$out/${name}_dialog.png"
    rm -f "$shot"
    echo "$out/${name}_dialog.png"
    exit 0
fi

# The FM dialog in use, inside Xvfb: OUT_DIR.
if [ "${1:-}" = --shoot-editing ]; then
    out=$2
    shot=$(mktemp --suffix=.png)
    controls=$(mktemp)
    (cd "$bin" && wine explorer /desktop=shot,1024x768 cvnhost.exe fm --preset 2 \
        --list-controls --hold 12000 >"$controls" 2>/dev/null) &
    sleep 6
    rect() { tr -d '\r' <"$controls" | awk -v id="$1" '$1 == id { print $2, $3, $4, $5; exit }'; }
    read -r -a p <<<"$(rect 74)"
    xdotool mousemove $(((p[0] + p[2]) / 2)) $(((p[1] + p[3]) / 2)) click 1
    sleep 1
    # Operator 1's point (288, 23), 3 pixels in from the envelope's sides.
    read -r -a e <<<"$(rect 110)"
    across=$((e[2] - e[0] - 7)) up=$((e[3] - e[1] - 7))
    x=$((e[0] + 3 + (288 * across + 250) / 500)) y=$((e[1] + 3 + up - (23 * up + 50) / 100))
    xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 15)) $((y - 20)) \
        mousemove $((x + 30)) $((y - 40))
    sleep 0.5
    import -window root "$shot"
    xdotool mouseup 1
    wait
    wineserver -w
    convert "$shot" -trim +repage "$out/fm_editing.png"
    rm -f "$shot" "$controls"
    echo "$out/fm_editing.png"
    exit 0
fi

source "$top/scripts/dependencies.sh"
cvn_require_packages pictures
out=$(mkdir -p "${1:-$top/docs}" && cd "${1:-$top/docs}" && pwd)
cmake --preset windows -S "$top" >/dev/null
cmake --build --preset windows -j "$(nproc)" --target cvnhost
source "$top/scripts/wine_prefix.sh"
cvn_wine_prefix "$WINEPREFIX" >/dev/null 2>&1
# name, tool row, built-in preset row
for picture in "simple 0 3" "fm 1 2" "dtmf 2 1"; do
    read -r name row preset <<<"$picture"
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" --shoot "$name" "$row" "$preset" "$out"
done
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --shoot-editing "$out"
