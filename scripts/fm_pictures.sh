#!/usr/bin/env bash
# Draws the pictures of docs/FM.md: runs each command of its sh blocks in
# docs/fm/ with the release cvnsyn (scripts/cvnsyn.sh builds it) and
# keeps the pictures they draw, not the sounds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/cvnsyn.sh" --version >/dev/null # builds it
build="$top/build/release"
mkdir -p "$top/docs/fm"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$build/cli/cvnsyn" "$work/cvnsyn"
# The commands: the lines of each ```sh block, continued lines joined.
awk '/^```sh$/ { on = 1; next } /^```$/ { on = 0 } on' "$top/docs/FM.md" |
    sed -e ':a' -e '/\\$/N; s/\\\n//; ta' > "$work/commands.sh"
(cd "$top/docs/fm" && PATH="$work:$PATH" XDG_CONFIG_HOME="$work/config" bash -e "$work/commands.sh" >/dev/null)
rm -f "$top"/docs/fm/*.wav
ls "$top/docs/fm"
