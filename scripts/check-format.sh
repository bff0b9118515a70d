#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says, naming the files.
# Run by .ci/run before the tests; `scripts/check-format.sh --fix` lays them out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dependencies.sh
vennory_install_packages clang-format >&2
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
    grep -o '^[^:]*:[0-9]*' "$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    echo "Run scripts/check-format.sh --fix (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1))." >&2
    exit 1
fi
