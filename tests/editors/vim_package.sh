# shellcheck shell=bash
# Helpers of the Vim tests: source this file after ../lib.sh.

# load_package PACKAGE FOLDER: makes PACKAGE a start package under
# FOLDER/pack, as a user links it under ~/.vim/pack, and sets vim_args to
# start Vim headless without any user setup, the package loaded, filetypes
# and syntax on.
load_package() {
    mkdir -p "$2/pack/basic/start" || exit 2
    ln -s "$(realpath "$1")" "$2/pack/basic/start/basic" || exit 2
    vim_args=(-N -u NONE -i NONE -es --cmd "set packpath=$2"
        -c 'packloadall!' -c 'filetype plugin on' -c 'syntax on')
}

# vim_alone: the same Vim without the package, to see what it makes of a
# file by itself.
vim_alone() {
    vim -N -u NONE -i NONE -es -c 'filetype plugin on' -c 'syntax on' "$@" </dev/null
}

# vim_with_package COMMAND-ARGS...: runs Vim with the package.
vim_with_package() {
    vim "${vim_args[@]}" "$@" </dev/null
}
