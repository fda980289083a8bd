#!/bin/sh
# Builds the record-store fuzzer with clang and runs it on a small seed corpus.
# Usage: run_records_fuzz.sh <source dir> <work dir> [seconds]
set -eu
src=$1
work=$2
secs=${3:-30}

cxx=$(command -v clang++ || command -v clang++-14)
mkdir -p "$work/corpus" "$work/artifacts"

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -Wall -Wextra -I"$src" \
    "$src/tests/fuzz/records_fuzz.cpp" "$src"/records/*.cpp -o "$work/records_fuzz"

# Seeds: valid files of both kinds, a longer bestt.dat and a Shift_JIS bestn.dat.
c=$work/corpus
printf '\347\003\0\0\347\003\0\0\347\003\0\0\347\003\0\0\0\0\0\0\0\0\0\0' > "$c/bestt_cleared"
printf '\014\0\0\0\377\377\377\377\347\003\0\0\0\0\0\200\003\0\0\0\002\0\0\0tail' > "$c/bestt_tail"
printf '"- - - - - -"\r\n"- - - - - -"\r\n"- - - - - -"\r\n"- - - - - -"\r\n' > "$c/bestn_cleared"
printf '"Ann"\r\n""\r\n"a ""b"", c"\r\n"\345\261\261\347\224\260"\r\n' > "$c/bestn_utf8"
printf '"\216R\223c"\r\n"\303\275\304"\r\nBob\n"open\r\n' > "$c/bestn_sjis"

cd "$work"
exec ./records_fuzz -max_total_time="$secs" -max_len=8192 -artifact_prefix="$work/artifacts/" \
    -print_final_stats=1 "$c"
