macro greet
PRINT "HI"
endm
$greet
