#!/usr/bin/env python3
"""What a blind player hears of the game in a real terminal: Orca, a real screen reader, reads an
xfce4-terminal window of 80 columns by 24 rows on a private desktop while the game plays a session's
typed lines in it, each typed once the game has taken the last one and Orca has fallen quiet.

    orca_terminal.py PROGRAM EXTRACT DICE_LIB [--session FILE] [--measure] [--show] [--record FILE]
                     [--keep]

PROGRAM is the game (kovquest-words, or kovquest to compare), EXTRACT the tool that writes a
session's typed bytes and dice out (kov_session_extract), DICE_LIB the dice fixture preloaded into
the game (kov_scripted_rand.so). The session is tests/sessions/win.log unless --session names
another. A pause of kovquest-words between two screens ("More to read. Press Enter.") is answered
with an Enter of its own, as a player who hears it does.

The test (the default) plays up to the first fight's first blow and checks what Orca spoke: the
first page (its text contains "fine spring day") after the name and Enter, a hit line after the
first attack, and no drawing characters anywhere (box and block characters, rules of repeated
punctuation, frame bars). kovquest, which draws, fails the last check. --measure plays the whole
session and prints Orca's figures instead (characters spoken, for one attack and in all, the share
spoken in drawing lines, printed lines of words never spoken); --show prints what was heard at each step.

Needs Debian's orca, xvfb, speech-dispatcher, dbus-x11, xdotool, at-spi2-core, python3-pyatspi and
xfce4-terminal: without them it is skipped (exit 77), or fails where CI=true."""
import argparse
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "web", "test", "support"))
import desktop  # noqa: E402  (the Orca tests' shared desktop)

MORE = "More to read. Press Enter."  # kovquest-words' pause between two screens
QUIET = 1.5  # seconds of silence after which Orca has said all it will of a step
ECHO = re.compile(r"^(?:return|space|backspace|left shift|right shift|.)\s*$", re.I)
HIT = re.compile(r"\bfor \d+ damage\b", re.I)
ATTACK = "PRESS ENTER TO ATTACK"

# What counts as drawing in speech: box-drawing, block and geometric characters; a rule or fill of
# one punctuation character repeated; the bars and corners of a frame; an all-punctuation run
# that is no sentence's punctuation (a picture's line).
DRAWING = [
    ("box or block characters", re.compile(r"[\u2500-\u25ff]")),
    ("a rule of repeated punctuation", re.compile(r"([-=_*~#+^.'`])\1{3,}")),
    ("a frame's bar", re.compile(r"\|")),
    ("a picture's punctuation", re.compile(r"(?<!\S)[^\w\s]*[/\\()@~^`][^\w\s]*[^\w\s.,!?'\"](?!\S)")),
]


def drawing(text):
    """The first drawing found in a spoken text, as (what, the text around it), or None."""
    for what, rx in DRAWING:
        m = rx.search(text)
        if m:
            return what, text[max(0, m.start() - 30):m.end() + 30]
    return None


def drawing_chars(text):
    """How many of a text's characters are in drawing lines: a spoken line whose visible characters
    are less than half letters and digits, or that holds box or block characters or a rule."""
    n = 0
    for line in text.split("\n"):
        seen = re.sub(r"\s", "", line)
        if seen and (len(re.findall(r"[^\W_]", seen)) < len(seen) / 2 or re.search(r"[\u2500-\u25ff]", seen)
                     or re.search(r"([-=_*~#])\1{3,}", seen)):
            n += len(line)
    return n


def proc_io(pid, field):
    """A counter of /proc/PID/io (rchar: the bytes it has read), or None once it is gone."""
    try:
        with open(f"/proc/{pid}/io") as f:
            for line in f:
                k, v = line.split(":")
                if k == field:
                    return int(v)
    except OSError:
        return None
    return None


def find_game(program):
    """The pid of the running game below this process, or None."""
    want = os.path.realpath(program)
    for pid in desktop.descendants(os.getpid()):
        try:
            if os.path.realpath(f"/proc/{pid}/exe") == want:
                return pid
        except OSError:
            continue
    return None


def asan():
    """AddressSanitizer's options for a game built with it: the dice fixture loads ahead of it."""
    return ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))


def session(extract, log, tmp):
    """The typed lines of a session file and its dice file."""
    typed, dice = os.path.join(tmp, "typed"), os.path.join(tmp, "dice")
    subprocess.run([extract, log, typed, dice], check=True)
    with open(typed, "rb") as f:
        data = f.read().decode("latin1")
    lines = data.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines, dice


def printed(program, lib, extract, log, tmp):
    """The game's output for the session, piped (whole, no pauses between screens), as plain
    lines without colour codes."""
    typed, dice = os.path.join(tmp, "typed-p"), os.path.join(tmp, "dice-p")
    subprocess.run([extract, log, typed, dice], check=True)
    with open(typed, "rb") as f:
        out = subprocess.run([program], stdin=f, capture_output=True,
                             env=dict(os.environ, LD_PRELOAD=lib, KOV_DICE=dice, ASAN_OPTIONS=asan())).stdout
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", out.decode("utf-8", errors="replace"))
    return [l.rstrip() for l in text.replace("\r", "").split("\n")]


class Play:
    """The terminal on the desktop, a shell in it, the game started from the shell."""

    def __init__(self, desk, program, lib, dice):
        self.desk, self.program = desk, program
        self.steps = []  # (what was typed, [utterances before the game took it], [after])
        # The command typed at the prompt: short, so that typing it is quick.
        play = os.path.join(desk.home, "play")
        with open(play, "w") as f:
            f.write(f"#!/bin/sh\nexec env LD_PRELOAD='{lib}' KOV_DICE='{dice}' ASAN_OPTIONS='{asan()}' '{program}'\n")
        os.chmod(play, 0o755)

    def open(self, size):
        cols, rows = size.split("x")
        said = len(self.desk.speech())
        self.desk.start("terminal", ["xfce4-terminal", "--disable-server", f"--geometry={cols}x{rows}",
                                     "-x", "env", "PS1=$ ", "HISTFILE=/dev/null", "bash", "--norc",
                                     "--noprofile"], cwd=self.desk.home)
        found = self.desk.xdotool("search", "--sync", "--onlyvisible", "--class", "xfce4-terminal", timeout=60)
        win = found.stdout.split()[:1]
        if not win:
            raise RuntimeError("no xfce4-terminal window appeared")
        self.desk.xdotool("windowfocus", "--sync", win[0])
        # Orca names the window once it has the focus; the prompt is there by then.
        if not desktop.wait_for(lambda: len(self.desk.speech()) > said, 60):
            raise RuntimeError("Orca says nothing of the terminal window")
        self.desk.quiet_for(QUIET)

    def type(self, line, game):
        """Types a line and Enter; once the game (pid, None before it runs) has taken it, or
        has ended, and Orca has fallen quiet, notes what was said before and after."""
        before = proc_io(game, "rchar") if game else None
        start = len(self.desk.speech())
        if line:
            self.desk.xdotool("type", "--delay", "30", "--", line)
        self.desk.xdotool("key", "Return")
        if game is None:
            # The command: the game's first words may come before it is found running.
            if not desktop.wait_for(lambda: find_game(self.program), 30):
                raise RuntimeError(f"{self.program} did not start")
            game = find_game(self.program)
            start_of_game = start
        else:
            start_of_game = None
            want = before + len(line.encode("latin1")) + 1
            taken_or_gone = lambda: (proc_io(game, "rchar") or 0) >= want or proc_io(game, "rchar") is None
            if not desktop.wait_for(taken_or_gone, 30):
                raise RuntimeError(f"the game did not take the line {line!r}")
        taken = len(self.desk.speech()) if start_of_game is None else start_of_game
        self.desk.quiet_for(QUIET)
        said = self.desk.speech()
        self.steps.append((line, said[start:taken], said[taken:]))
        return game

    def heard(self, n=-1):
        """What Orca said of the game at step n, the echo of the keys left out."""
        return [u for u in self.steps[n][2] if not ECHO.match(u)]


def play(args, desk, tmp, whole):
    lines, dice = session(args.extract, args.session, tmp)
    p = Play(desk, os.path.abspath(args.program), os.path.abspath(args.dice_lib), dice)
    p.open(args.size)
    game = p.type("./play", None)
    for line in lines:
        # A pause between two screens takes an Enter of its own.
        while MORE in " ".join(p.heard()) and proc_io(game, "rchar") is not None:
            game = p.type("", game)
        if proc_io(game, "rchar") is None:
            break
        game = p.type(line, game)
        # The test ends with the first blow: the step after the first fight's question.
        if not whole and any(ATTACK in " ".join(p.heard(i)) for i in range(len(p.steps) - 1)):
            break
    return p, lines


def check(p, lines):
    """The faults found in what was heard, as messages."""
    faults = []
    steps = [(line, " ".join(u for u in after if not ECHO.match(u))) for line, _, after in p.steps]
    # The steps after the command: the name, then the Enter at the pause after it.
    name = lines[0]
    at = next((i for i, (line, _) in enumerate(steps) if i > 0 and line == name), None)
    if at is None or at + 1 >= len(steps):
        faults.append("the game never got to the first page")
    else:
        first = " ".join(text for _, text in steps[at + 1:at + 3])
        if "fine spring day" not in steps[at + 1][1]:
            faults.append(f"the Enter after the name does not speak the first page: {first[:300]!r}")
    attack = next((i for i, (_, text) in enumerate(steps) if ATTACK in text), None)
    if attack is None:
        faults.append("the first fight's question is never heard")
    elif attack + 1 >= len(steps) or not HIT.search(steps[attack + 1][1]):
        said = steps[attack + 1][1] if attack + 1 < len(steps) else ""
        faults.append(f"the first attack speaks no hit line: {said[:300]!r}")
    for n, (line, text) in enumerate(steps):
        found = drawing(text)
        if found:
            faults.append(f"step {n} ({line!r}): drawing spoken, {found[0]}: {found[1]!r}")
            break
    return faults


def measure(p, out_lines):
    """Orca's figures for the session: printed."""
    steps = [(line, [u for u in after if not ECHO.match(u)]) for line, _, after in p.steps]
    total = sum(len(u) for _, us in steps for u in us)
    draw = sum(drawing_chars(u) for _, us in steps for u in us)
    attack = next((i for i, (_, us) in enumerate(steps) if ATTACK in " ".join(us)), None)
    one = sum(len(u) for u in steps[attack + 1][1]) if attack is not None and attack + 1 < len(steps) else 0
    spoken = re.sub(r"\s+", " ", " ".join(u for _, us in steps for u in us))
    words = [l.strip() for l in out_lines if len(re.findall(r"[A-Za-z]{2,}", l)) >= 3]
    lost = [l for l in words if re.sub(r"\s+", " ", l) not in spoken]
    print(f"steps: {len(steps)}")
    print(f"characters spoken: {total}")
    print(f"characters in drawing lines: {draw} ({100 * draw / max(total, 1):.0f}%)")
    print(f"one attack (the first blow of the first fight): {one} characters")
    blows = [sum(len(u) for u in steps[i + 1][1]) for i in range(len(steps) - 1)
             if "TO ATTACK" in " ".join(steps[i][1]).upper() and steps[i + 1][0] == ""]
    if blows:
        print(f"every attack at PRESS ENTER TO ATTACK: {len(blows)}, "
              f"from {min(blows)} to {max(blows)} characters, {sum(blows) // len(blows)} on average")
    print(f"printed lines of words: {len(words)}, never spoken: {len(lost)} "
          f"({100 * len(lost) / max(len(words), 1):.0f}%)")
    for l in lost[:12]:
        print(f"  lost: {l[:100]}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("program")
    ap.add_argument("extract")
    ap.add_argument("dice_lib")
    ap.add_argument("--session", default=os.path.join(ROOT, "tests", "sessions", "win.log"))
    ap.add_argument("--size", default="80x24")
    ap.add_argument("--measure", action="store_true", help="play the whole session, print the figures")
    ap.add_argument("--show", action="store_true", help="print what was heard at each step")
    ap.add_argument("--keep", action="store_true", help="keep the desktop's logs")
    ap.add_argument("--record", metavar="FILE", help="write every step, typed and heard, to FILE (JSON)")
    args = ap.parse_args()
    for f in (args.program, args.extract, args.dice_lib):
        if not os.path.exists(f):
            sys.exit(f"{f} is missing: build it first")
    desktop.skip_unless_tools({"xfce4-terminal": "xfce4-terminal"}, "apt-get install them; .ci/run does")
    problem, out_lines = None, []
    with desktop.Desktop(prefix="kov-orca-term-") as desk:
        desk.keep = args.keep
        try:
            desk.open()
            p, lines = play(args, desk, desk.tmp, args.measure)
            if args.measure:
                out_lines = printed(args.program, args.dice_lib, args.extract, args.session, desk.tmp)
        except (RuntimeError, subprocess.TimeoutExpired) as e:
            problem = str(e)
    if problem:
        print(f"orca_terminal: {problem}", file=sys.stderr)
        sys.exit(1)
    if args.record:
        with open(args.record, "w") as f:
            json.dump([{"typed": line, "while_typing": before, "heard": after} for line, before, after in p.steps],
                      f, indent=1)
    for n, (line, _, after) in enumerate(p.steps):
        if args.show or not args.measure:
            print(f"== {n}: typed {line!r}")
            for u in after:
                if not ECHO.match(u):
                    print("  " + u.replace("\n", "\\n")[:None if args.show else 300])
    if args.measure:
        measure(p, out_lines)
        return
    faults = check(p, lines)
    for f in faults:
        print("FAULT " + f)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
