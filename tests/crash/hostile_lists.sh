#!/usr/bin/env bash
# Hostile list files given to a real run: each ends in time with a summary (exit status 0
# or 1, never a crash or a hang), nothing appears outside the drive and the archive
# folder, and every file of the archive still exists whole somewhere.
#   hostile_lists.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
limit_s=30
work=$(mktemp -d "${TMPDIR:-/tmp}/setup-hostile-XXXXXX")
trap 'rm -rf "$work"' EXIT
work=$(realpath "$work")
failures=0

crlf() { printf '%s\r\n' "$@"; }

# case NAME EXPECTED_STATUS: runs on what prepare() left in $archive, then checks.
case_run() {
    local name=$1 expected=$2 status=0
    local sums_before sums_after
    sums_before=$(cd "$archive" && find . -maxdepth 1 -type f ! -name '*.inf' -exec md5sum {} + |
        cut -d' ' -f1 | sort)
    (cd "$archive" && WINEPREFIX=$work/$name/prefix timeout -s KILL $limit_s "$program") \
        >/dev/null 2>&1 || status=$?
    local verdict=ok
    if [ $status == 137 ]; then
        verdict="hung (killed after ${limit_s}s)"
    elif [ $status != "$expected" ]; then
        verdict="exit status $status, expected $expected"
    fi
    local top
    top=$(ls -A "$work/$name" | tr '\n' ' ')
    [ "$top" == "archive prefix " ] || verdict="entries outside the drive: $top"
    sums_after=$(find "$work/$name" -type f ! -name '*.inf' -exec md5sum {} + | cut -d' ' -f1 |
        sort -u)
    for sum in $sums_before; do
        grep -qx "$sum" <<<"$sums_after" || verdict="a file was lost"
    done
    printf '%-28s %s\n' "$name" "$verdict"
    [ "$verdict" == ok ] || failures=$((failures + 1))
}

new_case() {
    archive=$work/$1/archive
    mkdir -p "$work/$1/prefix/drive_c" "$archive"
    echo "program" >"$archive/prog.exe"
    echo "data" >"$archive/data.bin"
}

new_case garbage
head -c 262144 /dev/urandom >"$archive/InstDir.inf"
head -c 262144 /dev/urandom >"$archive/InstFile.inf"
case_run garbage 1

new_case line_of_100k
long=$(head -c 102400 /dev/zero | tr '\0' 'a')
crlf "C:\\$long" 'C:\K' >"$archive/InstDir.inf"
crlf "C:\\K\\$long\\prog.exe" "C:\\K\\$long" 'C:\K\data.bin' >"$archive/InstFile.inf"
case_run line_of_100k 1

new_case nul_bytes
printf 'C:\\K\r\n\0C:\\Hidden\r\n' >"$archive/InstDir.inf"
printf 'C:\\K\\prog.exe\r\n\0C:\\K\\data.bin\r\n' >"$archive/InstFile.inf"
case_run nul_bytes 0

new_case bom
printf '\xEF\xBB\xBFC:\\K\r\nC:\\K\r\n' >"$archive/InstDir.inf"
printf '\xEF\xBB\xBFC:\\K\\prog.exe\r\nC:\\K\\data.bin\r\n' >"$archive/InstFile.inf"
case_run bom 1

# UTF-8 bytes are read as Windows-1252: the folder is "GrÃ¼ÃŸe", and the source name
# "WÃ¶rter.txt" is not the archive's file, so that move fails.
new_case utf8_names
crlf 'C:\Grüße' >"$archive/InstDir.inf"
mv "$archive/data.bin" "$archive/Wörter.txt"
crlf 'C:\Grüße\Wörter.txt' >"$archive/InstFile.inf"
case_run utf8_names 1

new_case windows_refuses
crlf 'C:\a<b' 'C:\CON' 'C:\K\lpt1.txt' '\\server\share' '\\?\C:\K' 'C:\. .' >"$archive/InstDir.inf"
crlf 'C:\K\prog.exe' 'C:\nul\data.bin' >"$archive/InstFile.inf"
case_run windows_refuses 1

new_case dot_dot_chains
crlf '..\..\..\..\..\..\..\..\..\..\etc' 'C:\..\..\..\..\K' >"$archive/InstDir.inf"
crlf '..\..\..\..\..\..\..\..\..\..\etc\prog.exe' 'C:\..\..\K\data.bin' >"$archive/InstFile.inf"
case_run dot_dot_chains 0

new_case list_is_a_folder
mkdir "$archive/InstDir.inf"
crlf 'C:\K\prog.exe' >"$archive/InstFile.inf"
case_run list_is_a_folder 1

new_case list_is_a_fifo
mkfifo "$archive/InstDir.inf"
crlf 'C:\K\prog.exe' >"$archive/InstFile.inf"
case_run list_is_a_fifo 1

new_case list_is_locked
crlf 'C:\K' >"$archive/InstDir.inf"
crlf 'C:\K\prog.exe' >"$archive/InstFile.inf"
exec {lock_fd}<"$archive/InstFile.inf"
flock -n "$lock_fd"
case_run list_is_locked 1
exec {lock_fd}<&-

exit $((failures > 0))
