-- Run by nvim_rename_test.sh inside Neovim: starts `mkbas --lsp` as Neovim's
-- own client, waits for the diagnostics of the buffer, renames the label
-- under the cursor as a user does, and writes what came of it to
-- result.txt: the diagnostics' byte columns, then the buffer's lines.
local mkbas = os.getenv("MKBAS")
local out = {}
local function finish()
  vim.fn.writefile(out, "result.txt")
  vim.cmd("qall!")
end

vim.cmd("edit EMOJI.P")
local buffer = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({ cmd = { mkbas, "--lsp" }, root_dir = vim.fn.getcwd() })
vim.lsp.buf_attach_client(buffer, client)

if not vim.wait(20000, function() return #vim.diagnostic.get(buffer) > 0 end, 50) then
  table.insert(out, "no diagnostics")
  return finish()
end
for _, diagnostic in ipairs(vim.diagnostic.get(buffer)) do
  table.insert(out, string.format("diagnostic %d:%d-%d:%d", diagnostic.lnum, diagnostic.col,
    diagnostic.end_lnum, diagnostic.end_col))
end

-- On the "l" of the reference after the emoji (columns here are bytes).
local line = vim.api.nvim_buf_get_lines(buffer, 2, 3, false)[1]
vim.api.nvim_win_set_cursor(0, { 3, line:find("lab", 1, true) - 1 })
vim.lsp.buf.rename("done")
if not vim.wait(20000, function()
  return vim.api.nvim_buf_get_lines(buffer, 1, 2, false)[1] ~= "lab:"
end, 50) then
  table.insert(out, "no rename")
end
vim.list_extend(out, vim.api.nvim_buf_get_lines(buffer, 0, -1, false))
finish()
