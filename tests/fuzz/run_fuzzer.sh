#!/usr/bin/env bash
# Runs one fuzz target for a while on a scratch copy of its seed corpus, so the
# committed seeds stay as they are; prints libFuzzer's execution count.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$seeds"/. "$scratch"/
"$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$scratch/" "$scratch" 2>"$scratch/log" || { tail -50 "$scratch/log"; exit 1; }
grep -E "^(stat::number_of_executed_units|Done [0-9]+ runs)" "$scratch/log" || tail -3 "$scratch/log"
