macro again
' expect-error@+2: macro 'again' nested more than 50 deep: does it call itself?
' expect-note@+1: in expansion of macro 'again' (48 times)
$again
endm
prog
' expect-note@+1: in expansion of macro 'again'
$again
pend
