macro m
macro tail
endm
macro both
$m
$m
endm
$both
PRINT 1
