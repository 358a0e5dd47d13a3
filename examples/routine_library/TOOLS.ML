' Number tools: each routine is a macro that sets the routine's inputs,
' calls its procedure with GOSUB and requests the procedure's text as a
' subroutine. A program gets the text of each routine it uses once, at
' its end, and nothing of the routines it does not use.

' $banner "TEXT": the text in a frame of stars.
macro banner
t$ = [1]
GOSUB banner
$$banner.proc
endm

macro banner.proc
proc banner
w = LEN(t$) + 4
PRINT STRING$(w, "*")
PRINT "* "; t$; " *"
PRINT STRING$(w, "*")
endp
endm

' $gcd a, b, result: the greatest common divisor of a and b.
macro gcd
x = [1]
y = [2]
GOSUB gcd
[3] = x
$$gcd.proc
endm

macro gcd.proc
proc gcd
loop when y <> 0
r = x MOD y
x = y
y = r
endl
endp
endm

' $binary n: prints n and its binary digits.
macro binary
v = [1]
PRINT [1]; "IS ";
GOSUB binary
$$binary.proc
endm

macro binary.proc
proc binary
b$ = ""
repeat
b$ = CHR$(48 + v MOD 2) + b$
v = v \ 2
until v = 0
PRINT b$
endp
endm

' $stars n: a row of n stars.
macro stars
s = [1]
GOSUB stars
$$stars.proc
endm

macro stars.proc
proc stars
PRINT STRING$(s, "*")
endp
endm
