# Installs what a build needs on Debian: apt-get when running as root,
# otherwise prints the exact command and stops. Sourced by the other scripts.
#   cvn_require_packages main|test|pictures

# main: what a native build of cvnsyn needs (windres of binutils compiles the
# resources, the machine's compiler preprocesses them); test: the rest.
cvn_packages_main=(cmake ninja-build g++ make pkg-config libsndfile1-dev portaudio19-dev
                   libcairo2-dev libfftw3-dev
                   binutils-mingw-w64-i686)
cvn_packages_test=("${cvn_packages_main[@]}" libgtest-dev libgmock-dev libbenchmark-dev nettle-dev
                   gcc-mingw-w64-i686 g++-mingw-w64-i686 wine wine32:i386 xvfb xauth sox
                   multimon-ng dtmf2num clang-format clang libclang-rt-dev help2man
                   pulseaudio pulseaudio-utils libasound2-plugins
                   xdotool imagemagick python3 libpulse0:i386 tmux)
# (xdotool and imagemagick: the dialogs driven and photographed under wine;
# libpulse0:i386 for wine's driver and python3: the preview heard through a
# sound server of the test's own; tmux: the bash completion typed into a real
# interactive bash.)
# scripts/dialog_pictures.sh: the Windows build under wine, photographed.
cvn_packages_pictures=("${cvn_packages_main[@]}" gcc-mingw-w64-i686 g++-mingw-w64-i686 wine
                       wine32:i386 xvfb xauth imagemagick xdotool)

cvn_missing_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ "${#missing[@]}" -eq 0 ] || printf '%s\n' "${missing[@]}"
}

cvn_require_packages() {
    local list=("${cvn_packages_main[@]}")
    [ "$1" = test ] && list=("${cvn_packages_test[@]}")
    [ "$1" = pictures ] && list=("${cvn_packages_pictures[@]}")
    local missing
    mapfile -t missing < <(cvn_missing_packages "${list[@]}")
    [ "${#missing[@]}" -eq 0 ] && return 0
    local needs_i386=0 package
    for package in "${missing[@]}"; do
        case "$package" in *:i386) needs_i386=1 ;; esac
    done
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages: ${missing[*]}" >&2
        echo "Install them with:" >&2
        [ "$needs_i386" -eq 1 ] && echo "  sudo dpkg --add-architecture i386" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}" >&2
    if [ "$needs_i386" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    apt-get update -qq
    # With recommends, as measured here: wine wants its fonts and helpers for dialogs.
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
}
