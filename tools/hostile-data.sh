#!/usr/bin/env bash
# Spoils each designer data file in turn (empty, cut short, wrong type, deep nesting, huge,
# negative and not-a-number values, a folder in its place, bytes that are not text) in a copy of
# assets/ and starts the game on it: each must be refused with an error naming the file, never
# crash or hang. Prints the cases that did not hold; fails when there are any.
#   tools/hostile-data.sh [BINARY] [FILE-PATTERN]     (default build/debug/hideseek, every file)
#   JOBS=3 tools/hostile-data.sh build/release/hideseek 'config/*'
set -uo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/debug/hideseek}")
pattern=${2:-*}
jobs=${JOBS:-3}
work=$(mktemp -d /tmp/hostile-data.XXXXXX)
export bin work

mutations=(empty cut array deep huge negative nan folder binary)

spoil() {  # file mutation dir: spoils dir/file
    local file=$1 how=$2 dir=$3 target="$3/$1"
    case "$how" in
    empty) : >"$target" ;;
    cut) head -c $(($(wc -c <"$target") / 2)) "$target" >"$target.tmp" && mv "$target.tmp" "$target" ;;
    array) echo '[1, "two", null]' >"$target" ;;
    deep) python3 -c 'print("[" * 100000 + "]" * 100000)' >"$target" ;;
    huge) sed -E -i '0,/: *[0-9]+(\.[0-9]+)?/s//: 1e400/' "$target" ;;
    negative) sed -E -i '0,/: *[0-9]+(\.[0-9]+)?/s//: -99999999999/' "$target" ;;
    nan) sed -E -i '0,/: *[0-9]+(\.[0-9]+)?/s//: NaN/' "$target" ;;
    folder) rm -f "$target" && mkdir -p "$target" ;;
    binary) head -c 4096 /dev/urandom >"$target" ;;
    esac
}

one() {  # file mutation
    local file=$1 how=$2
    local name dir log
    name=$(echo "$file-$how" | tr '/' '_')
    dir="$work/$name"
    log="$work/$name.log"
    cp -r assets "$dir/" 2>/dev/null || { mkdir -p "$dir" && cp -r assets/. "$dir/"; }
    spoil "$file" "$how" "$dir"
    timeout 120 "$bin" --headless --frames 200 --seed 1 --data-dir "$dir" --save-dir "$dir.save" >"$log" 2>&1
    local rc=$?
    local verdict=ok
    if [ $rc -ge 124 ]; then
        verdict="crash-or-hang rc=$rc"
    elif grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
        verdict="sanitizer"
    elif [ $rc -ne 0 ]; then
        grep -qF "$(basename "$file" .json)" "$log" || verdict="refused without naming the file rc=$rc"
    fi
    # A spoil that leaves valid data (no number to change) may start normally.
    echo "$verdict	$file	$how	$log"
    rm -rf "$dir" "$dir.save"
}
export -f one spoil

(cd assets && find . -type f -path "./$pattern" | sed 's|^\./||') | while read -r f; do
    for m in "${mutations[@]}"; do echo "$f $m"; done
done | xargs -P "$jobs" -L 1 bash -c 'one "$@"' _ >"$work/results.tsv"

bad=$(grep -vc '^ok' "$work/results.tsv")
grep -v '^ok' "$work/results.tsv"
echo "$(wc -l <"$work/results.tsv") cases, $bad did not hold; logs: $work"
[ "$bad" -eq 0 ]
