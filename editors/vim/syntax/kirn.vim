" Vim syntax file
" Language:    structured BASIC source, as kirn reads it (.P, include files .INC)
" The macro syntax (wode.vim) loads this file for the lines it passes on.

if exists('b:current_syntax')
  finish
endif
let s:cpo_save = &cpo
set cpo&vim

syn case ignore
" "$" belongs to BASIC's names: CHR$, A$.
syn iskeyword @,48-57,_,192-255,$

" --- Plain BASIC ------------------------------------------------------------

" GW-BASIC's reserved words, the jump words apart, which take labels.
let s:functions = ['abs', 'asc', 'atn', 'cdbl', 'chr$', 'cint', 'cos', 'csng',
      \ 'csrlin', 'cvd', 'cvi', 'cvs', 'environ$', 'eof', 'erdev', 'erdev$',
      \ 'erl', 'err', 'exp', 'fix', 'fre', 'hex$', 'inkey$', 'inp', 'input$',
      \ 'instr', 'int', 'ioctl$', 'left$', 'len', 'loc', 'lof', 'log', 'lpos',
      \ 'mid$', 'mkd$', 'mki$', 'mks$', 'oct$', 'peek', 'pmap', 'point',
      \ 'pos', 'right$', 'rnd', 'sgn', 'sin', 'space$', 'spc', 'sqr', 'stick',
      \ 'str$', 'string$', 'tab', 'tan', 'timer', 'usr', 'val', 'varptr',
      \ 'varptr$']
let s:operators = ['and', 'eqv', 'imp', 'mod', 'not', 'or', 'xor']
let s:statements = ['access', 'append', 'as', 'auto', 'base', 'beep', 'bload',
      \ 'bsave', 'call', 'chain', 'chdir', 'circle', 'clear', 'close', 'cls',
      \ 'color', 'com', 'common', 'cont', 'data', 'date$', 'def', 'defdbl',
      \ 'defint', 'defsng', 'defstr', 'delete', 'dim', 'draw', 'edit', 'end',
      \ 'environ', 'erase', 'error', 'field', 'files', 'fn', 'for', 'get',
      \ 'if', 'input', 'ioctl', 'key', 'kill', 'lcopy', 'let', 'line', 'list',
      \ 'llist', 'load', 'locate', 'lock', 'lprint', 'lset', 'merge', 'mkdir',
      \ 'motor', 'name', 'new', 'next', 'off', 'on', 'open', 'option', 'out',
      \ 'output', 'paint', 'palette', 'pcopy', 'pen', 'play', 'poke',
      \ 'preset', 'print', 'pset', 'put', 'random', 'randomize', 'read',
      \ 'renum', 'reset', 'rmdir', 'rset', 'run', 'save', 'screen', 'seg',
      \ 'shared', 'shell', 'sound', 'step', 'stop', 'strig', 'swap', 'system',
      \ 'term', 'time$', 'to', 'troff', 'tron', 'unlock', 'using', 'view',
      \ 'wait', 'wend', 'while', 'width', 'window', 'write']
let s:jumps = ['goto', 'gosub', 'restore', 'resume', 'return']
" Reserved, but kirn takes them for labels after THEN and ELSE: the words
" of a statement's syntax and a few it has never read as BASIC.
let s:reserved_only = ['access', 'append', 'as', 'base', 'environ$', 'erdev$',
      \ 'fn', 'input$', 'ioctl$', 'lcopy', 'lock', 'output', 'random', 'seg',
      \ 'shared', 'step', 'stick', 'term', 'to', 'unlock', 'usr', 'varptr$']

execute 'syn keyword kirnFunction' join(s:functions)
execute 'syn keyword kirnOperatorWord' join(s:operators)
execute 'syn keyword kirnStatement' join(s:statements)

syn match kirnNumber /\<\d\+\%(\.\d*\)\=\%([ed][+-]\=\d\+\)\=[!#%]\=/
syn match kirnNumber /\.\d\+\%([ed][+-]\=\d\+\)\=[!#%]\=/
syn match kirnNumber /&h\x\+\>/
syn match kirnNumber /&o\=\o\+\>/

" A string may stay open up to the line end, as BASIC allows; a "|" there
" still joins the line.
syn region kirnString start=/"/ end=/"\|\ze|\=\s*$/ oneline

" --- Label references -------------------------------------------------------

" The word after a jump word is a label; RESUME NEXT, a line number, or the
" statement ending there (ELSE, REM, ":") are not. Matches, not keywords, so
" that the ON form below can take their place.
syn match kirnJump /\<\%(goto\|gosub\|restore\|resume\|return\)\>/ nextgroup=kirnLabelRef skipwhite
syn match kirnJump /\<go\s\+\%(to\|sub\)\>/ nextgroup=kirnLabelRef skipwhite
syn match kirnLabelRef /\%(\%(else\|rem\|next\)\>\)\@![[:alpha:]_][^ \t:,=']*/ contained

" After THEN or ELSE, a word alone in its statement that kirn does not read
" as BASIC: no keyword, though it may be reserved (THEN step).
let s:basic_words = map(filter(s:functions + s:operators + s:statements
      \ + s:jumps + ['then', 'else', 'rem'], 'index(s:reserved_only, v:val) < 0'),
      \ 'escape(v:val, "$")')
syn match kirnBranch /\<\%(then\|else\)\>/ nextgroup=kirnBranchLabel skipwhite
execute 'syn match kirnBranchLabel /\%(\<\%(' . join(s:basic_words, '\|')
      \ . '\)\>\)\@![[:alpha:]_][^ \t:,='']*\ze\s*\%(:\|''\|\<else\>\|\<rem\>\|$\)/ contained'

" In ON ... GOTO and ON ... GOSUB every word up to the statement's end
" (":", ELSE, a comment) is a label.
syn match kirnOnJump /\%(\<on\>[^:']\{-}\)\@200<=\<go\s*\%(to\|sub\)\>/ nextgroup=kirnOnList skipwhite
syn match kirnOnList /[^:']\{-1,}\ze\s*\%(\<else\>\|[:']\|$\)/ contained contains=kirnOnLabel,kirnNumber
syn match kirnOnLabel /[[:alpha:]_][^ \t:,=']*/ contained

" --- Comments ---------------------------------------------------------------

" A comment after a statement stays in the BASIC line; in a line joined on
" with "|" it would swallow the lines after it, which kirn refuses.
syn match kirnTrailingComment /'.*/ contains=kirnCommentJoin
syn match kirnTrailingComment /:\s*\zsrem.*/ contains=kirnCommentJoin
syn match kirnCommentJoin /|\ze\s*$/ contained

" --- The structure of the source --------------------------------------------

" Lines joined with ":" into one BASIC line.
syn match kirnJoin /|\ze\s*$/

" An include line, read in place (+) or once after the input file (-).
syn match kirnInclude /^\s*\zs[+-][^ \t,=]\+/

" A first word ending in a colon labels the next statement.
syn match kirnLabel /^\s*\zs[^ \t,=']\+:\ze\%(\s\|$\)/

" Structure keywords stand first on their line, in any letter case, and
" may be padded with dots to kirn's seven-character cell.
syn match kirnStructure /^\s*\zs\%(\%(prog\|pend\|when\|case\|endp\|endw\|endu\|endc\)\.\{,2}\|\%(until\|break\)\.\=\|unless\|switch\)\ze\%([ \t,=]\|$\)/
syn match kirnStructure /^\s*\zs\%(\%(loop\|else\|endl\)\.\{,2}\|repeat\)\ze\%([ \t,=]\|$\)/
      \ nextgroup=kirnStructureTest skipwhite
syn match kirnStructureTest /\<\%(when\|unless\)\>/ contained
syn match kirnStructure /^\s*\zsproc\.\{,2}\ze\%([ \t,=]\|$\)/ nextgroup=kirnProcName skipwhite
syn match kirnProcName /[^ \t,=]\+/ contained

" Whole comment lines write nothing.
syn match kirnComment /^\s*\%('\|rem\).*/

hi def link kirnFunction        Function
hi def link kirnOperatorWord    Operator
hi def link kirnStatement       Keyword
hi def link kirnNumber          Number
hi def link kirnString          String
hi def link kirnJump            Keyword
hi def link kirnBranch          Conditional
hi def link kirnLabelRef        Label
hi def link kirnBranchLabel     Label
hi def link kirnOnJump          Keyword
hi def link kirnOnLabel         Label
hi def link kirnTrailingComment Comment
hi def link kirnCommentJoin     Error
hi def link kirnJoin            Special
hi def link kirnInclude         Include
hi def link kirnLabel           Label
hi def link kirnStructure       Statement
hi def link kirnStructureTest   Statement
hi def link kirnProcName        Function
hi def link kirnComment         Comment

let b:current_syntax = 'kirn'

let &cpo = s:cpo_save
unlet s:cpo_save
