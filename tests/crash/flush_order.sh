#!/usr/bin/env bash
# What a power cut may keep: before a source is deleted, every folder the run made has been
# flushed into its parent, the folder the file went to has been flushed after the file got
# its name, and every folder from there up to the drive's root has been flushed in this run,
# also those an earlier run made and never flushed. Read from the system calls of a real run
# (strace -y names the folders).
#   flush_order.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
if ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "strace cannot trace here"
    exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/setup-flush-XXXXXX")
trap 'rm -rf "$work"' EXIT
work=$(realpath "$work")
# Vorhanden\Alt\Tief stands for folders a cut-off run made: on disk, perhaps never flushed.
mkdir -p "$work/prefix/drive_c/Vorhanden/Alt/Tief" "$work/archive"
cd "$work/archive"
printf '%s\r\n' 'C:\Neu\Tief\Tiefer' 'C:\Vorhanden\Neu' 'C:\Neu\Daneben' 'C:\Vorhanden\Alt\Tief' >InstDir.inf
printf '%s\r\n' 'C:\Neu\Tief\Tiefer\a.bin' 'C:\Vorhanden\Neu\b.bin' 'C:\Neu\c.bin' \
    'C:\Vorhanden\Alt\Tief\d.bin' >InstFile.inf
for f in a.bin b.bin c.bin d.bin; do head -c 100000 /dev/urandom >"$f"; done
destinations="a.bin=Neu/Tief/Tiefer b.bin=Vorhanden/Neu c.bin=Neu d.bin=Vorhanden/Alt/Tief"

# LeakSanitizer cannot work under ptrace; a sanitizer build skips only the leak check.
WINEPREFIX=$work/prefix ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -qq -y -o "$work/calls" \
    -e trace=mkdir,mkdirat,fsync,fdatasync,linkat,rename,renameat,renameat2,unlink,unlinkat \
    "$program" || { echo "the run failed"; exit 1; }

awk -v drive="$work/prefix/drive_c" -v destinations="$destinations" '
    function parent(p) { sub(/\/[^\/]*$/, "", p); return p }
    # The path inside the first quotes, or the folder strace -y shows for a descriptor.
    function quoted(s) { match(s, /"[^"]*"/); return substr(s, RSTART + 1, RLENGTH - 2) }
    BEGIN { n = split(destinations, d, " "); for (i = 1; i <= n; i++) { split(d[i], kv, "="); dest[kv[1]] = kv[2] } }
    / = 0/ && /^mkdir/ { made[quoted($0)] = 1; pending[parent(quoted($0))] = 1 }
    / = 0/ && /^f(data)?sync/ {
        match($0, /<[^>]*>/); folder = substr($0, RSTART + 1, RLENGTH - 2)
        delete pending[folder]; delete unnamed[folder]; flushed[folder] = 1
    }
    / = 0/ && /^(linkat|rename)/ {
        n = split($0, q, "\""); target = q[n - 1]
        if (target !~ /^\//) { match($0, /, [0-9]+<[^>]*>, "[^"]*"[^"]*$/); s = substr($0, RSTART)
                               match(s, /<[^>]*>/); target = substr(s, RSTART + 1, RLENGTH - 2) "/x" }
        unnamed[parent(target)] = 1
    }
    / = 0/ && /^unlink/ {
        deletes++
        for (f in pending) { print "deleted a source before " f " was flushed (new folder in it)"; bad = 1 }
        for (f in unnamed) { print "deleted a source before " f " was flushed (new file in it)"; bad = 1 }
        source = quoted($0); sub(/.*\//, "", source)
        if (!(source in dest)) { print "deleted an unknown file " source; bad = 1; next }
        for (f = drive "/" dest[source]; ; f = parent(f)) {
            if (!(f in flushed)) { print "deleted " source " before " f " was flushed in this run"; bad = 1 }
            if (f == drive) break
        }
    }
    END {
        if (deletes != 4) { print "expected 4 sources deleted, saw " deletes; bad = 1 }
        if (length(made) != 5) { print "expected 5 folders made, saw " length(made); bad = 1 }
        exit bad
    }' "$work/calls" || { echo "--- system calls:"; cat "$work/calls"; exit 1; }
echo "every new folder, every file name and every folder up to the drive's root reached the disk before a source was deleted"
