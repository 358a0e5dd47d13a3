" Vim filetype plugin
" Language:    BASIC macro source (wode)

if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

let s:cpo_save = &cpo
set cpo&vim

setlocal comments=:',:; commentstring='\ %s
" gf on "+PARTS" opens PARTS.INC, on the name after "library" NAME.ML.
setlocal include=^\\s*\\%([+-]\\\|library\\s\\+\\) suffixesadd=.ML,.INC
setlocal includeexpr=substitute(v:fname,'^[+-]','','')

let b:match_ignorecase = 1
let b:match_words = '^\s*macro\>:^\s*endm\>,'
      \ . '^\s*\$if\>:^\s*\$else\>:^\s*\$end\>,'
      \ . '^\s*\%(when\|unless\)\>:^\s*else\>:^\s*end[wu]\>,'
      \ . '^\s*proc\>:^\s*endp\>,^\s*prog\>:^\s*pend\>,'
      \ . '^\s*\%(repeat\|loop\)\>:^\s*\%(until\|endl\)\>,'
      \ . '^\s*switch\>:^\s*case\>:^\s*endc\>'

compiler mkbas

let b:undo_ftplugin = 'setlocal comments< commentstring< include< suffixesadd< includeexpr<'
      \ . ' makeprg< errorformat< | unlet! b:match_ignorecase b:match_words'

let &cpo = s:cpo_save
unlet s:cpo_save
