#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures the build.
set -euo pipefail
packages=(build-essential cmake pkg-config git libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libbullet-dev
    libbox2d-dev libsdl2-dev libgles-dev libegl-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
