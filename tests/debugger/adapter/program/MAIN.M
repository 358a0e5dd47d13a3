' The program the debugger tests step through.
library TOOLS
prog
DIM b(3)
total = 0
+COUNTS
$twice 1
$twice 2
GOSUB show
PRINT "TOTAL"; total
pend
proc show
PRINT "SHOW"; total
endp
