" Structured sources (.P, include files .INC) are filetype kirn, macro
" sources (.M, libraries .ML) filetype wode. The BASIC machines write the
" names in capitals; the lower-case names and .INC belong to other
" languages as well, so those files are ours only by their content.
au BufNewFile,BufRead *.P,*.M,*.ML,*.p,*.m,*.ml,*.inc,*.INC call mkbas#ftdetect#Check()
