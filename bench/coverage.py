#!/usr/bin/env python3
"""Line coverage of src/ by the whole test suite.

  python3 bench/coverage.py

Configures build-cov with -DKOV_COVERAGE=ON, builds, runs every test, then
asks gcov for the lines run in each source file of src/ and prints a table
and the total. It counts every file of src/ that holds code: the layers'
libraries (kovcore, kovcombat, kovvenues, kovstory, kovterm), the headers
they compile (the pictures of art/ among them) and main.cpp. The tests that
run the real executable count too, but a run ended by a signal writes no
coverage data.
"""
import glob
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-cov")


def run(*argv, **kw):
    subprocess.run(list(argv), check=True, **kw)


def main():
    run("cmake", "-S", ROOT, "-B", BUILD, "-DKOV_COVERAGE=ON", "-DCMAKE_BUILD_TYPE=Debug",
        stdout=subprocess.DEVNULL)
    run("cmake", "--build", BUILD, stdout=subprocess.DEVNULL)
    for stale in glob.glob(os.path.join(BUILD, "**", "*.gcda"), recursive=True):
        os.remove(stale)
    subprocess.run(["ctest", "--test-dir", BUILD, "-j2"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)

    # For each source file: line number -> executed?
    lines = {}
    # Every target of the top folder: the layers' libraries and kovquest.
    objdirs = glob.glob(os.path.join(BUILD, "CMakeFiles", "*.dir"))
    gcdas = [g for d in objdirs for g in glob.glob(os.path.join(d, "**", "*.gcda"), recursive=True)]
    for gcda in gcdas:
        out = subprocess.run(["gcov", "-t", "-o", os.path.dirname(gcda), gcda],
                             capture_output=True, text=True, cwd=BUILD).stdout
        source = None
        for raw in out.splitlines():
            m = re.match(r"\s*-:\s*0:Source:(.*)", raw)
            if m:
                source = os.path.realpath(os.path.join(BUILD, m.group(1)))
                continue
            m = re.match(r"\s*([^:]+):\s*(\d+):", raw)
            if not m or source is None or m.group(1).strip() == "-":
                continue
            hit = not m.group(1).strip().startswith(("#####", "====="))
            per = lines.setdefault(source, {})
            n = int(m.group(2))
            per[n] = per.get(n, False) or hit

    src = os.path.join(ROOT, "src") + os.sep
    total = run_lines = 0
    for path in sorted(p for p in lines if p.startswith(src)):
        per = lines[path]
        hit = sum(per.values())
        total += len(per)
        run_lines += hit
        print(f"{100.0 * hit / len(per):6.1f}%  {hit:5d}/{len(per):<5d} {os.path.relpath(path, ROOT)}")
    if total == 0:
        sys.exit("no coverage data found")
    # The game (what kovgame links) apart from the terminal and main.cpp.
    game = [p for p in lines if p.startswith(src) and
            os.path.relpath(p, src).split(os.sep)[0] in ("art", "core", "combat", "venues", "story")]
    game_total = sum(len(lines[p]) for p in game)
    game_run = sum(sum(lines[p].values()) for p in game)
    print(f"{100.0 * game_run / game_total:6.1f}%  {game_run:5d}/{game_total:<5d} the game's layers (kovgame)")
    print(f"{100.0 * run_lines / total:6.1f}%  {run_lines:5d}/{total:<5d} src/ in all")


if __name__ == "__main__":
    main()
