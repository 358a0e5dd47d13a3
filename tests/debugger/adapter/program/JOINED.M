' Lines joined in the main source and in a macro body.
library TOOLS
prog
a = 1 |
b = a + 1 |
c = b + 1
$three 10
$three 20
PRINT a; b; c; x
pend
