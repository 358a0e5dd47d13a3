macro r
$if [1] = xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
$else
$r [1]x
$r [1]x
$end
endm
PRINT 1
$r x
PRINT 2
