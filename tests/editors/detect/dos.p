top:
PRINT "HELLO"
GOTO top
