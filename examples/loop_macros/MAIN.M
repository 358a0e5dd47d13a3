' Squares, a countdown and a greeting, built from the macros of LOOPS.ML.
library LOOPS
prog
$trace ON, START
$squares \\
  n, 4
$countdown 3
$trace OFF, HIDDEN
$hello
$hello
pend
