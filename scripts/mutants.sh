#!/usr/bin/env bash
# Finds tests that a small change of a rule file slips past. Run by hand from the root of a
# worktree (never in CI), with a configured Ninja build folder:
#
#   scripts/mutants.sh [-l FIRST-LAST,...] [-f FILTER] [-R REGEX] [-t SECONDS] [-s SHARDS] [-n]
#                      BUILD FILE [TEST[=FILTER] ...]
#
# e.g. scripts/mutants.sh -l 28-45 build src/mainwindow/forge_panel.cpp mainwindow_tests=Forge*
#
# One change at a time (an integer n to n+1 and n-1, true/false, < <=, > >=, == !=, + -,
# += -=, ++ --, && ||, two neighbouring entries of a brace list swapped) is written into
# FILE, the TEST binaries are rebuilt (ninja -j 6) and run with their GoogleTest filter (or
# "ctest -R REGEX" with -R), and the file is put back, also on Ctrl-C. Each survivor is
# printed as FILE:LINE:COLUMN: change: original line, then the count of changes killed,
# survived and not built. -n only lists the changes. The options in full: mutants.py.
exec python3 "$(dirname "$(readlink -f "$0")")/mutants.py" "$@"
