macro money
PRINT USING "$$#.##"; [1]
macro check
IF [1] < 0 THEN PRINT "NEGATIVE"
endm
