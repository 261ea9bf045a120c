#!/bin/bash
# Debian 12 packages needed to build, run and test the tool set, with Qt 5 and with Qt 6.
set -e
export DEBIAN_FRONTEND=noninteractive
pkgs=(cmake ninja-build g++ qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
      libqt5svg5-dev p7zip-full desktop-file-utils shared-mime-info xvfb xauth
      fonts-noto-cjk qttranslations5-l10n python3 curl nginx-light imagemagick dbus libsodium-dev libssl-dev libzstd-dev pkg-config
      appstream dpkg-dev file binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
      at-spi2-core x11-utils libglib2.0-bin clang-format lintian help2man
      qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
      qt6-5compat-dev qt6-translations-l10n qt6-svg-dev qmake6)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
