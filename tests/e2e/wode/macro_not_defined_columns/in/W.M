macro m
$gone 2
endm
prog
  $nothere 1
$m
	$also
$x [1]
pend
