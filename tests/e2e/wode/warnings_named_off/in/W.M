macro show
PRINT [1]
endm
$show MID$(a$,1,2)
$show 1, 2, 3
macro all
PRINT [0]
endm
$all 1 2 3
endm
macro first
PRINT 1
macro second
PRINT 2
endm
