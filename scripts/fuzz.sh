#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (installing clang-22, its
# runtime and gdb when missing) and runs each for the given number of seconds
# (default 60) from a seed corpus made of the test inputs, split at
# "// -----", and their bytecode. A crash, leak, timeout or broken invariant
# fails the run unless it lies wholly inside MLIR's bytecode reader.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

NEXIL_EXTRA_PACKAGES="clang-22 libclang-rt-22-dev gdb" \
  NEXIL_BUILD_DIR="${NEXIL_FUZZ_BUILD_DIR:-build-fuzz}" CC=clang-22 CXX=clang++-22 \
  scripts/setup.sh -DNEXIL_SANITIZE=ON -DNEXIL_FUZZ=ON
build="${NEXIL_FUZZ_BUILD_DIR:-build-fuzz}"

# LLVM's allocators poison memory from inline code that the uninstrumented
# libMLIR then writes; user poisoning would report that as misuse.
export ASAN_OPTIONS="allow_user_poisoning=0:detect_leaks=1"

corpus="$build/fuzz-corpus"
rm -rf "$corpus"
mkdir -p "$corpus/text" "$corpus/bytecode"
python3 - "$corpus" "$build/bin/nexil-opt" <<'PY'
import subprocess, sys
sys.dont_write_bytecode = True
sys.path.insert(0, "test/roundtrip")
import check  # noqa: E402
corpus, opt = sys.argv[1], sys.argv[2]
n = 0
for path in check.mlir_files("test"):
    for _, _, part in check.chunks_of(path):
        with open(f"{corpus}/text/{n}.mlir", "w") as out:
            out.write(part)
        proc = subprocess.run([opt, "-emit-bytecode"], input=part.encode(),
                              capture_output=True)
        if proc.returncode == 0:
            with open(f"{corpus}/bytecode/{n}.mlirbc", "wb") as out:
                out.write(proc.stdout)
        n += 1
PY
# And the benchmark generator's small whole designs.
python3 bench/generate.py --emit-small "$corpus/text"

# MLIR's bytecode reader trusts the counts a file claims: a mutated count
# can make it reserve gigabytes or abort in a SmallVector before any hook of
# this library runs. The bytecode target therefore runs in fork mode, which
# keeps going past failing inputs; the text target stops at its first one.
# Afterwards every failing input is run again and fuzz/triage.py decides:
# every failure of the text target counts, and a failure of the bytecode
# target counts unless it lies wholly inside MLIR's reader. A report that
# cannot be told apart is run again, and counts when it stays so.

# The main thread's stack of a run of $1 on $2, taken by gdb at 4 and at 8
# seconds: where the sanitizer's unwinder fails inside a signal handler,
# gdb still walks the stack of a stopped process.
gdb_stacks() {
  "$1" -timeout=0 -rss_limit_mb=8192 "$2" >/dev/null 2>&1 &
  local pid=$!
  echo "libFuzzer: timeout (stacks taken by gdb)"
  for wait in 4 4; do
    sleep "$wait"
    kill -0 "$pid" 2>/dev/null || break
    gdb -batch -p "$pid" -ex bt 2>/dev/null | grep -E '^#[0-9]+ ' || true
    echo
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

status=0
for target in text bytecode; do
  mode=()
  [ "$target" = bytecode ] && mode=(-fork=1 -ignore_ooms=1 -ignore_crashes=1 -ignore_timeouts=1)
  artifacts="$build/fuzz-artifacts/$target"
  rm -rf "$artifacts"
  mkdir -p "$artifacts"
  "$build/bin/nexil-fuzz-$target" "${mode[@]}" "$corpus/$target" \
    -max_total_time="$seconds" -max_len=16384 -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" > "$artifacts.log" 2>&1 || true
  echo "$target: $(grep -E '^(Done|#[0-9]+: cov)|stat::number_of_executed_units' "$artifacts.log" | tail -n 1)"
  for input in "$artifacts"/*; do
    [ -f "$input" ] || continue
    # A run that cannot be told apart goes again: libFuzzer reports a heap
    # grown past its limit or a timeout without a stack, so the run stops
    # at the first allocation beyond 64 MiB, whose report has the stack
    # that asked, or else with SIGABRT at another moment, which the
    # sanitizer reports with a stack unless the unwinder fails there; last,
    # gdb takes the stacks of a running one.
    for stop in "" malloc 10 7 4 2; do
      # A full stack for allocations too, so that triage sees who asked.
      options="$ASAN_OPTIONS:fast_unwind_on_malloc=0:symbolize=1"
      if [ "$stop" = malloc ]; then
        report=$(ASAN_OPTIONS="$options" "$build/bin/nexil-fuzz-$target" \
          -timeout=10 -malloc_limit_mb=64 "$input" 2>&1 || true)
      elif [ -n "$stop" ]; then
        report=$(ASAN_OPTIONS="$options:handle_abort=1" timeout -s ABRT "$stop" \
          "$build/bin/nexil-fuzz-$target" -timeout=0 -rss_limit_mb=8192 "$input" 2>&1 || true)
      else
        report=$(ASAN_OPTIONS="$options" \
          "$build/bin/nexil-fuzz-$target" -timeout=10 "$input" 2>&1 || true)
      fi
      verdict=$(python3 fuzz/triage.py "$target" <<<"$report")
      [ "$verdict" = unknown ] || break
    done
    if [ "$verdict" = unknown ] && command -v gdb >/dev/null; then
      report=$(gdb_stacks "$build/bin/nexil-fuzz-$target" "$input")
      verdict=$(python3 fuzz/triage.py "$target" <<<"$report")
    fi
    case "$verdict" in
      library | unknown)
        echo "failure counted ($verdict): $input"
        head -n 60 <<<"$report"
        status=1 ;;
      mlir)
        echo "failure wholly inside MLIR's bytecode reader, not counted: $input"
        grep -m1 -E "ERROR" <<<"$report" || true ;;
      none)
        echo "does not fail when run alone, not counted: $input" ;;
    esac
  done
done
exit "$status"
