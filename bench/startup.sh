#!/usr/bin/env bash
# Start-up of programs side by side on one X server, rounds interleaved: the time from
# exec until their window is mapped, and their peak memory (VmHWM) once the window is up.
#   scripts/x11-session bench/startup.sh [ROUNDS] [LABEL=PROGRAM=WINDOW-NAME ...]
# Without programs: the plain FLTK window against build/app/Setup, and, where a session bus
# is set, Setup once more with it, its accessibility connecting:
#   scripts/x11-session tests/a11y/a11y-session bench/startup.sh
# A program runs without a session bus unless its label ends in "+bus". Once the
# accessibility bus has started it is announced on the root window, so in such a session
# every row of Setup connects: measure "without a bus" in a plain scripts/x11-session.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-15}
shift || true
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
    programs=("fltk-window=$root/build/bench/startup/bench_minimal_window=Minimal FLTK window"
              "Setup=$root/build/app/Setup=Installiere neue Programmdateien")
    if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        programs+=("Setup+bus=$root/build/app/Setup=Installiere neue Programmdateien")
    fi
fi
settle_s=0.3 # the first paint is over by then
poll_limit=2000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_us() { echo $(($(date +%s%N) / 1000)); }

measure() { # label program window-name -> appends "ms kib" to $work/label
    local label=$1 program=$2 name=$3
    local start pid tries=0
    local environment=(env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS)
    [[ $label != *+bus ]] || environment=(env)
    start=$(now_us)
    (cd "$work" && exec "${environment[@]}" "$program") >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt $poll_limit ] || { kill "$pid"; echo "no window: $label" >&2; exit 1; }
    done
    local mapped_ms=$((($(now_us) - start) / 1000))
    sleep "$settle_s"
    local hwm
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$mapped_ms $hwm" >>"$work/$label"
}

for ((r = 0; r < rounds; r++)); do
    for entry in "${programs[@]}"; do
        IFS='=' read -r label program name <<<"$entry"
        measure "$label" "$program" "$name"
    done
done

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-14s %16s %18s\n' program "median start ms" "median peak KiB"
first_kib=
for entry in "${programs[@]}"; do
    IFS='=' read -r label _ _ <<<"$entry"
    ms=$(cut -d' ' -f1 "$work/$label" | median)
    kib=$(cut -d' ' -f2 "$work/$label" | median)
    first_kib=${first_kib:-$kib}
    printf '%-14s %16s %18s  (x%s memory)\n' "$label" "$ms" "$kib" \
        "$(awk -v a="$kib" -v b="$first_kib" 'BEGIN {printf "%.2f", a / b}')"
done
