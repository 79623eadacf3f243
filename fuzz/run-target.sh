#!/usr/bin/env bash
# Runs one fuzz target over its seeds:
#   run-target.sh BINARY NAME BUILD_DIR RUNS SECONDS [ASSET_PATTERN...]
# An asset pattern is a path below the build's asset folder, with wildcards.
# Its work folder BUILD_DIR/fuzz/NAME keeps the corpus it grows, any finding
# (crash-*, leak-*, timeout-*, oom-*) and the output of the latest run
# (last-run.log). With TAV_FUZZ_SECONDS set, the target runs that long with
# no limit on the runs (tools/fuzz-long.sh).
set -euo pipefail
binary=$1 name=$2 build=$3 runs=$4 seconds=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz/$name
mkdir -p "$work/corpus"
rm -rf "$work/seeds"
mkdir -p "$work/seeds"
# The smallest few generated files of each kind: small seeds keep runs fast.
# (sed, not head, reads all its input: an early exit would break the pipe.)
for pattern in "$@"; do
  find "$build/assets" -type f -path "$build/assets/$pattern" -printf '%s %p\n' 2>/dev/null | sort -n | sed -n 1,8p |
    cut -d' ' -f2- | while read -r file; do
      cp "$file" "$work/seeds/$(echo "$file" | md5sum | cut -c1-16)"
    done
done
corpora=("$work/corpus" "$work/seeds")
[ -d "$here/corpus/$name" ] && corpora+=("$here/corpus/$name")
if [ -n "${TAV_FUZZ_SECONDS:-}" ]; then
  runs=-1
  seconds=$TAV_FUZZ_SECONDS
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# The output also stays in the work folder, for the figures of a long run.
"$binary" -runs="$runs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "${corpora[@]}" 2> >(tee "$work/last-run.log" >&2)
