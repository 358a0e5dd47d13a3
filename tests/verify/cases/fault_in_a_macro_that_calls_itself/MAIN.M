' a faulty line of a macro that calls itself is met at every depth: standard
' error shows it once for the call that leads to it
macro down
' expect-error@+1: macro 'missing' is not defined
$missing [1]
' expect-error@+2: macro 'down' nested more than 50 deep: does it call itself?
' expect-note@+1: in expansion of macro 'down' (48 times)
$down [1]
endm
prog
' expect-note@+2: in expansion of macro 'down'
' expect-note@+1: in expansion of macro 'down'
$down 1
pend
