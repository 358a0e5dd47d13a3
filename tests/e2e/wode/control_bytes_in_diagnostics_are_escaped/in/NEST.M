$ab c
macro outer
macro in
ner
PRINT 1
endm
endm
$outer
