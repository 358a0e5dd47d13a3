" Vim filetype plugin
" Language:    structured BASIC source (kirn)

if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

let s:cpo_save = &cpo
set cpo&vim

setlocal comments=:' commentstring='\ %s
" gf on "+PARTS" opens PARTS.INC.
setlocal include=^\\s*[+-] suffixesadd=.INC
setlocal includeexpr=substitute(v:fname,'^[+-]','','')

" % jumps between a block's keywords (with the matchit plugin).
let b:match_ignorecase = 1
let b:match_words = '^\s*\%(when\|unless\)\>:^\s*else\>:^\s*end[wu]\>,'
      \ . '^\s*proc\>:^\s*endp\>,^\s*prog\>:^\s*pend\>,'
      \ . '^\s*\%(repeat\|loop\)\>:^\s*\%(until\|endl\)\>,'
      \ . '^\s*switch\>:^\s*case\>:^\s*endc\>'

compiler mkbas

let b:undo_ftplugin = 'setlocal comments< commentstring< include< suffixesadd< includeexpr<'
      \ . ' makeprg< errorformat< | unlet! b:match_ignorecase b:match_words'

let &cpo = s:cpo_save
unlet s:cpo_save
