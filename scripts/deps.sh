#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    nlohmann-json3-dev libcurl4-openssl-dev
    libcpp-httplib-dev libssl-dev openssl
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-bebas-neue fonts-blankenburg fonts-adf-oldania
    libsqlite3-dev libsodium-dev
    python3 time
)
# `deps.sh fuzz`: the compiler of the loader's fuzz target as well.
if [ "${1:-}" = "fuzz" ]; then
    PACKAGES+=(clang)
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "error: these packages are missing and apt-get is not available to install them: ${missing[*]}" >&2
    exit 1
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        SUDO="sudo"
    else
        echo "error: these packages are missing: ${missing[*]}" >&2
        echo "       install them as root (apt-get install ${missing[*]}); sudo is not available." >&2
        exit 1
    fi
fi
echo "Installing missing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "apt-get install failed; updating the package lists and trying again"
    $SUDO apt-get update || { echo "error: apt-get update failed; cannot install ${missing[*]}" >&2; exit 1; }
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}" || {
        echo "error: could not install: ${missing[*]}" >&2
        exit 1
    }
fi
