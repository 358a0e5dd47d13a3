1 x = 1
2   'again
3 PRINT x
4   'again
5 GOTO 5 
6   'again
7 RETURN
