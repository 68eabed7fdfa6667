#!/usr/bin/env bash
# Installs the Debian packages the programs build with, when missing; with
# --tests also what the tests, the sanitizer and fuzz runs and the package
# checks need.
set -euo pipefail

# What building qtx, qtx-sim, qtx-config and libcabledock needs.
packages=(build-essential ccache cmake pkg-config libudev-dev libcli11-dev nlohmann-json3-dev
          qt6-base-dev libqt6opengl6-dev qt6-charts-dev libcanberra-dev
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libcsv-dev)
if [[ ${1:-} == --tests ]]; then
    # GoogleTest, tshark for the cross-check decode, umockdev for described
    # devices and hot-plug events, clang for the fuzz targets, a comma-decimal
    # locale, Xvfb for pictures, pdftotext for the report, lintian for the
    # package, the AppStream, desktop-file and XML checkers for
    # its desktop files, clang-format for the style check, sigrok-cli as a
    # second client of the simulated meter.
    packages+=(libgtest-dev libgmock-dev tshark umockdev libumockdev-dev clang libclang-rt-14-dev
               locales xvfb xauth fonts-dejavu-core poppler-utils python3 lintian
               clang-format appstream desktop-file-utils libxml2-utils sigrok-cli)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The number-format tests run under comma-decimal locales; generated once.
if [[ ${1:-} == --tests ]]; then
    for name in de_DE fr_FR; do
        if ! locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8$"; then
            "${sudo_cmd[@]}" localedef -i "$name" -c -f UTF-8 "$name.UTF-8"
        fi
    done
fi
