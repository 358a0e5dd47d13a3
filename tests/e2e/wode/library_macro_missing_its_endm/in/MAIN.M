library LIB
PRINT "START"
$money 5
PRINT "MIDDLE"
PRINT "END"
