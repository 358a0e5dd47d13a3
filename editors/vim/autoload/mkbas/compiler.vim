" The command of :make for the mkbas compiler. Vim puts 'makeprg' into the
" command line before any autocommand of :make runs, so the main program
" reaches mkbas through the environment, which the shell reads only when
" the command runs: b:mkbas_main and g:mkbas_main take effect whenever set.

let s:cpo_save = &cpo
set cpo&vim

" The program to build for a library or an include file: the buffer's,
" else the global one; none lets mkbas find it from its build records.
function! mkbas#compiler#main() abort
  return get(b:, 'mkbas_main', get(g:, 'mkbas_main', ''))
endfunction

" The value stays in double quotes, so the shell splits and expands nothing
" in it; an empty --main= is no main program.
function! mkbas#compiler#makeprg() abort
  return shellescape(get(g:, 'mkbas_program', 'mkbas')) . ' "--main=$MKBAS_VIM_MAIN" $* %:S'
endfunction

" Before each :make and :lmake.
function! mkbas#compiler#pass_main() abort
  let $MKBAS_VIM_MAIN = mkbas#compiler#main()
endfunction

let &cpo = s:cpo_save
unlet s:cpo_save
