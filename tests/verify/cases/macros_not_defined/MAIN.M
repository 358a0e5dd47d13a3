macro twice
' expect-error@+1: macro 'missing' is not defined
$missing
endm
prog
' expect-error@+1:1: macro 'nothere' is not defined
$nothere 1
' a tab before the call counts as one column
' expect-error@+1:2: macro 'gone' is not defined
	$gone
' expect-note@+1: in expansion of macro 'twice'
$twice
' expect-error@+1: subroutine 'nosub' requested with '$$' is not defined
$$nosub
pend
