#!/bin/bash
# Runs one test program with a private HOME and XDG folders, offscreen.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vesk-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
       XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime" XDG_DESKTOP_DIR="$tmp/home/Desktop"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
# Read only by the sanitizer runtimes (a -DVESK_SANITIZE build): full stacks, so the
# suppressions of leaks inside Qt see Qt's frames; inherited by the programs a test starts.
supp="$(cd "$(dirname "$0")" && pwd)/lsan.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-fast_unwind_on_malloc=0:detect_leaks=1}" \
       LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$supp:print_suppressions=0}" \
       UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
unset DBUS_SESSION_BUS_ADDRESS
"$@"
