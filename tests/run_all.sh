#!/usr/bin/env bash
# Builds the tool chain and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2
