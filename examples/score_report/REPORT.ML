' Report macros. Nothing of this file reaches the output by itself:
' it only defines macros, and the procedure of a score line is written
' once, at the end, however many scores are printed.
macro heading
PRINT "== [1] =="
endm

macro score
nm$ = [1]
pt = [2]
GOSUB printscore
$$printscore
endm

' A value is shown with its label, unless the label is HIDDEN.
macro show
$if [2] # HIDDEN
PRINT "[2]:"; [1]
$end
endm

macro rule
PRINT STRING$(12, "-")
endm

macro printscore
proc printscore
PRINT nm$; pt;
$stars 10
PRINT
endp
endm

' Stars for a score above the bound.
macro stars
when pt > [1]
PRINT "***";
endw
endm
