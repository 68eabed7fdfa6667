#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when missing.
set -euo pipefail

# clang and its runtime build the fuzz targets; locales gives the tests a
# comma-decimal locale; Qt 6 and libcanberra build the desktop program, whose
# pictures are taken under Xvfb.
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev tshark libudev-dev umockdev libumockdev-dev
          libcli11-dev nlohmann-json3-dev
          clang libclang-rt-14-dev locales qt6-base-dev libqt6opengl6-dev qt6-charts-dev libcanberra-dev xvfb xauth
          fonts-dejavu-core poppler-utils)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The number-format tests run under a comma-decimal locale; generated once.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
