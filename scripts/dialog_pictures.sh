#!/usr/bin/env bash
# Photographs each tool's dialog as wine draws it, with a built-in preset
# loaded, into docs/: builds the windows preset, opens every dialog with
# cvnhost.exe inside wine's desktop under Xvfb, takes the screen with
# ImageMagick's import and crops it to the dialog.
#   scripts/dialog_pictures.sh [OUT_DIR]        (default: docs/)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/dependencies.sh"
cvn_require_packages pictures
out=$(mkdir -p "${1:-$top/docs}" && cd "${1:-$top/docs}" && pwd)

cmake --preset windows -S "$top" >/dev/null
cmake --build --preset windows -j "$(nproc)" --target cvnhost
bin=$top/build/windows/bin

export WINEPREFIX=$top/build/windows/picture-prefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
if [ ! -d "$WINEPREFIX" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi

# name, tool row, preset row
pictures=("simple 0 3" "fm 1 2" "dtmf 2 1")
shoot() {  # shoot NAME ROW PRESET: runs inside Xvfb
    local name=$1 row=$2 preset=$3 shot
    shot=$(mktemp --suffix=.png)
    (cd "$bin" && wine explorer /desktop=shot,1024x768 cvnhost.exe "$row" --preset "$preset" \
        --hold 8000 >/dev/null 2>&1) &
    sleep 6
    import -window root "$shot"
    wait
    # The desktop is one colour round the dialog at its top left corner.
    convert "$shot" -trim +repage "$out/${name}_dialog.png"
    rm -f "$shot"
    echo "$out/${name}_dialog.png"
}
export -f shoot
export bin out
for picture in "${pictures[@]}"; do
    read -r name row preset <<<"$picture"
    xvfb-run -a -s "-screen 0 1024x768x24" \
        bash -c 'shoot "$@"; wineserver -w' shoot "$name" "$row" "$preset"
done
