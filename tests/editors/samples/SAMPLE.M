; a comment line [1]
' and another
library TOOLS
macro greet
PRINT "HELLO, [1]"
GOSUB [2]
$if [1] = ON
$else
$end
endm
$greet WORLD, \\
  BASIC
$$beep.proc
when n > 0
$endx
