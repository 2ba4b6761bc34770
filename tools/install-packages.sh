#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, and only those that are missing.
# Root installs directly, others through sudo; where neither works it names the packages and fails.
set -euo pipefail

packages=(
    clang-19 libclang-rt-19-dev clang-format-19 mold ccache ninja-build cmake pkg-config python3
    protobuf-compiler libprotobuf-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
    libcurl4-openssl-dev libssl-dev rapidjson-dev libminizip-dev zlib1g-dev libpugixml-dev libsecret-1-dev
    libcpp-httplib-dev libmicrohttpd-dev libcli11-dev libvorbis-dev
    fonts-dejavu-core fonts-wqy-microhei
    libgtest-dev libgmock-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "Please install these Debian packages: ${missing[*]}" >&2
    exit 1
fi
if ! command -v apt-get >/dev/null; then
    echo "Please install the equivalents of these Debian packages: ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
