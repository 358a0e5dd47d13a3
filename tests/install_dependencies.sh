#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any
# is missing (as root, or through sudo).
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev python3-pcbasic
    clang libclang-rt-14-dev llvm
    groff-base man-db
    shellcheck python3 vim neovim nlohmann-json3-dev
    hyperfine m4 time
    emscripten chromium)
# The VS Code extension's tests run on node with npm (which fetches their
# pinned packages into the build tree). A node from elsewhere, such as
# NodeSource's, brings its own npm and conflicts with Debian's: Debian's
# are added only where there is no npm at all.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y "${missing[@]}"
