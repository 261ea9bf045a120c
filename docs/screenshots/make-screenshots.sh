#!/bin/bash
# Renews the README's pictures: runs each program of build/bin on sample files under a private
# virtual screen (Xvfb) and saves what the screen shows into docs/screenshots/.
# usage: docs/screenshots/make-screenshots.sh [BUILD_DIR] [WIDTHxHEIGHT] [en|zh] [light|dark]
# Needs xvfb, xauth, imagemagick, fonts-noto-cjk and python3 (all in .ci/deps.sh); "dark" also
# qt5ct, whose "darker" colour scheme it gives the programs as a user's desktop would.
# QT_SCALE_FACTOR and QT_FONT_DPI pass through (e.g. QT_SCALE_FACTOR=2 for a 200 % screen);
# SCREENSHOT_DIR puts the pictures elsewhere than the README's.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$root/build}" && pwd)/bin
screen=${2:-1280x800}
lang=${3:-en}
theme=${4:-light}
out=${SCREENSHOT_DIR:-$root/docs/screenshots}
suffix=""
[ "$lang" = en ] || suffix="-$lang"
[ "$theme" = light ] || suffix="$suffix-$theme"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

# A private home: nothing of the user's own settings is read or changed.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The language is chosen with --lang, so no locale needs to be generated on this machine.
export LANG=C.UTF-8
unset LC_ALL
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
if [ "$theme" = dark ]; then
  mkdir -p "$XDG_CONFIG_HOME/qt5ct"
  printf '[Appearance]\ncolor_scheme_path=/usr/share/qt5ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    > "$XDG_CONFIG_HOME/qt5ct/qt5ct.conf"
  export QT_QPA_PLATFORMTHEME=qt5ct
fi

# Sample project: a .pro with a resource collection and a few images.
proj=$work/demo
mkdir -p "$proj/resource/image"
for c in red green blue orange; do
  convert -size 64x64 "xc:$c" "$proj/resource/image/$c.png"
done
cat > "$proj/demo.pro" <<'PRO'
QT += core gui widgets
TARGET = demo
TEMPLATE = app
VERSION = 1.2.0.0
SOURCES += main.cpp
RESOURCES += demo.qrc
PRO
cat > "$proj/demo.qrc" <<'QRC'
<RCC>
    <qresource prefix="/image">
        <file>resource/image/red.png</file>
        <file>resource/image/green.png</file>
        <file alias="blue.png">resource/image/blue.png</file>
    </qresource>
</RCC>
QRC

# Sample application for the installer and the updater.
app=$work/app-1.0
mkdir -p "$app/lib"
printf '#!/bin/sh\necho demo\n' > "$app/Demo" && chmod 755 "$app/Demo"
head -c 300000 /dev/urandom > "$app/lib/libdemo.so"
printf 'Demo licence: use it as you like.\n' > "$work/licence.txt"

# Runs a program on its own virtual screen for a while and saves the screen, trimmed to the
# windows when trim is set.
shoot() { # name seconds trim command...
  local name=$1 secs=$2 trim=$3; shift 3
  local png=$out/$name$suffix.png
  xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
    "${@:3}" & pid=$!
    sleep "$2"
    import -window root "$1"
    kill $pid 2>/dev/null; wait $pid 2>/dev/null; true' _ "$png" "$secs" "$@"
  if [ "$trim" = trim ]; then convert "$png" -trim +repage -bordercolor black -border 12 "$png"; fi
  echo "wrote $png"
}

# Fendrel with the project and the collection, each in a tab (the second start hands its file
# to the first).
shoot fendrel 6 full bash -c "'$bin/Fendrel' --lang $lang '$proj/demo.qrc' & sleep 3; '$bin/Fendrel' '$proj/demo.pro'; wait"
shoot fendrel-qrc 5 full "$bin/Fendrel" --lang "$lang" "$proj/demo.qrc"

# Pavane in a package made from the sample application.
"$bin/mkpackage" --app-name Demo --display-name "Demo" --license "$work/licence.txt" "$app" "$work/package" >/dev/null
shoot pavane 4 trim bash -c "cd '$work/package' && exec ./Pavane --lang $lang"

# Ostrel against a local update server publishing version 1.1 of the sample application.
new=$work/app-1.1
cp -a "$app" "$new" && printf 'new\n' > "$new/CHANGES.txt"
printf 'Faster start-up\nNew icons\n' > "$work/features.txt"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
"$bin/mkupdate" --old "$app" --new "$new" --version 1.1.0.0 --url-base "http://127.0.0.1:$port" \
  --out "$work/site" --features-file "$work/features.txt" >/dev/null
(cd "$work/site" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
mkdir -p "$XDG_CONFIG_HOME/VeskLib"
cat > "$XDG_CONFIG_HOME/VeskLib/sysdata.ini" <<INI
[General]
softName=Demo
softVersion=1.0.0.0
softUpdateUrl=http://127.0.0.1:$port/$(cd "$work/site" && ls *.json | head -n 1)
INI
sleep 1
shoot ostrel 5 trim "$bin/Ostrel" --lang "$lang" 1

shoot toycon 3 trim "$bin/ToYcon" --lang "$lang"
