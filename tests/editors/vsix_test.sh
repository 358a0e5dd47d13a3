#!/usr/bin/env bash
# Packs the VS Code extension with vsce into a .vsix, as users install it
# (code --install-extension), and checks that the package holds the
# manifest, the code, both grammars and language configurations as they
# are in the repository, and the language client it needs at run time.
# The .vsix is left at OUTPUT for `cmake --install`.
#
# usage: vsix_test.sh SOURCE FOLDER OUTPUT
#   FOLDER  where npm_install.sh put the tools and the extension's modules
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 3 ] || die 2 "usage: $0 SOURCE FOLDER OUTPUT"
extension_source=$(realpath "$1")/editors/vscode
folder=$(realpath "$2")
output=$(realpath -m "$3")
vsce=$folder/tools/node_modules/.bin/vsce
[ -x "$vsce" ] || die 1 "vsce is not installed in $folder/tools: run npm_install.sh first"
require_command python3 python3 "cannot read the .vsix"

# The extension's files join its installed modules; a node_modules or a
# .vsix lying in the source folder stays out.
extension=$folder/extension
tar -C "$extension_source" --exclude=./node_modules --exclude='*.vsix' -cf - . |
    tar -C "$extension" -xf - || die 2 "cannot copy the extension to $extension"
# The package carries the project's licence, which lives at the top.
cp "$(realpath "$1")/LICENSE" "$extension/LICENSE" || die 2 "cannot copy LICENSE to $extension"

# Written beside and renamed, so that an install running at the same time
# never copies half a package.
partial=$output.partial.vsix
(cd "$extension" && "$vsce" package --allow-missing-repository \
    --out "$partial") >"$folder/vsce.log" 2>&1
check "vsce packs the extension (see $folder/vsce.log)" [ $? -eq 0 ]
mv -f "$partial" "$output" 2>/dev/null

# Each file the package must hold, and whether it must equal the source.
python3 - "$output" "$extension_source" <<'PYTHON'
import sys, zipfile, pathlib
vsix, source = sys.argv[1], pathlib.Path(sys.argv[2])
try:
    archive = zipfile.ZipFile(vsix)
except (OSError, zipfile.BadZipFile) as error:
    print(f"FAIL the .vsix cannot be read: {error}")
    sys.exit(1)
names = set(archive.namelist())
same = ["package.json", "extension.js", "detect.js",
        "syntaxes/kirn.tmLanguage.json", "syntaxes/wode.tmLanguage.json",
        "language-configuration-kirn.json", "language-configuration-wode.json"]
present = ["node_modules/vscode-languageclient/node.js", "LICENSE.txt"]
failed = 0
for name in same:
    packed = "extension/" + name
    if packed not in names:
        print(f"FAIL the .vsix lacks {name}")
        failed += 1
    elif archive.read(packed) != (source / name).read_bytes():
        print(f"FAIL {name} in the .vsix differs from the source")
        failed += 1
for name in present:
    if "extension/" + name not in names:
        print(f"FAIL the .vsix lacks {name}")
        failed += 1
print(f"{len(same) + len(present) - failed} files as expected, {failed} not")
sys.exit(1 if failed else 0)
PYTHON
check "the .vsix holds the grammars, the code and the language client" [ $? -eq 0 ]
summary
