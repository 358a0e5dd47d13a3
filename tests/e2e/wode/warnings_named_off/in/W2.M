macro inner
PRINT [1]
endm
macro outer
$inner [1] [1]
endm
$outer 7
