#!/usr/bin/env bash
# Real runs killed with SIGKILL: at random moments, and at chosen system calls (on entry,
# so before the call takes effect) through strace: a flush, the rename, the naming of the
# anonymous copy, the delete of a source, the making of a folder. After every kill each
# listed file is whole (by hash) at its source, its destination or both, and nothing is
# torn; after each round a run to the end leaves every file at its destination and no
# hidden copy anywhere on the drive.
#   crash_test.sh PROGRAM short|long [SEED]
# PROGRAM is the headless whole run (tests/crash/HeadlessSetup.cpp).
set -euo pipefail
program=$(realpath "$1")
mode=${2:-short}
seed=${3:-$$}
RANDOM=$seed

case $mode in
short) sizes_kib=(1 7 64 1024 8192 24576) min_kills=12 kills_per_round=3 ;;
long) sizes_kib=(1 3 64 512 1024 4096 16384 65536 204800) min_kills=60 kills_per_round=4 ;;
*) echo "mode must be short or long" >&2; exit 2 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/setup-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
work=$(realpath "$work")
drive=$work/prefix/drive_c
archive=$work/archive
pristine=$work/pristine
mkdir -p "$drive" "$archive" "$pristine"
export WINEPREFIX=$work/prefix

fail() { echo "FAIL (seed $seed): $*" >&2; exit 1; }

# The archive: files of every size, into folders that exist and folders the run makes.
folders=('C:\Crash' 'C:\Crash\bin' 'C:\Crash\Daten\Gross' 'C:\Crash\Daten\Klein' 'C:\Crash\Neu\Leer')
names=() destinations=() unix_destinations=()
i=0
for kib in "${sizes_kib[@]}"; do
    name=f$i-${kib}k.bin
    head -c $((kib * 1024)) /dev/urandom >"$pristine/$name"
    case $((i % 3)) in
    0) sub='Crash\bin' unix=Crash/bin ;;
    1) sub='Crash\Daten\Gross' unix=Crash/Daten/Gross ;;
    2) sub='Crash\Daten\Klein' unix=Crash/Daten/Klein ;;
    esac
    names+=("$name")
    destinations+=("C:\\$sub\\$name")
    unix_destinations+=("$drive/$unix/$name")
    i=$((i + 1))
done
declare -A hash
for name in "${names[@]}"; do
    hash[$name]=$(md5sum <"$pristine/$name" | cut -d' ' -f1)
done
printf '%s\r\n' "${folders[@]}" >"$pristine/InstDir.inf"
printf '%s\r\n' "${destinations[@]}" >"$pristine/InstFile.inf"

# Every other file replaces an older version, so the copy goes through a hidden name and
# a rename; the rest land on new names.
old_version() { echo "older version of $1"; }
reset() {
    rm -rf "${drive:?}/Crash"
    find "$archive" -mindepth 1 -delete
    ln "$pristine"/* "$archive"/
    local k
    for k in "${!names[@]}"; do
        if [ $((k % 2)) == 1 ]; then
            mkdir -p "$(dirname "${unix_destinations[$k]}")"
            old_version "${names[$k]}" >"${unix_destinations[$k]}"
        fi
    done
}

run() { (cd "$archive" && "$@" "$program") }
# LeakSanitizer cannot work under ptrace; a sanitizer build skips only the leak check.
traced() { ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace "$@"; }

# Every file whole at its source or its destination or both; nothing torn (a destination
# holds the file or its older version).
check_nothing_lost() {
    local k name src dst found
    for k in "${!names[@]}"; do
        name=${names[$k]} src=$archive/${names[$k]} dst=${unix_destinations[$k]} found=0
        for f in "$src" "$dst"; do
            [ -e "$f" ] || continue
            if [ "$f" == "$dst" ] && old_version "$name" | cmp -s - "$f"; then
                continue
            fi
            [ "$(md5sum <"$f" | cut -d' ' -f1)" == "${hash[$name]}" ] || fail "$f is torn after: $1"
            found=1
        done
        [ $found == 1 ] || fail "$name is lost after: $1"
    done
}

# After a run to the end: every file at its destination only, no hidden copy anywhere.
check_completed() {
    local k
    for k in "${!names[@]}"; do
        [ ! -e "$archive/${names[$k]}" ] || fail "${names[$k]} still at its source after: $1"
    done
    check_nothing_lost "$1"
    local stray
    stray=$(find "$work/prefix" -name '.~cp*')
    [ -z "$stray" ] || fail "hidden copies left after: $1: $stray"
}

# A full run first: it must succeed, and it gives the time that random kills aim within.
reset
start=$(date +%s%N)
run || fail "an undisturbed run failed"
full_ms=$((($(date +%s%N) - start) / 1000000 + 1))
check_completed "an undisturbed run"

# The calls worth dying at, with how often a run makes each.
strace_ok=0
declare -A calls
if command -v strace >/dev/null && traced -f -qq -o /dev/null true 2>/dev/null; then
    strace_ok=1
    reset
    run traced -f -qq -c -o "$work/counts" -e trace=fsync,rename,renameat,renameat2,linkat,unlink,unlinkat,mkdir \
        >/dev/null || true
    while read -r calls_name count; do
        calls[$calls_name]=$count
    done < <(awk '$4 ~ /^[0-9]+$/ && $NF != "total" { print $NF, $4 }' "$work/counts")
else
    echo "strace cannot trace here: random kills only"
fi

kills=0 random_kills=0 call_kills=0 rounds=0
declare -A killed_at
while [ $kills -lt $min_kills ]; do
    reset
    rounds=$((rounds + 1))
    for ((r = 0; r < kills_per_round; r++)); do
        if [ $strace_ok == 1 ] && [ $((RANDOM % 2)) == 0 ] && [ ${#calls[@]} -gt 0 ]; then
            keys=("${!calls[@]}")
            call=${keys[$((RANDOM % ${#keys[@]}))]}
            when=$((RANDOM % ${calls[$call]} + 1))
            status=0
            run traced -f -qq -o /dev/null -e trace="$call" -e inject="$call:signal=SIGKILL:when=$when" \
                >/dev/null 2>&1 || status=$?
            what="a kill at $call #$when"
            if [ $status -ge 128 ]; then
                call_kills=$((call_kills + 1))
                killed_at[$call]=$((${killed_at[$call]:-0} + 1))
            fi
        else
            delay_ms=$((RANDOM % full_ms))
            (cd "$archive" && exec "$program") >/dev/null 2>&1 &
            pid=$!
            sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
            kill -KILL $pid 2>/dev/null || true
            status=0
            wait $pid 2>/dev/null || status=$?
            what="a kill after ${delay_ms} ms"
            [ $status -ge 128 ] && random_kills=$((random_kills + 1))
        fi
        [ $status -ge 128 ] && kills=$((kills + 1))
        check_nothing_lost "$what"
    done
    run >/dev/null 2>&1 || true
    check_completed "round $rounds"
done

echo "crash test ($mode, seed $seed): ${#names[@]} files of ${sizes_kib[0]} KiB to ${sizes_kib[-1]} KiB," \
    "a full run takes ${full_ms} ms"
echo "  $kills kills in $rounds rounds: $random_kills at random moments, $call_kills at calls" \
    "($(for c in "${!killed_at[@]}"; do printf '%s %s, ' "$c" "${killed_at[$c]}"; done | sed 's/, $//'))"
echo "  nothing lost or torn after any kill; no hidden copy after any round"
