' expect-note@+1: macro 'outer' begins here: is its 'endm' missing?
macro outer
' expect-warning@+2: a 'macro' line in the body of macro 'outer' defines macro 'inner' at each call of 'outer', from the lines after the call
' expect-error@+1: macro 'inner' has no 'endm': its body takes the lines after the call, to the end of the file
macro inner
PRINT 1
endm
' expect-warning@+1: 'endm' outside a macro definition is taken as a plain line
endm
prog
' expect-note@+1: in expansion of macro 'outer'
$outer
