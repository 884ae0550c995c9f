#!/usr/bin/env python3
"""What a blind player hears: Orca, a real screen reader, reads the page in Chromium on a virtual
display, and the test checks what it speaks at each step of the first pages in the page's default
view (on a desktop, the terminal): each Enter speaks the new page and nothing said before, the typed
name is not read back, and a reload speaks where the run stands, not the story again.

    python3 web/test/orca/orca_speech.py                    the test (ctest web_orca)
    python3 web/test/orca/orca_speech.py --show STEPS [--page PAGE]
        prints what Orca speaks at each step; STEPS is a comma-separated list of
        type:TEXT (typed, then Enter), enter, reload; PAGE the address after the site
        (default index.html?dice=5); --wait S the seconds of silence that
        end a step (each step waits until it is heard, then until Orca falls quiet)

The site is KOV_WEB_SITE (default build-web/site). The record is Orca's own debug log ('SPEECH
OUTPUT'), which is exact; speech goes to a speech-dispatcher module that discards it. Needs Debian's
orca, xvfb, speech-dispatcher, dbus-x11, xdotool, at-spi2-core, python3-pyatspi and chromium (web/ci.sh
installs them): without them the test is skipped (exit 77), or fails where CI=true. The desktop
(web/test/support/desktop.py) is private: its own D-Bus, AT-SPI bus, Xvfb and speech-dispatcher,
and Orca under a process name of its own, never with --replace; a static server and Chromium on it;
every process it started is stopped by its pid at the end."""
import argparse, os, re, socket, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import desktop  # noqa: E402  (the Orca tests' shared desktop)

SITE = os.environ.get("KOV_WEB_SITE") or os.path.join(HERE, "..", "..", "..", "build-web", "site")
QUIET = 2.0  # seconds of silence after which Orca has said all it will of a step
MOST = 40.0  # seconds a step may take to be heard at all


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def open_page(desk, site, page):
    """The site served on 127.0.0.1 and Chromium showing the page, on the desktop."""
    port = free_port()
    desk.start("http", [sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1", "-d",
                        os.path.abspath(site)])
    chromium = ["chromium", "--force-renderer-accessibility", f"--user-data-dir={desk.tmp}/profile",
                "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--password-store=basic",
                "--window-position=0,0", "--window-size=1280,1000", f"http://127.0.0.1:{port}/{page}"]
    if os.geteuid() == 0:
        chromium.insert(1, "--no-sandbox")
    desk.start("chromium", chromium)


def heard_enough(step):
    """When a step has been heard: the load at the name's question, a page at its question, a
    reload at where the run stands; then the step waits for Orca to fall quiet."""
    if step == "load":
        return lambda text: "What's your name?" in text
    if step == "reload":
        return lambda text: QUESTION.search(text) or "continues" in text
    return lambda text: QUESTION.search(text)


def hear(site, page, steps):
    """Plays the steps ('type:TEXT', 'enter', 'reload') and returns [(step, [utterance...])], the
    load first."""
    marks = []
    with desktop.Desktop() as desk:
        desk.open()
        for step in ["load"] + steps:
            marks.append((step, len(desk.speech())))
            if step == "load":
                open_page(desk, site, page)
            elif step.startswith("type:"):
                desk.xdotool("type", "--delay", "120", step[5:])
                desk.xdotool("key", "Return")
            elif step == "enter":
                desk.xdotool("key", "Return")
            elif step == "reload":
                desk.xdotool("key", "F5")
            done = heard_enough(step)
            desk.hear(lambda said: done(" ".join(game_speech(said))), MOST, since=marks[-1][1])
            desk.quiet_for(QUIET)
        said = desk.speech()
    heard = []
    for n, (step, i0) in enumerate(marks):
        i1 = marks[n + 1][1] if n + 1 < len(marks) else len(said)
        heard.append((step, said[i0:i1]))
    return heard


ECHO = re.compile(r"^(?:return|space|left shift|right shift|F5|.)\s*$", re.I)


def game_speech(utterances):
    """What a step spoke of the page, Orca's echo of the keys pressed left out."""
    return [u for u in utterances if not ECHO.match(u)]


QUESTION = re.compile(r"Press Enter to Continue\.\.\.\s*$", re.I)


def sentences(text):
    """The long sentences of a text (its utterances a line each), each a probe for it being said
    again; a sentence never spans two utterances (Orca's short ones, such as the landmarks it names
    on a page's load, are no sentence of the game's). Status lines are left out: the banner says
    the same thing on page after page."""
    return [s.strip() for s in re.split(r"(?<=[.!?])\s+|\n", text)
            if len(s.strip()) > 40 and not s.startswith("Status:")]


def check(heard):
    """The faults found in what was heard, as messages (none: the test passes)."""
    faults = []
    said_before = []  # the sentences of every step before the last
    last = ""  # what the last step said
    for step, utterances in heard:
        spoken = game_speech(utterances)
        text = "\n".join(spoken)
        twice = [u for a, u in zip(spoken, spoken[1:]) if a == u and len(u) > 5]  # "Playing." too
        if twice:
            faults.append(f"{step}: says twice in a row {twice[0]!r}")
        # Nothing said at an earlier step is said again; a reload says the last step's again.
        probes = said_before if step == "reload" else said_before + sentences(last)
        again = [old for old in probes if old in text]
        if again:
            faults.append(f"{step}: says again {again[0]!r} ({len(again)} sentences of earlier steps)")
        if step == "load" and "What's your name?" not in text:
            faults.append(f"load: the name's question is not heard: {text!r}")
        # (After a reload the status line's "Your saved run continues." may come last.)
        if step not in ("load", "reload") and not QUESTION.search(text):
            faults.append(f"{step}: does not end with the question: {text[-160:]!r}")
        if step.startswith("type:") and step[5:] in text:
            faults.append(f"{step}: reads back the typed text: {text[:200]!r}")
        if len(text) > 1800:
            faults.append(f"{step}: {len(text)} characters for one page")
        if step == "reload" and last[-80:] not in text:
            faults.append(f"reload: does not say where the run stands ({last[-80:]!r}): {text[-200:]!r}")
        if step != "reload":
            said_before += sentences(last)
            last = text
    return faults


def main():
    global QUIET
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--show", help="comma-separated steps to play and print (no checks)")
    ap.add_argument("--page", default="index.html?dice=5")
    ap.add_argument("--wait", type=float, default=QUIET,
                    help="seconds of silence that end a step (default %(default)s)")
    a = ap.parse_args()
    QUIET = a.wait
    if not os.path.exists(os.path.join(SITE, "kov.js")):
        sys.exit(f"{SITE}/kov.js is missing: build the site first")
    desktop.skip_unless_tools({"chromium": "chromium"}, "apt-get install them; web/ci.sh does")
    if a.show:
        for step, utterances in hear(SITE, a.page, a.show.split(",")):
            print("== " + step)
            for u in utterances:
                print("  " + u.replace("\n", "\\n"))
        return
    heard = hear(SITE, a.page, ["type:Bob", "enter", "enter", "enter", "reload"])
    for step, utterances in heard:
        print("== " + step)
        for u in game_speech(utterances):
            print("  " + u.replace("\n", "\\n")[:300])
    faults = check(heard)
    for f in faults:
        print("FAULT " + f)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
