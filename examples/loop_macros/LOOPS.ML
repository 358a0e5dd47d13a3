' Loop macros. In upto and next, [1] is the loop variable and [2] the
' last value it takes.
macro upto
[1] = 1
repeat
endm

macro next
[1] = [1] + 1
until [1] > [2]
endm

' One line with the squares of 1 to [2], counted in the variable [1].
macro squares
$upto [1]
PRINT [1] * [1];
$next [1], [2]
PRINT
endm

macro countdown
c = [1]
loop when c > 0
PRINT c;
c = c - 1
endl
PRINT "GO"
endm

' A trace line is written only when the first argument is ON.
macro trace
$if [1] = ON
PRINT "TRACE: [2]"
$end
endm

' However often it is called, the procedure greet is written once.
macro hello
GOSUB greet
$$greet
endm

macro greet
proc greet
PRINT "HELLO FROM A SUBROUTINE"
endp
endm
