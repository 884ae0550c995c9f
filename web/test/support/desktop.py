"""A private desktop for the Orca tests: Xvfb, its own D-Bus and AT-SPI buses, speech-dispatcher with
a module that discards speech, and Orca, a real screen reader, under a process name of its own, all
in a temporary folder; what Orca speaks is read from its own debug log ('SPEECH OUTPUT'), which is
exact, as it is written.

Orca never starts with --replace and nothing here stops a process by its name: Orca's launcher is
run with its check for other Orcas left out and under the name kov-orca, so it neither stops nor is
stopped by any other Orca on the machine (a user's own screen reader included). Every process the
desktop starts, and every process they start in turn (it is their subreaper), is stopped by its pid
at the end, or when this process gets SIGTERM.

Waits are for conditions: a socket that appears, a line Orca speaks, Orca falling quiet."""
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE
ORCA_NAME = "kov-orca"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ORCA_LAUNCHER = "/usr/bin/orca"
# Commands a desktop needs and the Debian packages they come in.
TOOLS = {"orca": "orca", "Xvfb": "xvfb", "speech-dispatcher": "speech-dispatcher", "dbus-daemon": "dbus-x11",
         "xdotool": "xdotool"}

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36


def missing_tools(more=None):
    """The Debian packages that are missing for a desktop (and for `more`, command: package)."""
    tools = dict(TOOLS, **(more or {}))
    gone = sorted({pkg for cmd, pkg in tools.items() if not shutil.which(cmd)})
    if not os.path.exists(BUS_LAUNCHER):
        gone.append("at-spi2-core")
    # Orca's binding to the accessibility bus, for the system's Python that runs Orca.
    if not os.path.isdir("/usr/lib/python3/dist-packages/pyatspi"):
        gone.append("python3-pyatspi")
    return gone


def skip_unless_tools(more=None, hint="apt-get install them"):
    """Exits when a package is missing: a skip (77), or a failure where CI=true."""
    gone = missing_tools(more)
    if not gone:
        return
    msg = "missing: " + " ".join(gone) + f" ({hint})"
    if os.environ.get("CI") == "true":
        sys.exit(msg)
    print("skipped, " + msg)
    sys.exit(SKIP)


def wait_for(test, secs, every=0.05):
    """Until test() is true (polled): True, or False once secs have passed without it."""
    end = time.monotonic() + secs
    while True:
        if test():
            return True
        if time.monotonic() >= end:
            return False
        time.sleep(every)


class SpeechLog:
    """Orca's SPEECH OUTPUT entries in its debug log, read as the log grows."""

    STAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.rest = b""  # a line not yet ended
        self.texts = []
        self.cur = None  # the entry being read, until a line after it begins

    def entries(self):
        """Everything spoken so far, one text per utterance, in order."""
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                more = f.read()
        except FileNotFoundError:
            return self.texts
        self.offset += len(more)
        lines = (self.rest + more).split(b"\n")
        self.rest = lines.pop()
        for raw in lines:
            line = raw.decode("utf-8", errors="replace")
            m = self.STAMP.match(line)
            if m or line.startswith(("vvvvv", "^^^^^", "TOTAL")):
                if self.cur is not None:
                    self.texts.append(utterance(self.cur))
                    self.cur = None
                if m and line[m.end():].startswith("SPEECH OUTPUT: "):
                    self.cur = line[m.end() + len("SPEECH OUTPUT: "):]
            elif self.cur is not None:
                self.cur += "\n" + line.strip()
        return self.texts


def utterance(entry):
    """The spoken text of an entry: 'TEXT' followed by the voice Orca used ({'established': ...})."""
    m = re.search(r"'(?: voice=\w+)?\s*\[?\{'\w+':", entry)
    text = entry[:m.start() + 1] if m else entry.rstrip()
    return text[1:-1] if len(text) >= 2 and text[0] == text[-1] == "'" else text


def descendants(root):
    """Pids of every process below root."""
    kids = {}
    for d in os.listdir("/proc"):
        if d.isdigit():
            try:
                with open(f"/proc/{d}/stat") as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, ValueError, IndexError):
                continue
            kids.setdefault(ppid, []).append(int(d))
    out, todo = [], list(kids.get(root, []))
    while todo:
        p = todo.pop()
        out.append(p)
        todo += kids.get(p, [])
    return out


def _reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


class Desktop:
    """The desktop, opened by open() and closed by close() (or a with block)."""

    def __init__(self, prefix="kov-orca-"):
        self.tmp = tempfile.mkdtemp(prefix=prefix)
        self.run, self.home, self.logs = (os.path.join(self.tmp, d) for d in ("run", "home", "logs"))
        for d in (self.run, self.home, self.logs):
            os.makedirs(d)
        os.chmod(self.run, 0o700)
        self.orca_log = os.path.join(self.logs, "orca-debug.out")
        self._speech = SpeechLog(self.orca_log)
        self.keep = False  # close() leaves the folder of logs
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.run, LANG="C.UTF-8",
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                        DBUS_SESSION_BUS_ADDRESS=f"unix:path={self.run}/bus", GTK_MODULES="gail:atk-bridge",
                        NO_AT_BRIDGE="0")
        for k in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER"):
            self.env.pop(k, None)
        # Orphans of what is started here (D-Bus activations, daemons) come back to this process,
        # so that close() finds every one of them by its pid.
        _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self._sigterm = signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close(self.keep)

    def start(self, name, cmd, **kw):
        """Starts cmd with the desktop's environment, its output in logs/NAME.log; it is told to end
        should this process die before close() could stop it."""
        with open(os.path.join(self.logs, name + ".log"), "w") as out:
            return subprocess.Popen(cmd, env=self.env, stdout=out, stderr=subprocess.STDOUT,
                                    stdin=subprocess.DEVNULL,
                                    preexec_fn=lambda: _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0),
                                    **kw)

    def open(self):
        """Xvfb, the buses, speech-dispatcher and Orca, each waited for; raises RuntimeError."""
        self._xvfb()
        self.start("dbus", ["dbus-daemon", "--session", f"--address=unix:path={self.run}/bus", "--nofork",
                            "--nopidfile"])
        if not wait_for(lambda: os.path.exists(f"{self.run}/bus"), 10):
            raise RuntimeError("the private D-Bus did not start")
        self.start("atspi", [BUS_LAUNCHER, "--launch-immediately"])
        if not wait_for(self._a11y_bus_up, 20):
            raise RuntimeError("the AT-SPI bus did not start")
        self._speech_dispatcher()
        self._orca()

    def _xvfb(self):
        # Xvfb picks a free display number itself and writes it to a pipe: two runs never race for one.
        r, w = os.pipe()
        self.start("xvfb", ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=(w,))
        os.close(w)
        got = b""
        while b"\n" not in got and select.select([r], [], [], 20)[0]:
            part = os.read(r, 64)
            if not part:
                break
            got += part
        os.close(r)
        if not got.strip().isdigit():
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + got.strip().decode()

    def _a11y_bus_up(self):
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True, timeout=10)
        return r.returncode == 0 and "unix:" in r.stdout

    def _speech_dispatcher(self):
        conf = os.path.join(self.tmp, "sd")
        os.makedirs(os.path.join(conf, "modules"))
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(f'LogLevel 2\nLogDir "{self.logs}"\nAddModule "quiet" "sd_generic" "quiet.conf"\n'
                    'DefaultModule quiet\nLanguageDefaultModule "en" "quiet"\nAudioOutputMethod "libao"\n')
        with open(os.path.join(conf, "modules", "quiet.conf"), "w") as f:
            f.write('GenericExecuteSynth "true"\nAddVoice "en" "MALE1" "en"\n')
        self.start("speechd", ["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", self.logs,
                               "-P", f"{self.run}/sd.pid"])
        sock = os.path.join(self.run, "speech-dispatcher", "speechd.sock")
        if not wait_for(lambda: os.path.exists(sock), 20):
            raise RuntimeError("speech-dispatcher did not start")

    def _orca(self):
        # Orca's own launcher refuses to start beside any other process named orca of this user, and
        # its --replace kills every one of them, whoever started it. This runs the same launcher
        # under a name of its own, without that check and without its clean-up of other Orcas,
        # with its debug log written line by line; Orca itself is unchanged.
        with open(ORCA_LAUNCHER) as f:
            src = f.read()
        python = src.split("\n", 1)[0][2:].split()  # the launcher's own interpreter
        edits = [("setProcessName('orca')", f"setProcessName('{ORCA_NAME}')"),
                 ("if otherOrcas():", "if False:"),
                 ("cleanup(signal.SIGKILL)", "pass"),
                 ("open(args.debug_file, 'w')", "open(args.debug_file, 'w', buffering=1)")]
        for old, new in edits:
            if old not in src:
                raise RuntimeError(f"{ORCA_LAUNCHER} is not the launcher this test knows (no {old!r})")
            src = src.replace(old, new)
        launcher = os.path.join(self.tmp, "orca-launcher.py")
        with open(launcher, "w") as f:
            f.write(src)
        self.start("orca", [*python, "-c",
                            f"import sys; sys.argv = ['{ORCA_NAME}'] + sys.argv[1:]; "
                            f"exec(compile(open({launcher!r}).read(), {ORCA_LAUNCHER!r}, 'exec'), "
                            "{'__name__': '__main__'})",
                            f"--debug-file={self.orca_log}"])
        # Orca says it is on once it is ready.
        if not wait_for(lambda: self.speech(), 60):
            raise RuntimeError("Orca did not start (nothing spoken in 60 s)")

    def speech(self):
        """Everything Orca has spoken so far, one text per utterance."""
        return list(self._speech.entries())

    def hear(self, test, secs, since=None):
        """Until test(the utterances spoken since the utterance numbered `since`, by default
        since now) is true: True, or False after secs."""
        start = len(self.speech()) if since is None else since
        return wait_for(lambda: test(self.speech()[start:]), secs)

    def quiet_for(self, secs, most=60.0):
        """Until Orca has said nothing for secs (at most `most` seconds): what a step shows it does not
        say is only known once it has fallen quiet. True if it did."""
        end = time.monotonic() + most
        said = len(self.speech())
        still = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.1)
            now = len(self.speech())
            if now != said:
                said, still = now, time.monotonic()
            elif time.monotonic() - still >= secs:
                return True
        return False

    def xdotool(self, *args, timeout=60):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=timeout)

    def close(self, keep=False):
        """Stops every process started here, and all they started, by pid: SIGTERM, then SIGKILL."""
        me = os.getpid()
        for sig, grace in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 2.0)):
            for p in descendants(me):
                try:
                    os.kill(p, sig)
                except OSError:
                    pass
            if wait_for(lambda: (_reap(), not descendants(me))[1], grace, every=0.1):
                break
        _libc.prctl(_PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0)
        signal.signal(signal.SIGTERM, self._sigterm)
        if keep:
            print(f"logs kept in {self.tmp}", file=sys.stderr)
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)
