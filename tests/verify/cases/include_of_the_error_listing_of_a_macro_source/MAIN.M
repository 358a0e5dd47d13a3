' the listing of the structured source wode makes, MAIN.E
prog
' expect-error@+1: cannot include 'MAIN.E': it is the error listing that this run writes
+MAIN.E
pend
