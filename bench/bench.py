#!/usr/bin/env python3
"""Benchmarks of the real executable (not tests: figures, not pass or fail).

  python3 bench/bench.py            # after: cmake -S . -B build && cmake --build build

Reports
  start-up   time from start to the first prompt, against a C++ hello-world
  replay     a whole recorded walkthrough piped in, against cat of its output
  writes     write system calls for the piped walkthrough and for a typed one
  memory     peak resident memory with a 100 MB name line against a short one
  words      kovquest-words beside kovquest, runs taking turns in one loop: start-up, the piped walkthrough,
             writes and memory (the game in words must cost what the game costs)
The walkthrough is the winning game of tests/sessions/win.log, written out by kov_session_extract; it replays
exactly: the tests' dice fixture (tests/support/scripted_rand.c, the build's kov_scripted_rand.so) is preloaded
so rand() returns the session's dice.
"""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "kovquest")
WORDS = os.path.join(ROOT, "build", "kovquest-words")
OUT = os.path.join(ROOT, "build", "bench")
EXTRACT = os.path.join(ROOT, "build", "tests", "kov_session_extract")
SHIM = os.path.join(ROOT, "build", "tests", "kov_scripted_rand.so")
SESSION = os.path.join(ROOT, "tests", "sessions", "win.log")


def build_helpers():
    os.makedirs(OUT, exist_ok=True)
    hello = os.path.join(OUT, "hello")
    hello_ios = os.path.join(OUT, "hello_iostream")
    subprocess.run(["c++", "-O2", "-o", hello, os.path.join(ROOT, "bench", "hello.cpp")], check=True)
    subprocess.run(["c++", "-O2", "-o", hello_ios, os.path.join(ROOT, "bench", "hello_iostream.cpp")],
                   check=True)
    # The dice fixture is the build's own, the one every test preloads.
    subprocess.run(["cmake", "--build", os.path.join(ROOT, "build"), "--target", "kov_scripted_rand"],
                   check=True, stdout=subprocess.DEVNULL)
    return hello, hello_ios, SHIM


def replay_env(shim, dice):
    env = dict(os.environ)
    env["LD_PRELOAD"] = shim
    env["KOV_DICE"] = dice
    return env


def timed(argv, runs, stdin_path="/dev/null", env=None):
    """Mean wall time in milliseconds over `runs` runs."""
    start = time.perf_counter()
    for _ in range(runs):
        with open(stdin_path, "rb") as fin:
            subprocess.run(argv, stdin=fin, stdout=subprocess.DEVNULL, env=env, check=False)
    return (time.perf_counter() - start) * 1000 / runs


def timed_side_by_side(argvs, runs, stdin_path="/dev/null", env=None):
    """Median wall times in milliseconds of each program, their runs taking turns so that a machine
    busy with something else slows them alike (the median, as a shared machine's stalls are long)."""
    times = [[] for _ in argvs]
    for _ in range(runs):
        for i, argv in enumerate(argvs):
            with open(stdin_path, "rb") as fin:
                start = time.perf_counter()
                subprocess.run(argv, stdin=fin, stdout=subprocess.DEVNULL, env=env, check=False)
                times[i].append(time.perf_counter() - start)
    return [sorted(t)[len(t) // 2] * 1000 for t in times]


def count_writes(argv, feed_lines, delay, env=None):
    """Runs under strace; feeds lines with `delay` seconds between them."""
    with tempfile.NamedTemporaryFile(suffix=".strace") as trace:
        p = subprocess.Popen(["strace", "-f", "-e", "trace=write", "-o", trace.name] + argv,
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
        if delay == 0:
            p.stdin.write("".join(feed_lines).encode())
        else:
            for line in feed_lines:
                time.sleep(delay)
                p.stdin.write(line.encode())
                p.stdin.flush()
        p.stdin.close()
        p.wait()
        with open(trace.name) as f:
            return sum(1 for l in f if " write(1," in l or l.startswith("write(1,"))


def peak_rss_kb(argv, stdin_path):
    """Peak resident memory of the program itself, as GNU time reports it."""
    with open(stdin_path, "rb") as fin:
        r = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdin=fin,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(r.stderr.strip().splitlines()[-1])


def main():
    if not os.path.exists(GAME):
        sys.exit("build the game first: cmake -S . -B build && cmake --build build")
    hello, hello_ios, shim = build_helpers()
    win_input = os.path.join(OUT, "win.input")
    win_dice = os.path.join(OUT, "win.dice")
    subprocess.run([EXTRACT, SESSION, win_input, win_dice], check=True)  # the winning game
    env = replay_env(shim, win_dice)

    runs = 300
    t_game = timed([GAME], runs)
    t_hello = timed([hello], runs)
    t_ios = timed([hello_ios], runs)
    print(f"start-up   kovquest {t_game:.2f} ms   hello-world {t_hello:.2f} ms   "
          f"iostream hello-world {t_ios:.2f} ms   (to the first prompt and out; mean of {runs})")

    with open(os.path.join(OUT, "win.out"), "wb") as fout, open(win_input, "rb") as fin:
        subprocess.run([GAME], stdin=fin, stdout=fout, env=env, check=True)
    out_size = os.path.getsize(os.path.join(OUT, "win.out"))
    t_walk = timed([GAME], 50, win_input, env)
    t_cat = timed(["cat", os.path.join(OUT, "win.out")], 50)
    print(f"replay     kovquest {t_walk:.2f} ms   cat of its {out_size} bytes {t_cat:.2f} ms   (mean of 50)")

    with open(win_input) as f:
        lines = f.readlines()
    piped = count_writes([GAME], lines, 0, env)
    typed = count_writes([GAME], lines, 0.01, env)
    print(f"writes     piped {piped}   typed {typed} (one line every 10 ms; {len(lines)} lines typed)")

    big = os.path.join(OUT, "big-name.input")
    if not os.path.exists(big):
        with open(big, "wb") as f:
            chunk = b"x" * (1 << 20)
            for _ in range(100):
                f.write(chunk)
            f.write(b"\n")
    small = os.path.join(OUT, "small-name.input")
    with open(small, "wb") as f:
        f.write(b"x" * 30 + b"\n")  # the same road: name, two pauses, the rest drained
    print(f"memory     peak RSS 100 MB name line {peak_rss_kb([GAME], big)} KiB   "
          f"30-byte name line {peak_rss_kb([GAME], small)} KiB")

    if not os.path.exists(WORDS):
        print("words      build/kovquest-words not built: cmake --build build --target kovquest-words")
        return
    g, w = timed_side_by_side([[GAME], [WORDS]], runs)
    print(f"words      start-up   kovquest {g:.2f} ms   kovquest-words {w:.2f} ms   ({w / g:.2f}x; median of {runs})")
    g, w = timed_side_by_side([[GAME], [WORDS]], 300, win_input, env)
    words_out = os.path.join(OUT, "win-words.out")
    with open(words_out, "wb") as fout, open(win_input, "rb") as fin:
        subprocess.run([WORDS], stdin=fin, stdout=fout, env=env, check=True)
    print(f"words      replay     kovquest {g:.2f} ms   kovquest-words {w:.2f} ms   ({w / g:.2f}x; median of 300; "
          f"{out_size} bytes against {os.path.getsize(words_out)} of words)")
    piped_w = count_writes([WORDS], lines, 0, env)
    typed_w = count_writes([WORDS], lines, 0.01, env)
    print(f"words      writes     piped {piped_w}   typed {typed_w} (kovquest: {piped} and {typed})")
    print(f"words      memory     peak RSS 100 MB name line {peak_rss_kb([WORDS], big)} KiB   "
          f"30-byte name line {peak_rss_kb([WORDS], small)} KiB")


if __name__ == "__main__":
    main()
