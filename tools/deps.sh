#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing
# when they are already there. LibreOffice's writer and pdftotext let a test
# open the report's RTF file in a real word processor; openbox and fluxbox,
# window managers that frame windows only once they are shown (each in its
# own order), let a test put a screen back under such a frame, and xdotool
# clicks a title bar's button there; xprop tells when fluxbox manages the
# display, and libxcb lets a test ask the display where a window stands.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev xvfb xauth openbox fluxbox
          xdotool x11-utils libxcb1-dev libreoffice-writer-nogui poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
