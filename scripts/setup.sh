#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when missing,
# then configures and builds everything into build/. When a package cannot be installed it stops
# before CMake and names it, so the failure is not a puzzling configure error later.
set -euo pipefail
cd "$(dirname "$0")/.."

# build: compiler, CMake, Ninja, Qt (Charts needs the OpenGL development files, which Debian
# only recommends), SQLite and the template library; run: the SQLite driver, the fonts the
# reports and the envelopes are drawn in, Qt's Chinese translation (standard dialogs and
# buttons), a virtual X server for a machine without a display;
# import: libzip opens .xlsx workbooks; names: the Unihan readings (pinyin, read at build
# time), OpenCC (traditional to simplified) and libphonenumber;
# tests: pdftotext reads back the exported reports; the PostgreSQL engine: libpq to build,
# the server for the tests' throwaway cluster.
packages=(build-essential cmake ninja-build pkg-config libsqlite3-dev libgl-dev
  qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-charts-dev qt6-multimedia-dev
  libkainjow-mustache-dev libzip-dev fonts-arphic-uming fonts-wqy-microhei qt6-translations-l10n
  unicode-data libbz2-dev libopencc-dev libphonenumber-dev
  xvfb xauth poppler-utils libpq-dev postgresql)

fail() {
  echo "setup: $1" >&2
  shift
  for line in "$@"; do echo "  $line" >&2; done
  exit 1
}

not_installed() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

mapfile -t missing < <(not_installed "${packages[@]}")
if ((${#missing[@]})); then
  echo "Missing packages: ${missing[*]}"
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    { command -v sudo >/dev/null 2>&1 && sudo -v; } \
      || fail "these packages are missing and cannot be installed: not root, and sudo is missing or refused: ${missing[*]}" \
              "install them as root: apt-get install ${missing[*]}"
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -qq \
    || fail "apt-get update failed; these packages are still missing: ${missing[*]}" \
            "check the network and /etc/apt/sources.list, then run this again"
  unknown=()
  for p in "${missing[@]}"; do
    candidate=$(apt-cache policy "$p" 2>/dev/null | awk '/Candidate:/ {print $2}')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ] || unknown+=("$p")
  done
  ((${#unknown[@]} == 0)) \
    || fail "apt knows no installable version of: ${unknown[*]}" \
            "this needs Debian 12 (bookworm) with its main archive enabled in /etc/apt/sources.list"
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    || fail "apt-get install failed for: ${missing[*]}" "see apt's messages above"
  mapfile -t still < <(not_installed "${missing[@]}")
  ((${#still[@]} == 0)) || fail "still not installed after apt-get install: ${still[*]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
