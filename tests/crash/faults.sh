#!/usr/bin/env bash
# Real runs with one system call failing, or reporting the end of a file early, at a time
# (strace's fault injection, some limited to one folder with -P). After each: the summary
# is honest (success exactly when every file was moved), every file is whole in exactly one
# place (the destination, or the source with the old destination untouched), and nothing
# stray is left: no hidden copy, no file that was not there or listed.
#   faults.sh PROGRAM
# PROGRAM is the headless whole run (tests/crash/HeadlessSetup.cpp).
set -euo pipefail
program=$(realpath "$1")
if ! strace -qq -o /dev/null -e inject=getpid:retval=1 true 2>/dev/null; then
    echo "strace cannot inject faults here"
    exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/setup-faults-XXXXXX")
trap 'rm -rf "$work"' EXIT
work=$(realpath "$work")
drive=$work/prefix/drive_c
archive=$work/archive
pristine=$work/pristine
mkdir -p "$pristine"

# A new file, one replacing an older version in a folder the run makes, and one whose
# name exists in another case (README.TXT), found only by reading the folder.
sources=(neu.bin alt.bin readme.txt)
destinations=(Ziel/neu.bin Ziel/Neu/alt.bin Ziel/README.TXT)
for name in "${sources[@]}"; do head -c 300000 /dev/urandom >"$pristine/$name"; done
printf '%s\r\n' 'C:\Ziel' 'C:\Ziel\Neu' >"$pristine/InstDir.inf"
printf '%s\r\n' 'C:\Ziel\neu.bin' 'C:\Ziel\Neu\alt.bin' 'C:\Ziel\readme.txt' >"$pristine/InstFile.inf"
old_version() { echo "older version of $1"; }

reset() {
    rm -rf "$work/prefix" "$archive"
    mkdir -p "$drive/Ziel" "$archive"
    old_version README.TXT >"$drive/Ziel/README.TXT"
    cp -p "$pristine"/* "$archive/"
}

# The files a run may leave: the lists, the sources it did not move, the destinations
# (old or new) and the folders.
check() {
    local name=$1 status=$2 expect=$3 moved=0 kept=0 i
    for i in "${!sources[@]}"; do
        local source=$archive/${sources[$i]} destination=$drive/${destinations[$i]}
        if [ ! -e "$source" ] && cmp -s "$pristine/${sources[$i]}" "$destination"; then
            moved=$((moved + 1))
        elif cmp -s "$pristine/${sources[$i]}" "$source" &&
            { [ ! -e "$destination" ] || [ "$(cat "$destination")" = "$(old_version "${destinations[$i]##*/}")" ]; }; then
            kept=$((kept + 1))
        else
            echo "FAIL $name: ${sources[$i]} is not whole in exactly one place"; return 1
        fi
    done
    case $status in
    0) [ $kept -eq 0 ] || { echo "FAIL $name: success reported, $kept files not moved"; return 1; } ;;
    1) [ $kept -gt 0 ] || { echo "FAIL $name: failure reported, every file moved"; return 1; } ;;
    *) echo "FAIL $name: the run ended with status $status"; return 1 ;;
    esac
    case $expect in
    success) [ "$status" = 0 ] || { echo "FAIL $name: expected every file moved"; return 1; } ;;
    failure) [ "$status" = 1 ] || { echo "FAIL $name: expected a failure"; return 1; } ;;
    esac
    local stray
    stray=$(cd "$work" && find prefix archive -type f | sort | while read -r f; do
        case $f in
        archive/InstDir.inf | archive/InstFile.inf) ;;
        prefix/drive_c/Ziel/neu.bin | prefix/drive_c/Ziel/Neu/alt.bin | prefix/drive_c/Ziel/README.TXT) ;;
        archive/neu.bin | archive/alt.bin | archive/readme.txt) ;;
        *) echo "$f" ;;
        esac
    done)
    [ -z "$stray" ] || { echo "FAIL $name: stray files: $stray"; return 1; }
    echo "ok   $name: status $status, $moved moved, $kept kept"
}

# name | expected result (success, failure or either) | strace options
cases=(
    "copy call reports the end at once|success|-e inject=copy_file_range:retval=0:when=1"
    "copy call reports the end in every file|success|-e inject=copy_file_range:retval=0"
    "copy call and plain read both end early|failure|-P $archive/neu.bin -e inject=copy_file_range:retval=0 -e inject=pread64:retval=0:when=2"
    "copy call fails|failure|-e inject=copy_file_range:error=EIO:when=1"
    "copy call fails in the second file|failure|-e inject=copy_file_range:error=EIO:when=2"
    "plain read fails|failure|-P $archive/alt.bin -e inject=copy_file_range:retval=0 -e inject=pread64:error=EIO:when=1"
    "plain write runs out of space|failure|-e inject=copy_file_range:retval=0 -e inject=pwrite64:error=ENOSPC:when=1"
    "every flush fails|failure|-e inject=fsync:error=EIO"
    "flush 1 fails|either|-e inject=fsync:error=EIO:when=1"
    "flush 2 fails|either|-e inject=fsync:error=EIO:when=2"
    "flush 3 fails|either|-e inject=fsync:error=EIO:when=3"
    "flush 4 fails|either|-e inject=fsync:error=EIO:when=4"
    "flush 5 fails|either|-e inject=fsync:error=EIO:when=5"
    "flush 6 fails|either|-e inject=fsync:error=EIO:when=6"
    "flush 7 fails|either|-e inject=fsync:error=EIO:when=7"
    "flush 8 fails|either|-e inject=fsync:error=EIO:when=8"
    "flush 9 fails|either|-e inject=fsync:error=EIO:when=9"
    "flush 10 fails|either|-e inject=fsync:error=EIO:when=10"
    "flush 11 fails|either|-e inject=fsync:error=EIO:when=11"
    "flush 12 fails|either|-e inject=fsync:error=EIO:when=12"
    "flush of the drive's root fails|failure|-P $drive -e inject=fsync:error=EIO"
    "flush of an existing folder fails|failure|-P $drive/Ziel -e inject=fsync:error=EIO"
    "naming the copy fails|failure|-e inject=linkat:error=ENOSPC:when=1"
    "replacing the old version fails|failure|-e inject=rename,renameat,renameat2:error=EIO"
    "keeping the mode fails|failure|-e inject=fchmod:error=EIO:when=2"
    "keeping the time fails|failure|-e inject=utimensat:error=EIO:when=1"
    "making a folder fails|failure|-e inject=mkdir:error=ENOSPC"
    "reading the destination folder fails|failure|-P $drive/Ziel -e inject=getdents64:error=EIO"
    "inspecting the source fails|failure|-P $archive/alt.bin -e inject=fstat,newfstatat:error=EIO"
    "opening the destination folder fails|failure|-P $drive/Ziel/Neu -e inject=open,openat:error=EMFILE"
)
failed=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name expect options <<<"$entry"
    reset
    status=0
    # shellcheck disable=SC2086 # the options are words
    (cd "$archive" && WINEPREFIX=$work/prefix ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
        strace -f -qq -o /dev/null $options "$program") || status=$?
    check "$name" "$status" "$expect" || failed=1
done
[ $failed -eq 0 ] || exit 1
echo "every injected fault: honest summary, every file whole in one place, nothing stray"
