#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running Vindemark needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config tzdata
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  qt6-positioning-dev libqt6positioning6-plugins
  qt6-multimedia-dev
  qt6-webengine-dev qt6-webengine-dev-tools
  qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  # Row-by-row reading of large 16-bit PNG photos.
  libpng-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-wayland
  # Validators of the desktop entries and the AppStream metainfo (run by a test);
  # update-desktop-database registers the velvinda:// handler at install.
  desktop-file-utils appstream
  # xdg-open and xdg-email: the widget's click, links opened outside the app, e-mail sharing,
  # and xdg-mime for the velvinda:// handler in the user's own prefix.
  xdg-utils
  # Drawing fonts: Roboto Thin for the dial's thin face, Roboto and DejaVu for the rest.
  fonts-roboto-unhinted fonts-dejavu-core fontconfig
  # Locale sources, so the tests can build a decimal-comma locale.
  locales
)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
