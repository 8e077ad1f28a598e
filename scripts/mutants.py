#!/usr/bin/env python3
"""Finds tests that a small change of a rule file slips past (the worker of scripts/mutants.sh).

Run by hand from the repository root, never in CI:

    scripts/mutants.sh [-l FIRST-LAST,...] [-f FILTER] [-R REGEX] [-t SECONDS] [-s SHARDS] [-n]
                       BUILD FILE [TEST[=FILTER] ...]

  BUILD   a configured Ninja build folder (cmake -S . -B build -G Ninja)
  FILE    the source file to change, e.g. src/mainwindow/forge_panel.cpp
  TEST    a test binary to rebuild and run: its target name (mainwindow_tests) or its path
          in BUILD; "=FILTER" gives it a GoogleTest filter of its own (world_tests=ItemUse*)
  -l      change only the lines FIRST to LAST (counted from 1); several ranges and single
          lines may be joined by commas (-l 20-31,57,60-62)
  -f      the GoogleTest filter of every TEST without one of its own
  -R      run "ctest -R REGEX" in BUILD instead of the binaries; the TESTs, if any, are
          then only the targets rebuilt (all targets without them)
  -t      time-out of one test run in seconds (default: five times the unchanged run, at
          least 10); a run that times out has caught the change
  -s      run each binary in SHARDS pieces side by side (GoogleTest sharding; default 1)
  -n      only list the changes, build and run nothing

Each change is one of: an integer literal n to n+1 and n-1 (0 to 1), true and false swapped,
a comparison < <=, > >=, == != turned into its partner, + -, += -=, ++ --, && || swapped,
and two neighbouring entries of a brace list on one line swapped ({500, 1} to {1, 500}).
Operators count only as clang-format writes binary operators, a blank on either side, so
templates, shifts and signs are left alone; comments, string literals and preprocessor
lines are never changed. For each change the script writes the file, rebuilds the TESTs
(ninja -j 6), runs them, and puts the file back (also on Ctrl-C and on a kill signal). A
change that builds and passes every test is a survivor, printed on standard output as
FILE:LINE:COLUMN: change: the original line; progress goes to standard error, and the last line
is the count of changes killed, survived and not built.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

BUILD_JOBS = "6"

OPERATOR_SWAPS = {
    "<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==",
    "+": "-", "-": "+", "+=": "-=", "-=": "+=", "&&": "||", "||": "&&",
}
# A binary operator as clang-format writes it: a blank on either side.
BINARY_OPERATOR = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||\+=|-=|<|>|\+|-)(?= )")
STEP_OPERATOR = re.compile(r"(?<![+-])(\+\+|--)(?![+-])")
INTEGER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")
BOOLEAN = re.compile(r"\b(true|false)\b")


def code_mask(line, in_block_comment):
    """Which characters of a line are code (not comment, string or character literal), and
    whether a block comment runs on into the next line."""
    mask = [False] * len(line)
    i = 0
    while i < len(line):
        if in_block_comment:
            end = line.find("*/", i)
            if end < 0:
                return mask, True
            i = end + 2
            in_block_comment = False
        elif line.startswith("//", i):
            break
        elif line.startswith("/*", i):
            in_block_comment = True
            i += 2
        elif line[i] in "\"'":
            quote = line[i]
            i += 1
            while i < len(line) and line[i] != quote:
                i += 2 if line[i] == "\\" else 1
            i += 1
        else:
            mask[i] = True
            i += 1
    return mask, in_block_comment


def all_code(mask, start, end):
    return all(mask[start:end])


def brace_lists(line, mask):
    """The entries of each brace list of the line as (start, end) spans, one list per pair of
    braces that opens and closes on the line."""
    lists, stack = [], []
    for i, ch in enumerate(line):
        if not mask[i]:
            continue
        if ch in "{([":
            stack.append((ch, i, []))
        elif ch in "})]" and stack:
            opener, start, commas = stack.pop()
            if opener == "{" and ch == "}" and commas:
                bounds = [start] + commas + [i]
                lists.append([(a + 1, b) for a, b in zip(bounds, bounds[1:])])
        elif ch == "," and stack:
            stack[-1][2].append(i)
    return lists


def entry_kind(text):
    """Swapping a number with a text or a list would not build: only like entries swap."""
    if text.startswith('"'):
        return "text"
    if text.startswith("{"):
        return "list"
    return "number" if re.match(r"-?\d", text) else "other"


def entry_swaps(line, mask):
    for entries in brace_lists(line, mask):
        for (a0, a1), (b0, b1) in zip(entries, entries[1:]):
            first, second = line[a0:a1], line[b0:b1]
            if entry_kind(first.strip()) != entry_kind(second.strip()):
                continue
            # Keep each entry's own leading blank where it stands.
            lead_a = first[: len(first) - len(first.lstrip())]
            lead_b = second[: len(second) - len(second.lstrip())]
            if not first.strip() or not second.strip() or first.strip() == second.strip():
                continue
            swapped = (line[:a0] + lead_a + second.strip() + "," + lead_b + first.strip()
                       + line[b1:])
            yield a0 + len(lead_a) + 1, swapped, f"swap '{first.strip()}' and '{second.strip()}'"


def line_mutants(line, mask):
    """(column, new line, description) for every change of one line, columns from 1."""
    def replaced(start, end, new):
        return line[:start] + new + line[end:]

    for m in INTEGER.finditer(line):
        if not all_code(mask, m.start(), m.end()):
            continue
        n = int(m.group(1))
        for new in ([n + 1, n - 1] if n > 0 else [1]):
            yield m.start() + 1, replaced(m.start(), m.end(), str(new)), f"{n} -> {new}"
    for m in BOOLEAN.finditer(line):
        if all_code(mask, m.start(), m.end()):
            new = "false" if m.group(1) == "true" else "true"
            yield m.start() + 1, replaced(m.start(), m.end(), new), f"{m.group(1)} -> {new}"
    for m in BINARY_OPERATOR.finditer(line):
        if all_code(mask, m.start(), m.end()):
            new = OPERATOR_SWAPS[m.group(1)]
            yield m.start() + 1, replaced(m.start(), m.end(), new), f"{m.group(1)} -> {new}"
    for m in STEP_OPERATOR.finditer(line):
        if all_code(mask, m.start(), m.end()):
            new = "--" if m.group(1) == "++" else "++"
            yield m.start() + 1, replaced(m.start(), m.end(), new), f"{m.group(1)} -> {new}"
    yield from entry_swaps(line, mask)


def mutants(lines, wanted):
    """(line, column, new line, description) for every change of the lines that wanted
    (a line number's test) takes."""
    in_comment = False
    for number, line in enumerate(lines, start=1):
        mask, in_comment_after = code_mask(line, in_comment)
        stripped = line.strip()
        skip = stripped.startswith("#") or stripped.startswith("static_assert")
        if wanted(number) and not skip:
            seen = set()
            for column, new, what in sorted(line_mutants(line, mask), key=lambda m: m[0]):
                if new != line and new not in seen:
                    seen.add(new)
                    yield number, column, new, what
        in_comment = in_comment_after


class Interrupted(Exception):
    pass


def on_signal(signum, frame):
    raise Interrupted(signal.Signals(signum).name)


def run(command, timeout=None, cwd=None, envs=(None,)):
    """Runs a command quietly in a session of its own, once for each environment, side by
    side; 'ok', 'failed' (as soon as one run fails) or 'timeout'."""
    processes = [subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, start_new_session=True)
                 for env in envs]
    deadline = None if timeout is None else time.monotonic() + timeout
    try:
        while True:
            codes = [p.poll() for p in processes]
            if any(code not in (None, 0) for code in codes):
                return "failed"
            if all(code == 0 for code in codes):
                return "ok"
            if deadline is not None and time.monotonic() > deadline:
                return "timeout"
            time.sleep(0.05)
    finally:
        for p in processes:
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()


def find_binary(build, target):
    if os.sep in target:
        return os.path.abspath(target)
    for root, dirs, files in os.walk(build):
        dirs[:] = [d for d in dirs if d != "CMakeFiles"]
        if target in files and os.access(os.path.join(root, target), os.X_OK):
            return os.path.abspath(os.path.join(root, target))
    sys.exit(f"mutants: no test binary {target} in {build}")


class Runner:
    def __init__(self, args):
        self.build = args.build
        self.timeout = args.timeout or 3600  # until the unchanged run has been timed
        self.ctest = args.ctest
        self.tests = []  # (target, filter)
        for test in args.tests:
            target, _, own_filter = test.partition("=")
            self.tests.append((target, own_filter or args.filter))
        self.targets = [os.path.basename(t) for t, _ in self.tests] or ["all"]
        # The tests run headless, as under ctest, split into shards that run side by side.
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                   GTEST_TOTAL_SHARDS=str(args.shards))
        self.envs = [dict(env, GTEST_SHARD_INDEX=str(i)) for i in range(args.shards)]
        self.binaries = []

    def build_tests(self):
        return run(["ninja", "-C", self.build, "-j", BUILD_JOBS] + self.targets) == "ok"

    def locate(self):
        self.binaries = [(find_binary(self.build, t), f) for t, f in self.tests]
        self.built = self.stamps()

    def stamps(self):
        return [os.stat(binary).st_mtime_ns for binary, _ in self.binaries]

    def rebuilt(self):
        """True when a build since the last look changed a test binary (always with ctest)."""
        now, before = self.stamps(), self.built
        self.built = now
        return now != before or not self.binaries

    def run_tests(self):
        """'passed', 'failed' or 'timeout'."""
        if self.ctest:
            result = run(["ctest", "--test-dir", self.build, "-R", self.ctest, "-j", BUILD_JOBS,
                          "--stop-on-failure", "--timeout", str(self.timeout)],
                         timeout=self.timeout * 4)
            return "passed" if result == "ok" else result
        for binary, test_filter in self.binaries:
            command = [binary, "--gtest_brief=1", "--gtest_fail_fast"]
            if test_filter:
                command.append(f"--gtest_filter={test_filter}")
            result = run(command, timeout=self.timeout, cwd=os.path.dirname(binary),
                         envs=self.envs)
            if result != "ok":
                return result
        return "passed"


def parse_args():
    parser = argparse.ArgumentParser(prog="scripts/mutants.sh",
                                     description="Lists the small changes of a rule file "
                                     "that its tests let pass.")
    parser.add_argument("-l", dest="lines", metavar="FIRST-LAST", help="line range")
    parser.add_argument("-f", dest="filter", default="", help="GoogleTest filter")
    parser.add_argument("-R", dest="ctest", help="run ctest -R REGEX instead of binaries")
    parser.add_argument("-t", dest="timeout", type=int, help="seconds per test run")
    parser.add_argument("-s", dest="shards", type=int, default=1,
                        help="run each binary in this many shards side by side")
    parser.add_argument("-n", dest="dry_run", action="store_true", help="list changes only")
    parser.add_argument("build")
    parser.add_argument("file")
    parser.add_argument("tests", nargs="*", metavar="TEST[=FILTER]")
    args = parser.parse_args()
    if not args.tests and not args.ctest and not args.dry_run:
        parser.error("name the test binaries to run, or -R REGEX")
    return args


def main():
    args = parse_args()
    ranges = [(1, 10**9)]
    if args.lines:
        ranges = []
        for part in args.lines.split(","):
            m = re.fullmatch(r"(\d+)(?:[-:](\d+))?", part.strip())
            if not m:
                sys.exit("mutants: -l takes FIRST-LAST, or several joined by commas")
            ranges.append((int(m.group(1)), int(m.group(2) or m.group(1))))
    with open(args.file, encoding="utf-8", newline="") as f:
        original = f.read()
    lines = original.split("\n")
    changes = list(mutants(lines, lambda n: any(a <= n <= b for a, b in ranges)))
    if args.dry_run:
        for number, column, new, what in changes:
            print(f"{args.file}:{number}:{column}: {what}: {new.strip()}")
        print(f"{len(changes)} changes")
        return 0

    runner = Runner(args)
    backup = os.path.join(args.build, "mutants-backup", os.path.basename(args.file))
    if os.path.exists(backup):
        sys.exit(f"mutants: {backup} is left from a run that was killed; put it back over "
                 f"{args.file} (or remove it) first")
    print(f"mutants: {len(changes)} changes of {args.file}; building and running the tests "
          "unchanged first", file=sys.stderr)
    if not runner.build_tests():
        sys.exit("mutants: the tests do not build unchanged")
    runner.locate()
    baseline_started = time.monotonic()
    if runner.run_tests() != "passed":
        sys.exit("mutants: the tests fail unchanged")
    if args.timeout is None:
        runner.timeout = max(10, int(5 * (time.monotonic() - baseline_started)) + 1)

    os.makedirs(os.path.dirname(backup), exist_ok=True)
    shutil.copyfile(args.file, backup)
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, on_signal)
    counts = {"killed": 0, "survived": 0, "did not build": 0}
    started = time.monotonic()
    try:
        for index, (number, column, new, what) in enumerate(changes, start=1):
            changed = lines[:]
            changed[number - 1] = new
            with open(args.file, "w", encoding="utf-8", newline="") as f:
                f.write("\n".join(changed))
            if not runner.build_tests():
                outcome = "did not build"
            else:
                if not runner.rebuilt():
                    print(f"mutants: a change of {args.file} rebuilt none of the test binaries; "
                          "do they build it?", file=sys.stderr)
                result = runner.run_tests()
                outcome = "survived" if result == "passed" else "killed"
                if result == "timeout":
                    what += " (timed out)"
            counts[outcome] += 1
            print(f"[{index}/{len(changes)}] {number}:{column}: {what}: {outcome}", file=sys.stderr)
            if outcome == "survived":
                print(f"{args.file}:{number}:{column}: {what}: {lines[number - 1].strip()}",
                      flush=True)
    except Interrupted as stop:
        print(f"mutants: stopped by {stop}", file=sys.stderr)
    finally:
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(sig, signal.SIG_IGN)
        with open(args.file, "w", encoding="utf-8", newline="") as f:
            f.write(original)
        os.remove(backup)
    # Leave the build folder built from the file as it is.
    runner.build_tests()
    minutes = (time.monotonic() - started) / 60
    print(f"{args.file}: {sum(counts.values())} of {len(changes)} changes: "
          f"{counts['killed']} killed, {counts['survived']} survived, "
          f"{counts['did not build']} did not build ({minutes:.1f} min)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
