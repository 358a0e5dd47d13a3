#!/usr/bin/env bash
# Installs the pinned npm packages of the editor tests into FOLDER (in the
# build tree, out of git and of the repository's checks): the test tools
# into FOLDER/tools, the extension's own dependencies into
# FOLDER/extension, where the extension is packed, and the debug adapter
# tests' client library into FOLDER/debugger. Each is installed from
# its lockfile, without install scripts, and again only when the lockfile
# changed.
#
# usage: npm_install.sh SOURCE FOLDER
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 2 ] || die 2 "usage: $0 SOURCE FOLDER"
source_dir=$(realpath "$1")
folder=$2
require_command node nodejs "cannot test the VS Code extension"
require_command npm npm "cannot install the packages of the editor tests"
# vsce 3 and the extension's tools run on node 20 and later.
node_major=$(node --version | sed 's/^v\([0-9]*\).*/\1/')
[ "${node_major:-0}" -ge 20 ] || die 1 "node $(node --version) is too old: the editor tests need node 20 or later"

npm_install_pinned "$source_dir/tests/editors" "$folder/tools"
npm_install_pinned "$source_dir/editors/vscode" "$folder/extension" --omit=dev
npm_install_pinned "$source_dir/tests/debugger/adapter" "$folder/debugger"
