#!/usr/bin/env bash
# Setup.exe imports only the system's DLLs and its own FILE.dll: whatever else it needs
# (UIAutomationCore where the system has it) it loads at run time.
#   setup_imports.sh SETUP_EXE
set -euo pipefail
allowed="file.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleacc.dll oleaut32.dll user32.dll"
imports=$(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
[ -n "$imports" ] || { echo "FAIL: no imports read from $1"; exit 1; }
status=0
for dll in $imports; do
    if [[ " $allowed " != *" $dll "* ]]; then
        echo "FAIL: Setup.exe imports $dll"
        status=1
    fi
done
for dll in oleacc.dll user32.dll; do
    [[ " $(echo $imports) " == *" $dll "* ]] || { echo "FAIL: no import of $dll"; status=1; }
done
[ $status -ne 0 ] || echo "ok: Setup.exe imports $(echo $imports)"
exit $status
