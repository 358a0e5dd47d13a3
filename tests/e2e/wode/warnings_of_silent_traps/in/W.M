macro show
PRINT [1]
endm
$show MID$(a$,1,2)
$show 1, 2, 3
macro all
PRINT [0]
endm
$all 1 2 3
macro open
PRINT 1
