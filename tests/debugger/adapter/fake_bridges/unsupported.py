# A bridge that finds a pcbasic it does not know, as the real one reports it.
import json
import sys

print(json.dumps({"event": "unsupported",
                  "message": "pcbasic 9.9 found: this bridge supports pcbasic 2.0.5 only"}))
sys.exit(2)
