#!/usr/bin/env bash
# The Neovim lines of editors/README.md, as a user puts them in init.lua
# with the package folder where the README says, in the Neovim installed:
# a structured and a macro source opened one after the other both get
# mkbas --lsp's diagnostics, from one server.
#
# usage: nvim_readme_lines_test.sh VIM_PACKAGE EDITORS_README MKBAS
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 3 ] || die 2 "usage: $0 VIM_PACKAGE EDITORS_README MKBAS"
require_command nvim neovim "cannot run Neovim's language client"
package=$(realpath "$1")
readme=$(realpath "$2")
mkbas=$(realpath "$3")
make_scratch
cd "$scratch" || exit 2

export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_STATE_HOME="$scratch/state" XDG_CACHE_HOME="$scratch/cache"
mkdir -p config/nvim data/nvim/site/pack/basic/start
ln -s "$package" data/nvim/site/pack/basic/start/basic
# The README's one block of Lua, as it stands.
awk '/^```lua$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$readme" >config/nvim/init.lua
check "the README has Neovim lines" [ -s config/nvim/init.lua ]
# The lines name mkbas, to be found on PATH.
PATH="$(dirname "$mkbas"):$PATH"

write_dos GAME.P 'prog' 'GOTO nowhere' 'pend'
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos TOOLS.M 'prog' '$nosuch' 'pend'
cat >check.lua <<'LUA'
-- Each file in turn: wait for its diagnostics, write the first one's
-- line and message, then the number of language clients running.
local out = {}
for _, name in ipairs({ "GAME.P", "TOOLS.M" }) do
  vim.cmd("edit " .. name)
  local buffer = vim.api.nvim_get_current_buf()
  if vim.wait(20000, function() return #vim.diagnostic.get(buffer) > 0 end, 50) then
    local first = vim.diagnostic.get(buffer)[1]
    table.insert(out, string.format("%s %s:%d %s", vim.bo.filetype, name, first.lnum + 1,
      first.message))
  else
    table.insert(out, vim.bo.filetype .. " " .. name .. ": no diagnostics")
  end
end
table.insert(out, "clients " .. #vim.lsp.get_active_clients())
vim.fn.writefile(out, "result.txt")
vim.cmd("qall!")
LUA
timeout 60 nvim --headless -i NONE -n -c "luafile check.lua" </dev/null >nvim.log 2>&1
check "Neovim ran the lines to the end" [ -f result.txt ]
check "both sources diagnosed by one server" \
    [ "$(cat result.txt 2>/dev/null)" = "kirn GAME.P:2 label 'nowhere' is not defined
wode TOOLS.M:2 macro 'nosuch' is not defined
clients 1" ]
[ -f result.txt ] && [ "$failed" -gt 0 ] && cat result.txt
summary
