macro m
PRINT [1]
endm
$m LAST