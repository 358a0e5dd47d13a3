' Macros of the debugger tests.
macro twice
total = total + [1]
b([1]) = total
endm
macro three
x = [1] |
x = x + 1 |
x = x + 1
endm
