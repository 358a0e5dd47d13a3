# shellcheck shell=bash
# Helpers shared by the test scripts: source this file, do not run it.
#   . "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# die STATUS MESSAGE...: says MESSAGE on standard error and ends the script.
die() {
    local status=$1
    shift
    printf '%s\n' "$*" >&2
    exit "$status"
}

# require_command COMMAND PACKAGE [CONSEQUENCE]: ends the script, naming the
# Debian package to install, unless COMMAND is on PATH.
require_command() {
    command -v "$1" >/dev/null 2>&1 ||
        die 1 "$1 is not installed (Debian package $2)${3:+; $3}"
}

# make_scratch: a new folder under TMPDIR (else /tmp) in $scratch, removed
# when the script ends.
make_scratch() {
    scratch=$(mktemp -d) || die 2 "cannot create a temporary folder"
    trap 'rm -rf "$scratch"' EXIT
}

# --- counting results -------------------------------------------------------

passed=0
failed=0

# pass: counts a passed test.
pass() {
    passed=$((passed + 1))
}

# fail [WHAT]: counts a failed test, and says "FAIL WHAT" when told what.
fail() {
    failed=$((failed + 1))
    [ $# -eq 0 ] || echo "FAIL $*"
}

# check WHAT COMMAND...: runs COMMAND and counts it; a failure is reported as
# WHAT, after "[$test_case] " while a test case is named.
check() {
    local what=$1
    shift
    if "$@"; then
        pass
    else
        fail "${test_case:+[$test_case] }$what"
    fi
}

# summary: prints the counts; true when no test failed.
summary() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# --- text files -------------------------------------------------------------

# write_dos FILE LINE...: writes the lines to FILE as DOS text, each ended by
# CR LF.
write_dos() {
    local file=$1
    shift
    printf '%s\r\n' "$@" >"$file"
}

# to_dos_file FILE: gives every line of FILE a CR before its LF.
to_dos_file() {
    sed 's/$/\r/' "$1" >"$1.dos" && mv "$1.dos" "$1"
}

# unix_text FILE: a file that kirn or wode wrote, without its CRs and byte 26.
unix_text() {
    tr -d '\r\032' <"$1"
}

# --- the interpreter --------------------------------------------------------

# run_on_pcbasic FOLDER: runs FOLDER/MAIN.BAS there, at most a minute; what
# it prints goes to OUT.TXT, the interpreter's own messages to pcbasic.log.
run_on_pcbasic() {
    (cd "$1" && timeout 60 pcbasic -q -n --run=MAIN.BAS -o=OUT.TXT >pcbasic.log 2>&1)
}

# printed_text FILE: what pcbasic printed, with Unix line ends.
printed_text() {
    sed 's/\r$//' "$1"
}

# --- npm packages -----------------------------------------------------------

# npm_install_pinned FROM TO [NPM-OPTIONS]: installs the packages of
# FROM/package.json as FROM/package-lock.json pins them into TO, without
# install scripts; again only when the lockfile changed.
npm_install_pinned() {
    local from=$1 to=$2
    shift 2
    mkdir -p "$to" || exit 2
    if cmp -s "$from/package-lock.json" "$to/node_modules/.installed-from" &&
        cmp -s "$from/package.json" "$to/package.json"; then
        return 0
    fi
    cp "$from/package.json" "$from/package-lock.json" "$to/" || exit 2
    (cd "$to" && npm ci --ignore-scripts --no-audit --no-fund "$@") ||
        die 1 "npm ci failed in $to"
    cp "$from/package-lock.json" "$to/node_modules/.installed-from"
}
