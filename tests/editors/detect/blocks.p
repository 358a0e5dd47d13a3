prog
when x > 0
  PRINT x
endw
pend
