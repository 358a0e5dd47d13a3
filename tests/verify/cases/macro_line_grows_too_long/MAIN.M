' each call doubles its argument
macro grow
' expect-error@+2: a line longer than 1048576 characters after substitution
' expect-note@+1: in expansion of macro 'grow' (18 times)
$grow [1][1]
endm
prog
' expect-note@+1: in expansion of macro 'grow'
$grow ab
pend
