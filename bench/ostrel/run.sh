#!/bin/bash
# Runs the download benchmark: bench/ostrel/run.sh [build dir] [size in MB]
set -eu
build=${1:-"$(dirname "$0")/../../build"}
exec "$build/bin/bench_ostreldownload" "${2:-200}"
