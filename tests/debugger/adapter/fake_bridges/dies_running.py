# A bridge that loads a program of two lines and dies as it is asked to
# run it, before it answers.
import json
import sys

print(json.dumps({"event": "ready", "protocol": 1, "pcbasic": "2.0.5"}), flush=True)
for line in sys.stdin:
    request = json.loads(line)
    if request.get("command") == "run":
        sys.stderr.write("crashed while running\n")
        sys.exit(1)
    answer = {"id": request.get("id"), "ok": True}
    if request.get("command") == "load":
        answer["lines"] = [[1, 1], [2, 1]]
    print(json.dumps(answer), flush=True)
