1 m = 2
2 PRINT "NEXT"; m; n
