' expect-error@+1: library 'NOLIB.ML' not found
library NOLIB
library LOOP
prog
pend
