#!/bin/sh
# Runs one fuzz target for a fixed time on its checked-in corpus, under AddressSanitizer and UBSan:
#   run_fuzzer.sh FUZZER NAME SECONDS WORK [libFuzzer options...]
# New inputs go to WORK/NAME/corpus, emptied first so that every run starts from the checked-in corpus
# (which is only read) and spends its time fuzzing, not replaying; a crash leaves its input in
# WORK/NAME/ as crash-*, leak-*, timeout-* or slow-unit-*, and the test fails. Reproduce one with
#   FUZZER WORK/NAME/crash-...
set -u
fuzzer=$1; name=$2; seconds=$3; work=$4; shift 4
here=$(cd "$(dirname "$0")" && pwd)
out=$work/$name
rm -rf "$out/corpus" && mkdir -p "$out/corpus" || exit 2
dict=""
[ -f "$here/$name.dict" ] && dict="-dict=$here/$name.dict"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# -timeout: one input that runs this long is a fault (an endless loop); -rss_limit_mb: so is one
# that needs this much memory.
exec "$fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
  -close_fd_mask=3 -artifact_prefix="$out/" $dict "$@" "$out/corpus" "$here/corpus/$name"
