#!/bin/bash
# Configures and builds everything into ./build: the ci preset of CMakePresets.json (warnings
# are errors, the benchmarks are built too).
set -e
cd "$(dirname "$0")/.."
cmake --preset ci
cmake --build build -j"$(nproc)"
