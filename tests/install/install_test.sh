#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed mkbas
# on an example, with nothing of the build on PATH. The numbered BASIC then
# runs on pcbasic. The importer and the editors' files are installed too.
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

summary
