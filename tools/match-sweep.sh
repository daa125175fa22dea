#!/usr/bin/env bash
# Plays `hideseek match` on every shipped map with seeds 1-10 in one or more modes and prints a
# table of results; fails when a match ends without a result line or a sanitizer speaks.
#   tools/match-sweep.sh [BINARY] [MODE...]     MODE: collect, hunter, hider (default: collect hunter)
#   JOBS=3 SEEDS="1 2 3" MAPS="house" SKILL=0.5 tools/match-sweep.sh build/debug/hideseek hunter
set -uo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/debug/hideseek}
shift || true
modes=("$@")
[ ${#modes[@]} -eq 0 ] && modes=(collect hunter)
maps=(${MAPS:-tutorial house office warehouse})
seeds=(${SEEDS:-1 2 3 4 5 6 7 8 9 10})
jobs=${JOBS:-3}
skill=${SKILL:-}
out=$(mktemp -d /tmp/match-sweep.XXXXXX)

flags_of() {
    case "$1" in
    collect) echo "--mode collect" ;;
    hunter) echo "--role hunter" ;;
    *) echo "" ;;
    esac
}

one() {  # mode map seed: writes out/mode-map-seed.log
    local mode=$1 map=$2 seed=$3 log="$out/$1-$2-$3.log"
    # shellcheck disable=SC2046
    "$bin" match --headless $(flags_of "$mode") ${skill:+--skill "$skill"} --map "$map" --seed "$seed" \
        --save-dir "$out/save-$mode-$map-$seed" >"$log" 2>&1
    echo "rc=$?" >>"$log"
}
export -f one flags_of
export bin out skill

for mode in "${modes[@]}"; do
    for map in "${maps[@]}"; do
        for seed in "${seeds[@]}"; do echo "$mode $map $seed"; done
    done
done | xargs -P "$jobs" -L 1 bash -c 'one "$@"' _

bad=0
for mode in "${modes[@]}"; do
    printf '\n%-8s %-10s' "$mode" "map"
    for seed in "${seeds[@]}"; do printf ' %-11s' "seed $seed"; done
    printf '\n'
    for map in "${maps[@]}"; do
        printf '%-8s %-10s' "" "$map"
        for seed in "${seeds[@]}"; do
            log="$out/$mode-$map-$seed.log"
            res=$(grep -o '^result=[A-Za-z]*' "$log" | head -1 | cut -d= -f2)
            [ -z "$res" ] && res="NONE" && bad=1
            if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
                res="$res!SAN" && bad=1
            fi
            printf ' %-11s' "$res"
        done
        printf '\n'
    done
    wins=$(cat "$out/$mode"-*.log | grep -cE '^result=[A-Za-z]*Win')
    losses=$(cat "$out/$mode"-*.log | grep -cE '^result=[A-Za-z]*Lose')
    printf '%-8s wins=%d losses=%d\n' "" "$wins" "$losses"
    { [ "$wins" -eq 0 ] || [ "$losses" -eq 0 ]; } && bad=1
done
echo "logs: $out"
exit $bad
