#!/usr/bin/env bash
# Builds the playground page from a fresh clone: installs what is missing
# (Debian's node, npm and python3-pcbasic; the pinned npm packages), builds
# the translators in WebAssembly, and writes the static page to
# FOLDER/site (default build/playground/site).
#
# usage: playground/build.sh [FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
folder=$(mkdir -p "${1:-$root/build/playground}" && cd "${1:-$root/build/playground}" && pwd)

# The Debian packages the page is built from, installed when missing (as
# root, or through sudo), as tests/install_dependencies.sh does.
packages=(python3-pcbasic)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for package in "${packages[@]}"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y "${missing[@]}"
fi

# The pinned packages, from the lockfile.
# shellcheck source=SCRIPTDIR/../tests/lib.sh
. "$root/tests/lib.sh"
npm_install_pinned "$here" "$folder/npm"
modules=$folder/npm/node_modules

# WASM_FOLDER: where the translators' build lives, when not in FOLDER
# (the tests build them once, for their own test too).
wasm=${WASM_FOLDER:-$folder/wasm}
"$here/wasm/build.sh" "$wasm"

node "$here/build_page.mjs" --root "$root" --modules "$modules" \
    --chain "$wasm/chain.mjs" --pcbasic /usr/lib/python3/dist-packages/pcbasic \
    --out "$folder/site"
echo "playground: $folder/site"
