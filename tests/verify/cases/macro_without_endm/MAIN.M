prog
pend
' expect-error@+1: macro 'open' has no 'endm': its body takes the rest of the file
macro open
PRINT 1
