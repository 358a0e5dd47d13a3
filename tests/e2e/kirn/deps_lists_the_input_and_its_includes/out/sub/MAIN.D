sub/MAIN.BAS: \
 sub/MAIN.P \
 sub/PART.INC \
 my\ lib/COMMON.INC

sub/PART.INC:

my\ lib/COMMON.INC:
