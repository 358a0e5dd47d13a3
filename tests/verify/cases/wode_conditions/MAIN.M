prog
' expect-error@+1: unknown operator '!' in a condition: it takes =, # or <>
$if a ! b
$end
$if a <> b
PRINT 1
$else
PRINT 2
$end
pend
