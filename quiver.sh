#!/usr/bin/env bash
# One entry for newcomers and CI: installs what is missing, configures, builds, then plays or tests.
#   ./quiver.sh play [quiver play options]   build the player build and run the game headless
#   ./quiver.sh test                         build with ASan+UBSan and run every test
set -euo pipefail
cd "$(dirname "$0")"
cmd=${1:-play}
shift || true
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
case "$cmd" in
  play)
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target quiver
    exec ./build/release/app/quiver play "$@"
    ;;
  test)
    cmake --preset dev -DQUIVER_WERROR=ON >/dev/null
    cmake --build --preset dev -j "$jobs"
    ctest --preset dev -j "$jobs" "$@"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
