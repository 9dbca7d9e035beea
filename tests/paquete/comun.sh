# What the checks of this folder share (sourced): a temporary folder
# removed at the end, failures said and counted, and the verdict.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() {
    echo "FAIL: $*"
    fallos=$((fallos + 1))
}
# The failures counted, or what held ($1).
terminar() {
    if [ "$fallos" -ne 0 ]; then
        echo "$fallos checks failed"
        exit 1
    fi
    echo "$1"
}
