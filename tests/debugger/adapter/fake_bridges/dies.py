# A bridge that ends before it says a word.
import sys

sys.stderr.write("crashed at once\n")
sys.exit(1)
