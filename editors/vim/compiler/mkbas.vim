" Vim compiler file
" Compiler:    mkbas, the tool chain for structured and macro BASIC sources
" :make translates the current file; :make --run also runs it, and the
" interpreter's error lands on the source line. g:mkbas_program names
" another mkbas; b:mkbas_main or g:mkbas_main the program to build when
" the file is a library or an include file.

if exists('current_compiler')
  finish
endif
let current_compiler = 'mkbas'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

let s:cpo_save = &cpo
set cpo&vim

" The file name is quoted for the shell (%:S), so that blanks or quotes in
" it stay one argument.
execute 'CompilerSet makeprg=' . escape(mkbas#compiler#makeprg(), ' \|"')
augroup mkbas_compiler
  autocmd!
  autocmd QuickFixCmdPre make,lmake call mkbas#compiler#pass_main()
augroup END

" mkbas names each file as seen from the folder it runs in, Vim's current
" folder. "runtime error" comes first: the other patterns would not take
" it, but its type letter has to come from "error". A note without a line
" names a whole file: each program that reads a library, when several do.
" Lines of no pattern (the summary, a program's output under --run) stay
" as text. A place whose column is known has it after the line.
CompilerSet errorformat=%f:%l:\ runtime\ %trror:\ %m,
      \%f:%l:%c:\ %trror:\ %m,
      \%f:%l:%c:\ %tarning:\ %m,
      \%f:%l:\ %trror:\ %m,
      \%f:%l:\ %tarning:\ %m,
      \%f:%l:\ %tote:\ %m,
      \%f:\ %tote:\ %m

let &cpo = s:cpo_save
unlet s:cpo_save
