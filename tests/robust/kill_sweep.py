#!/usr/bin/env python3
"""The kill-during-save sweep: a SIGKILL at every system call of one save of the stored settings,
and again at every system call of the next save from each state that leaves; after each kill a
fresh start must load the newest complete generation, whole.

The process killed is prefs_kill_driver (the real settings store and nothing else). strace finds
the system calls of a save in an untouched run (everything after the driver's "saving" line), then
kills a fresh copy of the same state at each of them with
    strace -e inject=NAME:signal=KILL:when=N
(N counts that call's invocations from the start of the process, so it names exactly one). The
signal arrives as the call is entered: the call never runs, every call before it has.

A kill during the save of generation G+1 (the driver loaded G) may leave G or G+1, nothing older:
G+1 only once its file was complete. States are compared by their files' bytes, so each distinct
state is swept once. Exit code 0 when every kill point holds, 1 with the failures listed.

Usage: kill_sweep.py --driver PATH [--strace PATH] [--work DIR] [--depth 1|2]
"""

import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SAVE_MARK = 'write(1, "saving\\n", 7)'
LINE = re.compile(r"^(?:\d+ +)?([a-z_0-9]+)\(")


class Sweep:
    def __init__(self, driver, strace, work):
        self.driver = driver
        self.strace = strace
        self.work = work
        self.runs = 0
        self.failures = []
        # No leak check under ptrace (LeakSanitizer refuses to run traced), nothing else changes.
        self.env = dict(os.environ)
        self.env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=1"

    # --- states: the settings folder's files, by name ----------------------------------------------
    @staticmethod
    def snapshot(folder):
        state = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                state[name] = f.read()
        return state

    @staticmethod
    def key(state):
        h = hashlib.sha256()
        for name, data in sorted(state.items()):
            h.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
        return h.hexdigest()

    def place(self, state):
        folder = tempfile.mkdtemp(dir=self.work)
        for name, data in state.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        return folder

    @staticmethod
    def describe(state):
        parts = []
        for name, data in state.items():
            gen = re.search(rb"int Generation (\d+)\n", data)
            whole = data.endswith(b"\n") and b"\nchecksum " in data
            parts.append("%s=%s%s" % (name, gen.group(1).decode() if gen else "?", "" if whole else "(cut)"))
        return ", ".join(parts) or "no files"

    # --- runs --------------------------------------------------------------------------------------
    def run(self, folder, mode, inject=None):
        self.runs += 1
        cmd = [self.driver, folder, mode]
        if inject:
            name, n = inject
            cmd = [self.strace, "-q", "-o", "/dev/null", "-e", "trace=" + name,
                   "-e", "inject=%s:signal=KILL:when=%d" % (name, n)] + cmd
        p = subprocess.run(cmd, env=self.env, capture_output=True, text=True, timeout=60)
        return p.returncode, p.stdout

    def loaded(self, out):
        m = re.search(r"^loaded (\d+)$", out, re.M)
        return int(m.group(1)) if m else None

    def save_calls(self, state):
        """The system calls of one save from this state: (name, invocation number of that name)."""
        folder = self.place(state)
        log = os.path.join(self.work, "trace.log")
        self.runs += 1
        p = subprocess.run([self.strace, "-q", "-o", log, self.driver, folder, "save"], env=self.env,
                           capture_output=True, text=True, timeout=60)
        shutil.rmtree(folder)
        if p.returncode != 0:
            raise SystemExit("kill_sweep: the untouched save failed (%d): %s%s" % (p.returncode, p.stdout, p.stderr))
        counts, calls, saving = {}, [], False
        with open(log) as f:
            for line in f:
                m = LINE.match(line)
                if not m:
                    continue
                name = m.group(1)
                counts[name] = counts.get(name, 0) + 1
                if saving and name not in ("exit_group", "exit"):
                    calls.append((name, counts[name]))
                if line.startswith(SAVE_MARK):
                    saving = True
        if not calls:
            raise SystemExit("kill_sweep: no system calls after the driver's 'saving' line")
        return calls

    # --- the sweep ---------------------------------------------------------------------------------
    def kill_each(self, state, label):
        """Kills a save from `state` at each of its calls; returns the distinct states left behind."""
        left = {}
        calls = self.save_calls(state)
        for i, (name, n) in enumerate(calls):
            where = "%s: call %d of %d of the save (%s #%d)" % (label, i + 1, len(calls), name, n)
            folder = self.place(state)
            code, out = self.run(folder, "save", (name, n))
            before = self.loaded(out)
            if code not in (-9, 137):
                self.failures.append("%s: not killed (exit %d; the trace did not repeat)" % (where, code))
                shutil.rmtree(folder)
                continue
            after_state = self.snapshot(folder)
            code, out = self.run(folder, "load")
            after = self.loaded(out)
            shutil.rmtree(folder)
            if code != 0 or after is None or before is None:
                self.failures.append("%s: the next start failed (exit %d: %s) with %s"
                                     % (where, code, out.strip(), self.describe(after_state)))
            elif after not in (before, before + 1):
                self.failures.append("%s: loaded generation %d, the newest complete one was %d or %d; files: %s"
                                     % (where, after, before, before + 1, self.describe(after_state)))
            left.setdefault(self.key(after_state), (after_state, where))
        return left

    def sweep(self, start, label, depth):
        left = self.kill_each(start, label + ", first save")
        if depth >= 2:
            for state, where in left.values():
                self.kill_each(state, "after [" + where + "], next save")
        return len(left)


def first_format(g):
    """A file as the first format wrote it (no generation line), holding the driver's generation g."""
    body = "bool Odd %s\nint Generation %d\nint MaxChapter %d\nfloat SoundVolume %s\n" % (
        "true" if g % 2 else "false", g, g % 18, repr((g % 100) / 100.0).rstrip("0").rstrip("."))
    h = 2166136261
    for c in body.encode():
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    return ("valdorra-settings 1\n%schecksum %08x\n" % (body, h)).encode()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--driver", required=True)
    ap.add_argument("--strace", default=shutil.which("strace") or "strace")
    ap.add_argument("--work", default=None)
    ap.add_argument("--depth", type=int, default=2)
    args = ap.parse_args()
    if args.work:
        shutil.rmtree(args.work, ignore_errors=True)
        os.makedirs(args.work)
    work = args.work or tempfile.mkdtemp(prefix="valdorra-kill-")
    s = Sweep(os.path.abspath(args.driver), args.strace, work)
    t0 = time.monotonic()

    # Start as a played phone does: a current and a previous generation; as one whose files the
    # first format wrote; and with nothing stored yet.
    folder = s.place({})
    for _ in range(2):
        code, out = s.run(folder, "save")
        if code != 0:
            raise SystemExit("kill_sweep: the driver cannot save: %s" % out)
    starts = [("two saves", s.snapshot(folder)),
              ("first-format files", {"settings.txt": first_format(2), "settings.prev.txt": first_format(1)}),
              ("nothing stored", {})]
    shutil.rmtree(folder)
    distinct = 0
    for label, state in starts:
        distinct += s.sweep(state, label, args.depth)

    print("kill_sweep: %d runs, %d distinct states after one kill, %.1f s"
          % (s.runs, distinct, time.monotonic() - t0))
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    if s.failures:
        print("kill_sweep: %d kill points lost the newest complete generation:" % len(s.failures))
        for f in s.failures:
            print("  " + f)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
