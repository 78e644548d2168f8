#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing).
set -euo pipefail
"$(dirname "$0")/install-packages.sh" build-essential cmake pkg-config git libgtest-dev \
    libgmock-dev libbenchmark-dev nlohmann-json3-dev libfast-float-dev libssl-dev \
    libcurl4-openssl-dev libcpp-httplib-dev libbullet-dev libbox2d-dev libsdl2-dev libgles-dev \
    libegl-dev libfmt-dev libicu-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
    libfontconfig-dev fonts-dejavu-core libcairo2-dev libpng-dev libhwy-dev libegl-mesa0 \
    libgl1-mesa-dri xvfb xauth
