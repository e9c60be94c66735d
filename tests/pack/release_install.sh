#!/usr/bin/env bash
# `cmake --install` gives what a release ships: Setup, libFILE.so beside it (found there
# at run time), the accessibility plugin libSetupAtk.so, and the README's part for users,
# without the developers' part.
#   release_install.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d "${TMPDIR:-/tmp}/setup-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$1" --prefix "$prefix" >/dev/null
names=$(cd "$prefix" && ls -A | LC_ALL=C sort | tr '\n' ' ')
[ "$names" == "README.md Setup libFILE.so libSetupAtk.so " ] || fail "installed: $names"
[ -x "$prefix/Setup" ] || fail "Setup is not executable"
# Read whole first: grep -q stops reading at its match, and under pipefail the writer's
# SIGPIPE would fail the check now and then.
libraries=$(ldd "$prefix/Setup")
grep -q "libFILE.so => $prefix/libFILE.so" <<<"$libraries" || fail "Setup does not find libFILE.so beside it"
head -1 "$prefix/README.md" | grep -qx "# Setup" || fail "README does not start with its title"
grep -q "## Installing a program with Setup" "$prefix/README.md" || fail "README lacks the user part"
! grep -q -e "scripts/test" -e "<!--" "$prefix/README.md" || fail "README carries the developers' part"
echo "PASS: release install"
