macro show
PRINT [1]
endm
prog
' expect-warning@+1: macro 'show' names 1 argument but is given 2: the others are dropped
$show 1,2
' expect-warning@+2: argument '(1' has unbalanced parentheses: arguments are split at every comma, inside parentheses too
' expect-warning@+1: macro 'show' names 1 argument but is given 2: the others are dropped
$show (1,2)
$show "1,2"
' expect-warning@+1: macro 'show' names 1 argument but is given 0: those not given are empty
$show
pend
