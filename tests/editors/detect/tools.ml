library MORE
macro hello
PRINT 1
endm
