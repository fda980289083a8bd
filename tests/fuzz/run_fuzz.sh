#!/bin/sh
# Runs one fuzzer of the sanitizer build for a time budget, on the committed seeds and on what
# earlier runs kept in the work folder. An input that breaks a check lands in <work>/artifacts.
# Usage: run_fuzz.sh <fuzzer> <seed folder> <work folder> <seconds>
set -eu
fuzzer=$1
seeds=$2
work=$3
secs=$4
mkdir -p "$work/corpus" "$work/artifacts"
cd "$work"
exec "$fuzzer" -max_total_time="$secs" -max_len=8192 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
