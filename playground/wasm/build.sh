#!/usr/bin/env bash
# Builds the playground's translation core, chain.mjs, with emscripten into
# FOLDER (default build-wasm/ at the top of the repository), installing
# Debian's emscripten first when it is missing.
#
# usage: playground/wasm/build.sh [FOLDER]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
folder=${1:-$source_dir/build-wasm}

if ! command -v emcmake >/dev/null 2>&1; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y emscripten
fi
# emscripten's optimiser reads JavaScript with Debian's acorn, which node
# finds only there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S "$source_dir" -B "$folder" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$folder" --target chain_module -j"${JOBS:-$(nproc)}"
echo "built $folder/chain.mjs"
