macro d
$d [1][1]
endm
$d x
PRINT 1
