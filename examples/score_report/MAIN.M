' Scores of three players, printed through the macros of REPORT.ML.
library REPORT
prog
$heading SCORES
$score "ANNA", 12
$score "BEN", 7
$score "CARL", 15
sm = 12 + 7 + 15
$show sm, TOTAL
$show sm, HIDDEN
$rule
pend
