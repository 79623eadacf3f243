"""Drives a program of the engine end to end, as a person at the screen would.

Each Session runs its own Xvfb server, so tests that move the pointer and type
keys never reach another test's windows. The program starts in a working
folder of the test's own ("work"), prepared from the generated asset tree when
one is given, with a home, a temporary folder and XDG folders of its own, all
empty. The harness keeps its files (the program's standard output and error,
screenshots, sound configuration and recordings) beside it, in "harness":
session.file(NAME). At the end of a session that passed, the program must have
written nothing but its writable folders: the home and the other private
folders are still empty, and the working folder, its links into the asset
tree followed, is as it was at the start. The whole session folder is kept
after a failure. Keys and clicks go through xdotool, screenshots through
ImageMagick, and the window is closed as a window manager closes it: a
WM_DELETE_WINDOW message (tav_wmclose), which GLUT hands to the window's close
callback. With $TAV_GALLERY set, session.gallery(N) keeps the window's picture
there as world-N.png.

A test is a script tests/e2e/NAME_test.py with a function test(build_dir)
that ends with tavdrive.main(test); tests/e2e/e2e.cmake registers every such
script with the label "e2e". A program written for the tests alone goes into
tests/e2e/programs/NAME.cpp and is built as build/NAME. The program itself on
the generated assets:

    with Session(os.path.join(build, "tav"), ["-game", "13"],
                 assets=os.path.join(build, "assets")) as session:
        session.wait_window("TAV: The Engine")
        session.wait_colour((0, 0, 20, 20), (128, 128, 128))
        session.close_window()
        check(session.wait_exit() == 0, "bad exit status")
"""

import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time

SKIP = 77  # ctest's SKIP_RETURN_CODE for the e2e tests


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Screenshot:
    """A picture of the whole screen, with its pixels readable by point."""

    def __init__(self, path):
        self.path = path
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             stdout=subprocess.PIPE).stdout
        # P6 header: magic, width, height, maximum, then one whitespace byte;
        # the pixels may start with bytes that read as whitespace themselves.
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", ppm)
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = ppm[header.end():]

    def colour_at(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def is_colour(self, x, y, colour, tolerance=2):
        return all(abs(a - b) <= tolerance for a, b in zip(self.colour_at(x, y), colour))

    def box_is(self, left, top, right, bottom, colour, tolerance=2, step=4):
        """Every sampled point of the box (right and bottom excluded) has the colour."""
        return all(self.is_colour(x, y, colour, tolerance)
                   for y in range(top, bottom, step) for x in range(left, right, step))


# Asset folders the program writes into; each test gets its own copy.
WRITABLE_FOLDERS = ("card", "savedata", "store")


def prepare_workdir(workdir, assets=None):
    """The working folder made afresh: the asset tree linked in, its writable folders copied."""
    os.mkdir(workdir)
    if assets:
        for name in sorted(os.listdir(assets)):
            source = os.path.join(assets, name)
            target = os.path.join(workdir, name)
            if name in WRITABLE_FOLDERS and os.path.isdir(source):
                shutil.copytree(source, target)
            else:
                os.symlink(source, target)
    return workdir


def snapshot(folder, skip=()):
    """What tells a change of every entry under the folder, links followed, by
    path: a file's kind, size and modification time; a folder's entries are
    entries of their own. Top-level names in skip are left out; a folder
    reached twice (a link loop) is walked once."""
    found = {}
    walked = set()

    def walk(path, relative):
        info = os.stat(path)
        if stat.S_ISDIR(info.st_mode):
            if (info.st_dev, info.st_ino) in walked:
                return
            walked.add((info.st_dev, info.st_ino))
            for name in sorted(os.listdir(path)):
                if not relative and name in skip:
                    continue
                entry = os.path.join(path, name)
                if os.path.exists(entry):
                    walk(entry, os.path.join(relative, name))
                else:
                    found[os.path.join(relative, name)] = ("dangling link", os.readlink(entry))
            found[relative or "."] = "folder"
        else:
            found[relative] = (stat.S_IFMT(info.st_mode), info.st_size, info.st_mtime_ns)

    walk(folder, "")
    return found


def changes(before, after):
    """The paths created, removed or changed between two snapshots."""
    return sorted(path for path in set(before) | set(after) if before.get(path) != after.get(path))


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, folders, files in os.walk(folder) for name in folders + files)


# The program's own home, temporary and XDG folders, under the session's folder.
PRIVATE_FOLDERS = {"HOME": "home", "TMPDIR": "tmp", "XDG_CONFIG_HOME": "xdg/config", "XDG_CACHE_HOME": "xdg/cache",
                   "XDG_DATA_HOME": "xdg/data", "XDG_STATE_HOME": "xdg/state", "XDG_RUNTIME_DIR": "xdg/runtime"}


class Session:
    def __init__(self, program, args=(), assets=None, screen="1280x1024x24", env=None, writable=()):
        """writable: more top-level folders of the working folder that the
        program may write, beside the asset tree's own writable ones."""
        self.program = program
        self.args = list(args)
        self.writable = WRITABLE_FOLDERS + tuple(writable)
        self.root = tempfile.mkdtemp(prefix="tav-e2e-")
        self.workdir = prepare_workdir(os.path.join(self.root, "work"), assets)
        self.files = os.path.join(self.root, "harness")
        os.mkdir(self.files)
        self.private = {variable: os.path.join(self.root, folder) for variable, folder in PRIVATE_FOLDERS.items()}
        for folder in self.private.values():
            os.makedirs(folder, mode=0o700)
        self.before = None
        self.screen = screen
        self.extra_env = env or {}
        self.tools = os.path.dirname(os.path.abspath(program))
        self.server = None
        self.process = None
        self.window = None
        self.shots = 0

    def __enter__(self):
        self.start_server()
        self.start_program()
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None:
            print("program output in %s:\n%s\n%s" % (self.files, self.output(), self.log()))
        for process in (self.process, self.server):
            if process and process.poll() is None:
                process.kill()
                process.wait()
        if kind is None:
            self.check_writes()
            shutil.rmtree(self.root)  # kept after a failure, to look at
        return False

    def file(self, name):
        """A path for one of the harness's own files, outside the program's folders."""
        return os.path.join(self.files, name)

    def check_writes(self):
        """Fails when the program wrote outside its writable folders."""
        written = changes(self.before, snapshot(self.workdir, self.writable))
        check(not written, "the program changed its working folder or the assets (kept in %s): %s"
              % (self.root, ", ".join(written)))
        for variable, folder in sorted(self.private.items()):
            left = files_under(folder)
            check(not left, "the program wrote into its %s (kept in %s): %s" % (variable, folder, ", ".join(left)))

    # The display and the program.

    def start_server(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        check(number, "Xvfb did not start")
        # The tools' environment; the program's adds its own folders.
        self.env = dict(os.environ, DISPLAY=":" + number)

    def start_program(self):
        self.stdout_path = self.file("stdout.txt")
        self.stderr_path = self.file("stderr.txt")
        # The driver's shader cache is not the program's writing. Without a
        # sound configuration (ALSOFT_CONF) the program runs silent: a sound
        # server's client would leave its files in the runtime folder.
        env = dict(self.env, LIBGL_ALWAYS_SOFTWARE="1", MESA_SHADER_CACHE_DISABLE="true", **self.private)
        if "ALSOFT_CONF" not in self.extra_env:
            env["ALSOFT_DRIVERS"] = "null"
        env.update(self.extra_env)
        self.before = snapshot(self.workdir, self.writable)
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen([self.program] + self.args, cwd=self.workdir, env=env,
                                            stdout=out, stderr=err)

    def output(self):
        with open(self.stdout_path, errors="replace") as f:
            return f.read()

    def log(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def run(self, *command, timeout=20):
        return subprocess.run(list(command), env=self.env, check=True, timeout=timeout,
                              stdout=subprocess.PIPE, text=True).stdout

    def xdotool(self, *args, timeout=20):
        return self.run("xdotool", *[str(a) for a in args], timeout=timeout)

    def wait_window(self, title, timeout=30):
        """Waits until a window of that exact title is mapped, then gives it the keyboard."""
        found = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^%s$" % title,
                             timeout=timeout).split()
        check(found, "no window titled %r" % title)
        self.window = found[0]
        self.xdotool("windowfocus", "--sync", self.window)
        return self.window

    def wait_game_window(self, width, height, timeout=30):
        """Waits for the program's window, checks that it has the world's size,
        keeps its place on the screen (origin), and waits for its first frame."""
        window = self.wait_window("TAV: The Engine", timeout)
        geometry = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in geometry.split())
        check((values["WIDTH"], values["HEIGHT"]) == (str(width), str(height)),
              "the window is not %d x %d:\n%s" % (width, height, geometry))
        self.origin = int(values["X"]), int(values["Y"])
        self.wait_first_frame(timeout)
        return window

    def window_shot(self, path):
        """The window's own picture, without the rest of the screen."""
        self.run("import", "-window", self.window, path)
        return Screenshot(path)

    def wait_first_frame(self, timeout=30):
        """Waits until the window shows a drawn frame: a window not yet drawn is black."""
        end = time.monotonic() + timeout
        while True:
            shot = self.window_shot(self.file("frame.png"))
            if any(shot.colour_at(x, y) != (0, 0, 0) for y in range(0, shot.height, 8) for x in range(0, shot.width, 8)):
                return shot
            check(time.monotonic() < end, "the window never showed a frame")
            time.sleep(0.05)

    def wait_output(self, text, timeout=10):
        """Waits until the program's standard output holds the text."""
        end = time.monotonic() + timeout
        while text not in self.output():
            check(time.monotonic() < end, "the program never wrote %r" % text)
            time.sleep(0.05)

    # Input.

    def key(self, name):
        self.xdotool("key", name)

    def key_down(self, name):
        self.xdotool("keydown", name)

    def key_up(self, name):
        self.xdotool("keyup", name)

    def move(self, x, y):
        """Moves the pointer to a point of the window."""
        self.xdotool("mousemove", "--window", self.window, x, y)

    def mouse_down(self, button=1):
        self.xdotool("mousedown", button)

    def mouse_up(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y, button=1, hold=0.2):
        """A click held across at least one frame, so the program sees the button
        down: a loaded machine's frames may take a tenth of a second and more."""
        self.move(x, y)
        self.mouse_down(button)
        time.sleep(hold)
        self.mouse_up(button)

    # Pictures.

    def screenshot(self, name=None):
        """The whole screen; also kept in $TAV_E2E_SHOTS, when set, as TEST-NAME."""
        self.shots += 1
        name = name or "shot%d.png" % self.shots
        path = self.file(name)
        self.run("import", "-window", "root", path)
        keep = os.environ.get("TAV_E2E_SHOTS")
        if keep:
            os.makedirs(keep, exist_ok=True)
            test = os.path.splitext(os.path.basename(sys.argv[0]))[0]
            shutil.copy(path, os.path.join(keep, "%s-%s" % (test, name)))
        return Screenshot(path)

    def wait_screen(self, shows, what, timeout=10, name=None):
        """Takes screenshots until shows(shot) holds and returns that one; fails
        after the time-out, naming what the screen never showed."""
        end = time.monotonic() + timeout
        while True:
            shot = self.screenshot(name or "wait.png")
            if shows(shot):
                return shot
            check(time.monotonic() < end, "the screen never showed %s (last seen in %s)" % (what, shot.path))
            time.sleep(0.05)

    def wait_colour(self, box, colour, tolerance=2, timeout=10, name=None):
        """Waits until every sampled point of the box (left, top, right, bottom;
        right and bottom excluded) has the colour within the tolerance."""
        left, top, right, bottom = box
        return self.wait_screen(lambda shot: shot.box_is(left, top, right, bottom, colour, tolerance),
                                "%s in the box %s" % (colour, box), timeout, name)

    def gallery(self, world, away=None):
        """Keeps the window's picture, when $TAV_GALLERY names a folder, as its
        world-N.png; away: a point of the window to move the pointer to first."""
        folder = os.environ.get("TAV_GALLERY")
        if folder:
            if away:
                self.move(*away)
                time.sleep(0.3)
            os.makedirs(folder, exist_ok=True)
            self.window_shot(os.path.join(folder, "world-%s.png" % world))

    # The end.

    def close_window(self):
        """Closes the window as a window manager does; the program runs its own shut-down."""
        subprocess.run([os.path.join(self.tools, "tav_wmclose"), self.window], env=self.env,
                       check=True, timeout=20)

    def wait_exit(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %d s" % timeout)


def main(test):
    """Runs test(build_dir) as a ctest: 0 passed, 1 failed, SKIP without the tools."""
    import sys
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            sys.exit(SKIP)
    try:
        test(sys.argv[1])
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
    print("passed")
