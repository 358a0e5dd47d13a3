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
macro pair
PRINT [1];[2]
endm
$pair 1
macro maybe
$if [2]
PRINT [2]
$end
PRINT [1]
endm
$maybe 1
