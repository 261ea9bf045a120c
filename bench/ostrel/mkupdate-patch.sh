#!/bin/bash
# Times mkupdate on a 100 MB file with a one-byte change (binary patch) and reports its peak
# memory: bench/ostrel/mkupdate-patch.sh [build dir] [size in MB]
set -eu
build=${1:-"$(dirname "$0")/../../build"}
mb=${2:-100}
work=$(mktemp -d "${TMPDIR:-/tmp}/mkupdate-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/v1/App" "$work/v2/App"
head -c "$((mb * 1024 * 1024))" /dev/urandom > "$work/v1/App/big.bin"
cp "$work/v1/App/big.bin" "$work/v2/App/big.bin"
printf 'X' | dd of="$work/v2/App/big.bin" bs=1 seek=$((mb * 512 * 1024)) conv=notrunc 2>/dev/null
echo tool > "$work/v1/App/tool" && echo tool > "$work/v2/App/tool"
"$build/bin/mkupdate" --new "$work/v1/App" --version 1.0 --url-base http://127.0.0.1 \
    --out "$work/out" --upgrade-only > /dev/null
sync
# Wall time and the peak resident memory of mkupdate (and of the 7z it starts, if larger).
python3 - "$build/bin/mkupdate" "$work" "$mb" <<'PY'
import resource, subprocess, sys, time
exe, work, mb = sys.argv[1], sys.argv[2], int(sys.argv[3])
args = [exe, "--old", work + "/v1/App", "--new", work + "/v2/App", "--version", "1.1",
        "--url-base", "http://127.0.0.1", "--out", work + "/out",
        "--metadata", work + "/out/App.json", "--upgrade-only"]
start = time.monotonic()
subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
secs = time.monotonic() - start
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
import os
size = os.path.getsize(work + "/out/App_1.1_upgrade.7z")
print(f"file: {mb} MB, one byte changed")
print(f"mkupdate --upgrade-only: {secs:.3f} s (target <= 2)")
print(f"peak memory: {peak:.1f} MB (target <= 256)")
print(f"upgrade archive: {size} bytes")
ok = secs <= 2.0 and peak <= 256.0
print("PASS" if ok else "FAIL")
sys.exit(0 if ok else 1)
PY
