#!/bin/bash
# Times the editor's start to its splash against a hello-world widget program, with a private
# HOME, on an X server of its own when xvfb-run is installed (offscreen otherwise).
# Usage: bench/fendrelstart/run.sh [build-dir] [runs]
set -eu
build=${1:-build}
runs=${2:-15}
isolate="$(dirname "$0")/../../tests/isolate.sh"
if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$isolate" env QT_QPA_PLATFORM=xcb \
        "$build/bin/bench_fendrelstart" "$runs"
fi
exec "$isolate" "$build/bin/bench_fendrelstart" "$runs"
