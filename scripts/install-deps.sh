#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with.
# Only missing packages are installed; the package index is refreshed only then.
set -euo pipefail

PACKAGES=(
  # toolchain and test frameworks
  g++ cmake ninja-build pkg-config make
  # the suite's source checks and the figures scripts (scripts/*.py)
  python3
  libgtest-dev libgmock-dev libbenchmark-dev
  # Boost.Graph's A*: the path benchmark's yardstick (headers only)
  libboost-dev
  # libraries (see the README's dependency list)
  nlohmann-json3-dev libpugixml-dev libmsgpack-cxx-dev
  libcpp-httplib-dev libssl-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  # OpenGL headers and Mesa's drivers (software GL where there is no card)
  libgl-dev libgl1-mesa-dri
  libimgui-dev fonts-dejavu-core
  libpolyclipping-dev libcgal-dev libfmt-dev libicu-dev
  libosmium2-dev libzip-dev libcairo2-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  # the build speaks the packaged texts (tools/voices) and encodes the radio's Ogg clips
  espeak-ng libvorbis-dev
  # virtual display for the window and screenshot tests
  xvfb xauth
  # the web server in front of the map service, in its whole-program test
  nginx
  # the device location from GeoClue over D-Bus (sd-bus); the tests' own bus
  libsystemd-dev dbus-daemon
)

# `--clang`: also Debian's Clang and its sanitizer runtime, for `make clang`.
if [[ "${1:-}" == "--clang" ]]; then
  PACKAGES+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: not root and no sudo; install these packages: ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
