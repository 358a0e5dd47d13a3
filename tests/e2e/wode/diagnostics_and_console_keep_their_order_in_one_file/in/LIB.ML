macro outer
$inner [1]
endm
macro inner
$missing [1]
endm
