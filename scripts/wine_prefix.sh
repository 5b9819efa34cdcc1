# A wine prefix for the Windows build's programs, sourced by the scripts that
# run them:   cvn_wine_prefix PREFIX
# Makes the prefix when it is missing (wineboot) and gives it wine's own fonts:
# Debian's wine 8 does not read the fonts of fonts-wine in /usr/share/wine/fonts
# (it opens only the prefix's C:\windows\Fonts and fontconfig's folders), so
# without them a request for its symbol font (Marlett, which draws the caption
# buttons and other glyphs) falls back to a text font and the close button
# shows as the letter "r". Linking them into C:\windows\Fonts mends it. The
# dialog templates are laid out in "MS Sans Serif" 8, the bitmap font of
# sserife.fon; without it wine draws them in its outline substitute, whose
# wider text is cut short in the labels sized for the bitmap font ("Current
# operator:" shows as "Current"): it is linked too.
cvn_wine_prefix() {  # cvn_wine_prefix PREFIX
    local prefix=$1 font
    if [ ! -d "$prefix/drive_c/windows" ]; then
        WINEPREFIX=$prefix wineboot -i || return 1
        WINEPREFIX=$prefix wineserver -w
    fi
    mkdir -p "$prefix/drive_c/windows/Fonts"
    for font in /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/sserife.fon; do
        [ -e "$font" ] && ln -sf "$font" "$prefix/drive_c/windows/Fonts/"
    done
    return 0
}
