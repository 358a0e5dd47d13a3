#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed mkbas
# on an example, with nothing of the build on PATH. The numbered BASIC then
# runs on pcbasic. The importer and the editors' files are installed too,
# and the installed mkbas --debug finds the bridge beside itself.
#
# usage: install_test.sh BUILD_DIR EXAMPLE_DIR
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 2 ] || die 2 "usage: $0 BUILD_DIR EXAMPLE_DIR"
build=$1
example=$2

make_scratch
prefix="$scratch/prefix with blank"

if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    fail
    summary
    exit 1
fi

for command in kirn wode mkbas bas2p; do
    check "bin/$command installed and executable" test -x "$prefix/bin/$command"
    check "man page of $command installed" test -s "$prefix/share/man/man1/$command.1"
done
if command -v man >/dev/null 2>&1; then
    found=$(man -M "$prefix/share/man" -w mkbas 2>/dev/null)
    check "man finds the page under the prefix" test "$found" = "$prefix/share/man/man1/mkbas.1"
fi

check "the licence installed" cmp -s "$prefix/share/doc/basic_toolchain/LICENSE" "$(dirname "$0")/../../LICENSE"

for file in syntax/kirn.vim syntax/wode.vim ftdetect/mkbas.vim compiler/mkbas.vim; do
    check "Vim's $file installed" test -s "$prefix/share/vim/vimfiles/$file"
done

cp -R "$example" "$scratch/example"
cd "$scratch/example" || exit 2
console=$(env -u KIRN -u WODE PATH=/usr/bin:/bin "$prefix/bin/mkbas" MAIN 2>&1)
status=$?
check "installed mkbas succeeds" test "$status" -eq 0
check "quietly" test -z "$console"
if [ "$status" -ne 0 ]; then
    printf '%s\n' "$console"
fi
if [ -f MAIN.BAS ]; then
    run_on_pcbasic .
    check "pcbasic prints what the example expects" \
        diff -u expected.txt <(printed_text OUT.TXT 2>/dev/null)
fi

# One frame of the debug adapter's protocol.
frame() {
    printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"
}
# The launch loads the program into the installed bridge; the input then
# ends, which ends the program and the adapter.
replies=$({
    frame '{"seq":1,"type":"request","command":"initialize","arguments":{}}'
    frame "{\"seq\":2,\"type\":\"request\",\"command\":\"launch\",\"arguments\":{\"program\":\"$PWD/MAIN.M\"}}"
} | env -u MKBAS_DEBUG_BRIDGE "$prefix/bin/mkbas" --debug 2>&1)
check "the installed mkbas --debug launches on the installed bridge" \
    grep -q '"command":"launch","request_seq":2,"seq":[0-9]*,"success":true' <<<"$replies"
check "the bridge leaves no bytecode in the installation" \
    test -z "$(find "$prefix/share/mkbas" -name '__pycache__')"

summary
