#!/usr/bin/env bash
# Installs the Debian packages the project needs that are not yet installed.
# Usage: scripts/install-deps.sh [extra-package ...]
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang-format clang-tidy
    qt6-base-dev libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libicu-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libjpeg62-turbo-dev libpng-dev
    libosmium2-dev libprotozero-dev zlib1g-dev libbz2-dev libexpat1-dev libgeos-dev
    fonts-liberation
    xvfb xauth x11-utils xdotool xclip imagemagick openbox appstream desktop-file-utils
    python3-pyatspi at-spi2-core dbus-daemon
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
