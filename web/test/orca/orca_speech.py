#!/usr/bin/env python3
"""What a blind player hears: Orca, a real screen reader, reads the page in Chromium on a virtual
display, and the test checks what it speaks at each step of the first pages in the page's default
view (on a desktop, the terminal): each Enter speaks the new page and nothing said before, the typed
name is not read back, and a reload speaks where the run stands, not the story again.

    python3 web/test/orca/orca_speech.py                    the test (ctest web_orca)
    python3 web/test/orca/orca_speech.py --show STEPS [--page PAGE]
        prints what Orca speaks at each step; STEPS is a comma-separated list of
        type:TEXT (typed, then Enter), enter, reload; PAGE the address after the site
        (default index.html?dice=5); --wait S the seconds after each step

The site is KOV_WEB_SITE (default build-web/site). The record is Orca's own debug log ('SPEECH
OUTPUT'), which is exact; speech goes to a speech-dispatcher module that discards it. Needs Debian's
orca, xvfb, speech-dispatcher, dbus-x11, xdotool, at-spi2-core, python3-pyatspi and chromium (web/ci.sh
installs them): without them the test is skipped (exit 77), or fails where CI=true. It starts a
private D-Bus, AT-SPI bus, Xvfb, speech-dispatcher, a static server and Orca in a temporary folder,
and stops each of them by its pid at the end."""
import argparse, datetime, os, re, shutil, signal, socket, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = os.environ.get("KOV_WEB_SITE") or os.path.join(HERE, "..", "..", "..", "build-web", "site")
TOOLS = {"orca": "orca", "Xvfb": "xvfb", "speech-dispatcher": "speech-dispatcher", "dbus-daemon": "dbus-x11",
         "xdotool": "xdotool", "chromium": "chromium"}
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SKIP = 77
WAIT = 6.0  # seconds after each step for the page to answer and Orca to speak


def missing_tools():
    gone = [pkg for cmd, pkg in TOOLS.items() if not shutil.which(cmd)]
    if not os.path.exists(BUS_LAUNCHER):
        gone.append("at-spi2-core")
    # Orca's binding to the accessibility bus, for the system's Python that runs Orca.
    if not os.path.isdir("/usr/lib/python3/dist-packages/pyatspi"):
        gone.append("python3-pyatspi")
    return gone


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def speech(log):
    """Orca's SPEECH OUTPUT entries, each as (time, text), from its debug log."""
    if not os.path.exists(log):
        return []
    stamp = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - ")
    out, cur = [], None
    for line in open(log, encoding="utf-8", errors="replace").read().split("\n"):
        m = stamp.match(line)
        if m or line.startswith(("vvvvv", "^^^^^", "TOTAL")):
            if cur:
                out.append(cur)
                cur = None
            if m and line[m.end():].startswith("SPEECH OUTPUT: "):
                cur = [m.group(1), line[m.end() + len("SPEECH OUTPUT: "):]]
        elif cur is not None:
            cur[1] += "\n" + line.strip()
    if cur:
        out.append(cur)
    return [(t, re.sub(r"\{'established'.*\}\s*$", "", s).rstrip().strip("'")) for t, s in out]


class Desktop:
    """Xvfb, D-Bus, AT-SPI, speech-dispatcher, a static server, Orca and Chromium, all private."""

    def __init__(self, site):
        self.site = os.path.abspath(site)
        self.tmp = tempfile.mkdtemp(prefix="kov-orca-")
        self.run, home, self.logs = (os.path.join(self.tmp, d) for d in ("run", "home", "logs"))
        for d in (self.run, home, self.logs):
            os.makedirs(d)
        os.chmod(self.run, 0o700)
        disp = next(n for n in range(71, 171) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        self.display = disp
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=self.run, DISPLAY=f":{disp}", LANG="C.UTF-8",
                        DBUS_SESSION_BUS_ADDRESS=f"unix:path={self.run}/bus", GTK_MODULES="gail:atk-bridge",
                        NO_AT_BRIDGE="0")
        self.procs = []
        self.orca_log = os.path.join(self.logs, "orca-debug.out")

    def start(self, name, cmd):
        p = subprocess.Popen(cmd, env=self.env, stdout=open(os.path.join(self.logs, name + ".log"), "w"),
                             stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.procs.append(p)
        return p

    @staticmethod
    def wait_for(test, secs):
        for _ in range(int(secs * 10)):
            if test():
                return True
            time.sleep(0.1)
        return False

    def speech_dispatcher(self):
        conf = os.path.join(self.tmp, "sd")
        os.makedirs(os.path.join(conf, "modules"))
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(f'LogLevel 2\nLogDir "{self.logs}"\nAddModule "quiet" "sd_generic" "quiet.conf"\n'
                    'DefaultModule quiet\nLanguageDefaultModule "en" "quiet"\nAudioOutputMethod "libao"\n')
        with open(os.path.join(conf, "modules", "quiet.conf"), "w") as f:
            f.write('GenericExecuteSynth "true"\nAddVoice "en" "MALE1" "en"\n')
        self.start("speechd", ["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", self.logs,
                               "-P", f"{self.run}/sd.pid"])

    def open(self, page):
        d = self.display
        self.start("xvfb", ["Xvfb", f":{d}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"])
        self.wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{d}"), 5)
        self.start("dbus", ["dbus-daemon", "--session", f"--address=unix:path={self.run}/bus", "--nofork",
                            "--nopidfile"])
        self.wait_for(lambda: os.path.exists(f"{self.run}/bus"), 5)
        self.start("atspi", [BUS_LAUNCHER, "--launch-immediately"])
        time.sleep(1)
        self.speech_dispatcher()
        time.sleep(1)
        port = free_port()
        self.start("http", [sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1", "-d", self.site])
        self.start("orca", ["orca", "-r", f"--debug-file={self.orca_log}"])
        time.sleep(5)
        chromium = ["chromium", "--force-renderer-accessibility", f"--user-data-dir={self.tmp}/profile",
                    "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--password-store=basic",
                    "--window-position=0,0", "--window-size=1280,1000", f"http://127.0.0.1:{port}/{page}"]
        if os.geteuid() == 0:
            chromium.insert(1, "--no-sandbox")
        self.start("chromium", chromium)
        time.sleep(10)

    def key(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=False)

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
        for p in reversed(self.procs):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


def now():
    """The time as Orca's debug log writes it, which sorts as text within a day."""
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def hear(site, page, steps):
    """Plays the steps ('type:TEXT', 'enter', 'reload') and returns [(step, [utterance...])], the
    load first."""
    desk = Desktop(site)
    marks = []
    try:
        marks.append(("load", now()))
        desk.open(page)
        for step in steps:
            marks.append((step, now()))
            if step.startswith("type:"):
                desk.key("type", "--delay", "120", step[5:])
                desk.key("key", "Return")
            elif step == "enter":
                desk.key("key", "Return")
            elif step == "reload":
                desk.key("key", "F5")
                time.sleep(WAIT)  # the game loads again and replays the run
            time.sleep(WAIT)
        said = speech(desk.orca_log)
    finally:
        desk.close()
    heard = []
    for n, (step, t0) in enumerate(marks):
        t1 = marks[n + 1][1] if n + 1 < len(marks) else "99"
        heard.append((step, [s for t, s in said if t0 <= t < t1]))
    return heard


ECHO = re.compile(r"^(?:return|space|left shift|right shift|F5|.)\s*$", re.I)


def game_speech(utterances):
    """What a step spoke of the page, Orca's echo of the keys pressed left out."""
    return [u for u in utterances if not ECHO.match(u)]


QUESTION = re.compile(r"Press Enter to Continue\.\.\.\s*$", re.I)


def sentences(text):
    """The long sentences of a text, each a probe for it being said again. Status lines are left
    out: the banner says the same thing on page after page."""
    return [s.strip() for s in re.split(r"(?<=[.!?])\s+", text)
            if len(s.strip()) > 40 and not s.startswith("Status:")]


def check(heard):
    """The faults found in what was heard, as messages (none: the test passes)."""
    faults = []
    said_before = []  # the sentences of every step before the last
    last = ""  # what the last step said
    for step, utterances in heard:
        spoken = game_speech(utterances)
        text = " ".join(spoken)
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
    global WAIT
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--show", help="comma-separated steps to play and print (no checks)")
    ap.add_argument("--page", default="index.html?dice=5")
    ap.add_argument("--wait", type=float, default=WAIT, help="seconds after each step (default %(default)s)")
    a = ap.parse_args()
    WAIT = a.wait
    if not os.path.exists(os.path.join(SITE, "kov.js")):
        sys.exit(f"{SITE}/kov.js is missing: build the site first")
    gone = missing_tools()
    if gone:
        msg = "missing: " + " ".join(gone) + " (apt-get install them; web/ci.sh does)"
        if os.environ.get("CI") == "true":
            sys.exit(msg)
        print("skipped, " + msg)
        sys.exit(SKIP)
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
