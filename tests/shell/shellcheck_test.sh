#!/usr/bin/env bash
# Runs shellcheck on every shell script of the repository: files named *.sh,
# files whose first line starts a shell (.ci/run, the test scripts, ...), and the
# setup and check scripts of the end-to-end cases, which the runner gives
# to sh. Build folders (those holding a CMakeCache.txt) and .git are skipped.
#
# usage: shellcheck_test.sh REPOSITORY
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 1 ] || die 2 "usage: $0 REPOSITORY"
require_command shellcheck shellcheck
cd "$1" || die 2 "cannot enter $1"

starts_a_shell() {
    local first=
    IFS= read -r first <"$1" 2>/dev/null
    [[ $first =~ ^#!.*[/[:space:]](ba|da|k)?sh([[:space:]]|$) ]]
}

scripts=()
case_scripts=()
while IFS= read -r -d '' file; do
    file=${file#./}
    if [[ $file =~ ^tests/e2e/[^/]+/[^/]+/(setup|check)$ ]]; then
        case_scripts+=("$file")
    elif [[ $file == *.sh ]] || starts_a_shell "$file"; then
        scripts+=("$file")
    fi
done < <(find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune \
    -o -type f -print0 | sort -z)

((${#scripts[@]})) || die 1 "no shell script found under $PWD"
printf 'checking %s\n' "${scripts[@]}" "${case_scripts[@]}"

# Sourced files are followed (-x) from the folder of the script that sources
# them, so that the helpers they define are known.
status=0
shellcheck -x -P SCRIPTDIR "${scripts[@]}" || status=1
if ((${#case_scripts[@]})); then
    shellcheck -s sh "${case_scripts[@]}" || status=1
fi
if [ "$status" -eq 0 ]; then
    echo "shellcheck: ${#scripts[@]} scripts and ${#case_scripts[@]} case scripts clean"
fi
exit "$status"
