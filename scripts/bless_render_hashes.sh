#!/usr/bin/env bash
# Writes the table of render hashes (tests/render_hashes/render_hashes.txt)
# anew from what the native build renders now, and prints the rows that
# changed, came or went. Only for a change of the renders that is meant:
# review the rows it prints, then commit the table with the change.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/dependencies.sh"
cvn_require_packages test
cd "$top"
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target test_generators test_render_hashes >/dev/null
build=$top/build/native/tests
CVN_BLESS_RENDER_HASHES=1 "$build/test_generators" --gtest_filter='RenderHashes.*' \
    | grep -E '^(generators|[a-z]+): |^(changed|new|gone): '
CVN_BLESS_RENDER_HASHES=1 "$build/test_render_hashes" --gtest_filter='RenderHashes.*' \
    | grep -E '^[a-z]+: |^(changed|new|gone): '
# The table as written passes the check.
"$build/test_generators" --gtest_filter='RenderHashes.*' >/dev/null
"$build/test_render_hashes" --gtest_filter='RenderHashes.*' >/dev/null
echo "tests/render_hashes/render_hashes.txt: $(grep -vc '^#' tests/render_hashes/render_hashes.txt) rows"
