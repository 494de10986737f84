#!/usr/bin/env bash
# Sets everything up and starts Orvane. The program folder's data/ gets the shipped files it lacks
# (a new one gets them all); a file already there, such as an edited template, is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
app=build/app
mkdir -p "$app/data"
cp -rn resources/data/. "$app/data/"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$app/orvane"
fi
exec "$app/orvane"
