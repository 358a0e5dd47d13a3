src/MAIN.P: \
 src/MAIN.M \
 src/LOCAL.ML \
 lib/SHARED.ML

src/LOCAL.ML:

lib/SHARED.ML:
