' expect-error@+1: library 'AGAIN.ML' nested more than 50 deep
library AGAIN
