library LIB
PRINT 1
$outer 5
$nothere
library NOLIB
$if a ! b
$end
$$nosub
