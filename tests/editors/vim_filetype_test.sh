#!/usr/bin/env bash
# Vim, with the package, takes the structured and macro sources of the
# table in detect/ as filetypes kirn and wode: by name where it is written
# in capitals (.P, .M, .ML), by content where other languages share the
# extension (.p, .m, .ml, .inc, .INC). Every other file of the table keeps
# the filetype Vim gives it without the package.
#
# usage: vim_filetype_test.sh VIM_PACKAGE
set -u
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../lib.sh
. "$here/../lib.sh"
# shellcheck source=SCRIPTDIR/vim_package.sh
. "$here/vim_package.sh"

[ $# -eq 1 ] || die 2 "usage: $0 VIM_PACKAGE"
require_command vim vim "cannot test the Vim files"
make_scratch
load_package "$1" "$scratch"
table=$(realpath "$here/detect/expected.txt")
cd "$(dirname "$table")" || exit 2

grep -v '^#' "$table" | awk '{ print $1 }' >"$scratch/files"
export DETECT_FILES="$scratch/files"
# Each file is opened in turn, and its filetype written in the same order.
# shellcheck disable=SC2016 # $DETECT_FILES and $DETECT_TYPES are read by Vim
filetypes='let types = [] | for f in readfile($DETECT_FILES) | silent execute "edit" fnameescape(f) | call add(types, &filetype) | bwipe! | endfor | call writefile(types, $DETECT_TYPES)'
DETECT_TYPES="$scratch/alone" vim_alone -c "$filetypes" -c 'qa!'
DETECT_TYPES="$scratch/ours" vim_with_package -c "$filetypes" -c 'qa!'

row=0
while read -r file language; do
    row=$((row + 1))
    alone=$(sed -n "${row}p" "$scratch/alone")
    ours=$(sed -n "${row}p" "$scratch/ours")
    if [ "$language" = other ]; then
        check "$file stays '$alone' (found '$ours')" \
            [ "$ours" = "$alone" ] && [ "$ours" != kirn ] && [ "$ours" != wode ]
    else
        check "$file is $language (found '$ours')" [ "$ours" = "$language" ]
    fi
done < <(grep -v '^#' "$table")
summary
