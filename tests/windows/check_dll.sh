#!/usr/bin/env bash
# Checks the Windows modules in BIN_DIR with objdump, as the sound editor and
# the system loader see them:
#   CVNSYN32.DLL   a PE32 i386 DLL exporting exactly CorvanePlugIn
#   every module   imports by name only, from the DLLs allowed for it, and from
#                  no mingw runtime DLL
#   the stand-ins  export every host function under its plain name
# Prints "N passed, N failed" last; exits nonzero on any failure.
#   tests/windows/check_dll.sh BIN_DIR
set -uo pipefail

bin=${1:?usage: check_dll.sh BIN_DIR}
top=$(cd "$(dirname "$0")/../.." && pwd)
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAILED $*"
}
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then pass; else fail "$what"; fi
}

# The system DLLs that each module may import from, and nothing else. Widen a
# list only for a call that a module really makes (ADVAPI32: the SHA-256 that
# gui_float_states takes through the CryptoAPI).
allowed_plugin="CVNKRN32.dll CVNUSR32.dll KERNEL32.dll USER32.dll msvcrt.dll"
allowed_kernel="KERNEL32.dll USER32.dll msvcrt.dll"
# The UI library plays the preview through waveOut (WINMM).
allowed_ui="CVNKRN32.dll KERNEL32.dll USER32.dll GDI32.dll WINMM.dll msvcrt.dll"
allowed_test_host="CVNKRN32.dll CVNUSR32.dll KERNEL32.dll USER32.dll GDI32.dll VERSION.dll ADVAPI32.dll msvcrt.dll"

dump() { "$objdump" -p "$1"; }

# Exported names, one per line.
exports_of() {
    dump "$1" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p'
}

# Imported DLL names, one per line.
import_dlls_of() { dump "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

# The functions a module imports from one DLL, one per line.
imported_functions_of() {  # imported_functions_of MODULE DLL
    dump "$1" | awk -v dll="$2" '
        /DLL Name:/ { inside = tolower($3) == tolower(dll); next }
        inside && NF == 0 { inside = 0 }
        inside && $1 ~ /^[0-9a-f]+$/ && NF == 3 { print $3 }'
}

# Imports without a name (by ordinal): objdump shows their member name as <none>.
ordinal_imports_of() {
    dump "$1" | sed -n '/DLL Name:/,/^$/p' | grep -c '<none>'
}

is_pe32_i386_dll() {
    local dumped
    dumped=$(dump "$1") || return 1
    grep -q 'file format pei-i386' <<<"$dumped" && grep -q 'Magic.*(PE32)' <<<"$dumped" &&
        grep -qx $'\tDLL' <<<"$dumped"
}

check_imports() {  # check_imports MODULE ALLOWED...
    local module=$1 dll name ok
    shift
    for dll in $(import_dlls_of "$bin/$module"); do
        ok=0
        for name in "$@"; do
            [ "${dll,,}" = "${name,,}" ] && ok=1
        done
        case "${dll,,}" in
        libgcc_s* | libstdc++* | libwinpthread*) fail "$module imports the mingw runtime $dll" ;;
        *) check "$module imports from $dll, which is not allowed for it" [ $ok -eq 1 ] ;;
        esac
    done
    check "$module imports by ordinal" [ "$(ordinal_imports_of "$bin/$module")" -eq 0 ]
}

# The host functions under their plain names, from the import .def files.
host_functions_of() {
    sed -n 's/^[[:space:]]*\([A-Za-z_][A-Za-z_0-9]*\)\(@[0-9]*\)\{0,1\}[[:space:]]*$/\1/p' "$1" |
        grep -v '^EXPORTS$'
}

check_standin() {  # check_standin MODULE IMPORT_DEF
    local module=$1 def=$2 exported name
    check "$module is a PE32 i386 DLL" is_pe32_i386_dll "$bin/$module" || return
    exported=$(exports_of "$bin/$module")
    for name in $(host_functions_of "$def"); do
        check "$module exports $name" grep -qx "$name" <<<"$exported"
    done
}

# The plug-in runs on its host's thread and makes no thread, lock, wait or
# module reference of its own, and reads no configuration from the
# environment: of KERNEL32 it imports only these, its C runtime's critical
# sections, thread-local word and start-up wait among them (a DLL that also
# ran on Windows before Vista); of the C runtime no thread, environment or
# floating-point reset function.
allowed_plugin_kernel32="DeleteCriticalSection EnterCriticalSection FreeLibrary GetLastError
    GetModuleHandleA GetProcAddress GetTickCount InitializeCriticalSection LeaveCriticalSection
    LoadLibraryA MulDiv Sleep TlsGetValue VirtualProtect VirtualQuery lstrcpyA lstrlenA"
refused_plugin_runtime='^(_beginthread|_beginthreadex|_endthread|_endthreadex|getenv|_wgetenv|_putenv|_dupenv_s|_fpreset|_controlfp|_control87|signal)$'

check_plugin_system_calls() {
    local name allowed
    for name in $(imported_functions_of "$bin/CVNSYN32.DLL" KERNEL32.dll); do
        allowed=0
        for ok in $allowed_plugin_kernel32; do
            [ "$name" = "$ok" ] && allowed=1
        done
        check "CVNSYN32.DLL imports KERNEL32's $name, which it may not call" [ $allowed -eq 1 ]
    done
    for name in $(imported_functions_of "$bin/CVNSYN32.DLL" msvcrt.dll); do
        check "CVNSYN32.DLL imports the C runtime's $name, which it may not call" \
            bash -c "! grep -Eq '$refused_plugin_runtime' <<<'$name'"
    done
    check "CVNSYN32.DLL imports KERNEL32 functions at all" \
        [ -n "$(imported_functions_of "$bin/CVNSYN32.DLL" KERNEL32.dll)" ]
}

for module in CVNSYN32.DLL CVNKRN32.dll CVNUSR32.dll; do
    if [ ! -f "$bin/$module" ]; then
        fail "$bin/$module is missing"
    fi
done

if [ -f "$bin/CVNSYN32.DLL" ]; then
    check "CVNSYN32.DLL is a PE32 i386 DLL" is_pe32_i386_dll "$bin/CVNSYN32.DLL"
    exported=$(exports_of "$bin/CVNSYN32.DLL")
    check "CVNSYN32.DLL exports exactly CorvanePlugIn (it exports: $(echo $exported))" \
        [ "$exported" = "CorvanePlugIn" ]
    check_imports CVNSYN32.DLL $allowed_plugin
    check_plugin_system_calls
    echo "CVNSYN32.DLL imports from: $(import_dlls_of "$bin/CVNSYN32.DLL" | tr '\n' ' ')"
fi
if [ -f "$bin/CVNKRN32.dll" ]; then
    check_standin CVNKRN32.dll "$top/exports/cvnkrn32.def"
    check_imports CVNKRN32.dll $allowed_kernel
fi
if [ -f "$bin/CVNUSR32.dll" ]; then
    check_standin CVNUSR32.dll "$top/exports/cvnusr32.def"
    check_imports CVNUSR32.dll $allowed_ui
fi
for host in "$bin"/*.exe; do
    [ -f "$host" ] && check_imports "$(basename "$host")" $allowed_test_host
done

echo "check_dll: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
