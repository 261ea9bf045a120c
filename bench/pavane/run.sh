#!/bin/bash
# Runs the installer benchmark with a private HOME so that nothing lands in the real one.
# Usage: bench/pavane/run.sh [build-dir] [--files N] [--mb M] [--dir SCRATCH]
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
exec "$(dirname "$0")/../../tests/isolate.sh" "$build/bin/bench_pavane" "$@"
