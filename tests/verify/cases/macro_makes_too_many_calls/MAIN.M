' ten calls in each of six macros: a million calls for the one line $m1
macro m1
' expect-note@+1: in expansion of macro 'm2'
$m2
$m2
$m2
$m2
$m2
$m2
$m2
$m2
$m2
$m2
endm
macro m2
$m3
$m3
$m3
$m3
$m3
$m3
$m3
$m3
' expect-note@+1: in expansion of macro 'm3'
$m3
$m3
endm
macro m3
$m4
$m4
$m4
$m4
$m4
$m4
$m4
$m4
$m4
' expect-note@+1: in expansion of macro 'm4'
$m4
endm
macro m4
$m5
$m5
$m5
$m5
$m5
$m5
$m5
$m5
$m5
' expect-note@+1: in expansion of macro 'm5'
$m5
endm
macro m5
$m6
$m6
$m6
$m6
$m6
$m6
$m6
$m6
$m6
' expect-note@+1: in expansion of macro 'm6'
$m6
endm
macro m6
$m7
$m7
$m7
$m7
$m7
$m7
$m7
$m7
$m7
' expect-error@+1: macro 'm7' makes more than 100000 macro calls for one line
$m7
endm
macro m7
endm
prog
' expect-note@+1: in expansion of macro 'm1'
$m1
pend
