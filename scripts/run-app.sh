#!/usr/bin/env bash
# Installs what is needed, builds what the app needs to run (the CMake target `app`: the
# app, the today widget and the modules loaded on demand; no test or benchmark) and starts
# it. Arguments go to the app, e.g. --screen=768x1024:pad, or
# --nmea=resources/nmea/trento-walk.nmea together with
# --pressure-trace=resources/traces/trento-walk.trace for a recorded walk.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel --target app
exec ./build/app/Vindemark "$@"
