macro jump
' expect-error@+2: label 'away' is not defined
' expect-error@+1: label 'far' is not defined
GOTO [1]
endm
