#!/usr/bin/env bash
# Runs bridge test modules (named without .py, all when none is named) under
# the Python that pcbasic's launcher names, as the adapter starts the bridge:
# the python3 first on PATH may not import pcbasic. Without pcbasic the
# tests are skipped (status 77).
set -u
cd "$(dirname "$0")" || exit 1
pcbasic=$(command -v pcbasic) || {
    echo "pcbasic is not installed (Debian package python3-pcbasic): skipped"
    exit 77
}
read -r first_line <"$pcbasic"
read -ra python <<<"${first_line#\#!}"
if [ $# -eq 0 ]; then
    exec "${python[@]}" -m unittest discover -p 'test_*.py'
fi
exec "${python[@]}" -m unittest "$@"
