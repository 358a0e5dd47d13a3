' Macros of the debugger tests.
macro twice
total = total + [1]
b([1]) = total
endm
