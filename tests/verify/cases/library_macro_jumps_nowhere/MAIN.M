library LIB
prog
' expect-note@+1: in expansion of macro 'jump'
$jump away
' expect-note@+1: in expansion of macro 'jump'
$jump far
pend
