' Uses three of the routines of TOOLS.ML; their procedures are written
' once each after the main program, and the fourth routine not at all.
library TOOLS
prog
$banner "COMMON DIVISORS"
RESTORE pairs
FOR i = 1 TO 3
  READ a, b
  $gcd a, b, g
  PRINT a; b; "->"; g
NEXT i
$banner "IN BINARY"
FOR n = 5 TO 8
  $binary n
NEXT n
$gcd 1071, 462, g
PRINT "1071 462 ->"; g
pend
pairs:
DATA 12, 18, 35, 14, 17, 5
