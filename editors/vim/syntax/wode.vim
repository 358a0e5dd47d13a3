" Vim syntax file
" Language:    BASIC macro source, as wode reads it (.M, macro libraries .ML)
" Every line that is no directive goes on to kirn, so the structured syntax
" is the base; the directives and argument references come on top.

if exists('b:current_syntax')
  finish
endif
let s:cpo_save = &cpo
set cpo&vim

runtime! syntax/kirn.vim
unlet! b:current_syntax

syn case ignore

" A first word decides: $name calls, $$name requests a subroutine, and
" $if, $else, $end switch the output.
syn match wodeCall /^\s*\zs\$[^ \t,]\+/
syn match wodeSubroutine /^\s*\zs\$\$[^ \t,]\+/
syn match wodeCondition /^\s*\zs\$\%(if\|else\|end\)\ze\%([ \t,]\|$\)/
      \ nextgroup=wodeConditionText skipwhite
syn match wodeConditionText /.*/ contained contains=wodeOperator,wodeArgument
syn match wodeOperator /\s\@<=\%(=\|#\|<>\)\ze\%(\s\|$\)/ contained

syn match wodeDefine /^\s*\zsmacro\ze\%([ \t,]\|$\)/ nextgroup=wodeMacroName skipwhite
syn match wodeMacroName /[^ \t,]\+/ contained
syn match wodeDefine /^\s*\zsendm\ze\%([ \t,]\|$\)/
syn match wodeLibrary /^\s*\zslibrary\ze\%([ \t,]\|$\)/ nextgroup=wodeLibraryName skipwhite
syn match wodeLibraryName /[^ \t,]\+/ contained

" Two backslashes at the end carry a call's arguments on to the next line.
syn match wodeContinuation /\\\\\ze\s*$/

" [1], [2], [0]: replaced everywhere in a line that is expanded, strings
" and label names included, but never in a comment line, which is copied.
syn match wodeArgument /\[[^]]*\]/ containedin=ALLBUT,wodeComment

" Lines beginning with ' or ; are copied as they are.
syn match wodeComment /^\s*[';].*/

hi def link wodeCall          Macro
hi def link wodeSubroutine    Macro
hi def link wodeCondition     PreCondit
hi def link wodeOperator      Operator
hi def link wodeDefine        Define
hi def link wodeMacroName     Function
hi def link wodeLibrary       Include
hi def link wodeLibraryName   String
hi def link wodeContinuation  Special
hi def link wodeArgument      Identifier
hi def link wodeComment       Comment

let b:current_syntax = 'wode'

let &cpo = s:cpo_save
unlet s:cpo_save
