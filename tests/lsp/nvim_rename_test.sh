#!/usr/bin/env bash
# Neovim's own language client against mkbas --lsp: a label renamed after
# an emoji (two UTF-16 units, four bytes in the buffer) changes exactly the
# label, and the emoji's warning covers exactly the emoji.
#
# usage: nvim_rename_test.sh MKBAS
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 1 ] || die 1 "usage: $0 MKBAS"
MKBAS=$(realpath "$1")
export MKBAS
script=$(realpath "$(dirname "${BASH_SOURCE[0]}")/nvim_rename.lua")
require_command nvim neovim "cannot run Neovim's language client"
make_scratch
cd "$scratch" || exit 1

printf 'prog\nlab:\nprint "\360\237\230\200":goto lab\npend\n' >EMOJI.P
timeout 60 nvim --headless -u NONE -i NONE -n -c "luafile $script" </dev/null >/dev/null 2>&1
check "Neovim ran the client to its end" [ -f result.txt ]
check "the warning covers the emoji's four bytes" \
    [ "$(grep '^diagnostic' result.txt 2>/dev/null)" = "diagnostic 2:7-2:11" ]
check "the rename changed both names and nothing else" \
    [ "$(grep -v '^diagnostic' result.txt 2>/dev/null)" = "$(printf 'prog\ndone:\nprint "\360\237\230\200":goto done\npend')" ]
summary
