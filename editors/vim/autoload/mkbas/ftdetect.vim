" Filetype detection for the structured and the macro source. Vim's own
" rules have run by now and may have named another language: 'filetype' is
" set, not :setf, where the file is ours.

let s:cpo_save = &cpo
set cpo&vim

" The extensions that are ours by name, in the case they are written in.
let s:by_name = {'P': 'kirn', 'M': 'wode', 'ML': 'wode'}

" Lines looked at for the content.
let s:lines_read = 200

" First words that no neighbour language puts first on a line: Pascal and
" MATLAB have repeat, until, case and switch, assembler loop and endp.
let s:structure_line = '\c^\s*\%(prog\|pend\|when\|unless\|endw\|endu\|endl\|endc\)\.\{,2}\%(\s\|$\)'
" +FILE or -FILE alone on a line.
let s:include_line = '^\s*[+-][[:alnum:]_]\+\%(\.\w\+\)\=\s*$'
let s:proc_line = '\c^\s*proc\s\+\S'
" BASIC statements in capitals, as these programs write them.
let s:basic_line = '\C^\s*\%(PRINT\|GOSUB\|GOTO\|INPUT\|CLS\|LOCATE\|DATA\|DIM\|RESTORE\)\>'
" Directives of the macro source: definitions, libraries, calls.
let s:macro_line = '\c^\s*\%(\%(macro\|library\)\s\+[^ \t,]\+\s*$\|endm\s*$\|\$\$\=[[:alpha:]_][^ \t,]*\%([ \t,]\|$\)\)'

function! s:Holds(lines, pattern) abort
  return match(a:lines, a:pattern) >= 0
endfunction

" kirn, wode, or '' for a file of another language.
function! mkbas#ftdetect#Content(extension, lines, dos_line_ends) abort
  let lines = map(copy(a:lines), 'substitute(v:val, "\r$", "", "")')
  if a:extension ==# 'ml'
    return s:Holds(lines, s:macro_line) ? 'wode' : ''
  endif
  let structured = s:Holds(lines, s:structure_line) || s:Holds(lines, s:include_line)
  if a:extension ==# 'm'
    return structured || s:Holds(lines, s:macro_line) ? 'wode' : ''
  endif
  " .p and .inc: a procedure or DOS line ends make BASIC statements count.
  let basic = s:Holds(lines, s:basic_line)
        \ && (a:dos_line_ends || s:Holds(lines, s:proc_line))
  return structured || basic ? 'kirn' : ''
endfunction

function! mkbas#ftdetect#Check() abort
  let extension = expand('<afile>:e')
  let ours = get(s:by_name, extension, '')
  if ours ==# ''
    let ours = mkbas#ftdetect#Content(tolower(extension), getline(1, s:lines_read),
          \ &fileformat ==# 'dos')
  endif
  if ours !=# '' && &filetype !=# ours
    let &filetype = ours
  endif
endfunction

let &cpo = s:cpo_save
unlet s:cpo_save
