#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed mkbas
# on an example, with nothing of the build on PATH: it must find kirn and
# wode beside itself. The numbered BASIC then runs on pcbasic.
#
# usage: install_test.sh BUILD_DIR EXAMPLE_DIR
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR EXAMPLE_DIR" >&2
    exit 2
fi
build=$1
example=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix with blank"

passed=0
failed=0
check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $what"
    fi
}

if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "0 passed, 1 failed"
    exit 1
fi

for command in kirn wode mkbas; do
    check "bin/$command installed and executable" test -x "$prefix/bin/$command"
    check "man page of $command installed" test -s "$prefix/share/man/man1/$command.1"
done
if command -v man >/dev/null 2>&1; then
    found=$(man -M "$prefix/share/man" -w mkbas 2>/dev/null)
    check "man finds the page under the prefix" test "$found" = "$prefix/share/man/man1/mkbas.1"
fi

cp -R "$example" "$scratch/example"
cd "$scratch/example" || exit 2
console=$(env -u KIRN -u WODE PATH=/usr/bin:/bin "$prefix/bin/mkbas" MAIN 2>&1)
status=$?
check "installed mkbas succeeds" test "$status" -eq 0
check "and ends with kirn's DONE!" test "${console##*$'\n'}" = "<MAIN.BAS> DONE!"
if [ "$status" -ne 0 ]; then
    printf '%s\n' "$console"
fi
if [ -f MAIN.BAS ]; then
    timeout 60 pcbasic -q -n --run=MAIN.BAS -o=OUT.TXT >pcbasic.log 2>&1
    check "pcbasic prints what the example expects" \
        diff -u expected.txt <(sed 's/\r$//' OUT.TXT 2>/dev/null)
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
