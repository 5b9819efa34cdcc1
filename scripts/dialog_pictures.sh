#!/usr/bin/env bash
# Photographs each tool's dialog as wine draws it, with a built-in preset
# loaded, into docs/: builds cvnhost.exe with the windows preset, opens every
# dialog with it inside wine's desktop under Xvfb, takes the screen with
# ImageMagick's import and crops it to the dialog.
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
