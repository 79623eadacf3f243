"""The e2e helper itself: working folders from an asset tree, pixels read
from a picture at the points asked for, waits for what the screen shows, and
the check that a program wrote nothing outside its writable folders."""

import os
import shutil
import subprocess
import tempfile

import tavdrive
from tavdrive import check


def fake_assets():
    """An asset tree of a read-only folder "tav" and the writable "card", a file in each."""
    assets = tempfile.mkdtemp(prefix="tav-assets-")
    for folder in ("tav", "card"):
        os.mkdir(os.path.join(assets, folder))
        with open(os.path.join(assets, folder, "file"), "w") as f:
            f.write(folder)
    return assets


def check_workdir():
    assets = fake_assets()
    parent = tempfile.mkdtemp(prefix="tav-work-")
    workdir = tavdrive.prepare_workdir(os.path.join(parent, "work"), assets)
    check(os.path.islink(os.path.join(workdir, "tav")), "a read-only folder is not linked")
    card = os.path.join(workdir, "card")
    check(os.path.isdir(card) and not os.path.islink(card), "the memory card is not a copy")
    with open(os.path.join(card, "file"), "w") as f:
        f.write("changed")
    with open(os.path.join(assets, "card", "file")) as f:
        check(f.read() == "card", "writing the copy changed the assets")
    empty = tavdrive.prepare_workdir(os.path.join(parent, "empty"))
    check(os.listdir(empty) == [], "a folder without assets is not empty")
    for folder in (assets, parent):
        shutil.rmtree(folder)


def check_pixels():
    folder = tempfile.mkdtemp(prefix="tav-picture-")
    path = os.path.join(folder, "picture.png")
    # Red on the left half, blue on the right, one white point.
    subprocess.run(["convert", "-size", "8x4", "xc:red", "-fill", "blue", "-draw", "rectangle 4,0 7,3",
                    "-fill", "white", "-draw", "point 6,2", path], check=True)
    shot = tavdrive.Screenshot(path)
    check((shot.width, shot.height) == (8, 4), "the size read is %dx%d" % (shot.width, shot.height))
    check(shot.colour_at(0, 0) == (255, 0, 0), "the top left is %s" % (shot.colour_at(0, 0),))
    check(shot.colour_at(6, 2) == (255, 255, 255), "the white point is %s" % (shot.colour_at(6, 2),))
    check(shot.is_colour(5, 1, (254, 1, 253), tolerance=2) is False, "blue matched red within 2")
    check(shot.is_colour(5, 1, (1, 1, 254), tolerance=2), "blue did not match within 2")
    check(shot.box_is(0, 0, 4, 4, (255, 0, 0), step=1), "the left half is not red")
    check(not shot.box_is(4, 0, 8, 4, (0, 0, 255), step=1), "the box missed the white point")
    # A first pixel whose bytes read as whitespace (tab, line feed, space) is kept.
    dark = os.path.join(folder, "dark.png")
    subprocess.run(["convert", "-size", "2x1", "xc:rgb(9,10,32)", "-fill", "white", "-draw", "point 1,0", dark],
                   check=True)
    shot = tavdrive.Screenshot(dark)
    check(shot.colour_at(0, 0) == (9, 10, 32), "the dark first pixel is %s" % (shot.colour_at(0, 0),))
    check(shot.colour_at(1, 0) == (255, 255, 255), "the pixel after it is %s" % (shot.colour_at(1, 0),))
    shutil.rmtree(folder)


class PictureSession(tavdrive.Session):
    """A session whose screen shows the given pictures in turn, the last one for good."""

    def __init__(self, pictures):
        super().__init__("unused")
        self.pictures = pictures

    def screenshot(self, name=None):
        self.shots += 1
        return tavdrive.Screenshot(self.pictures[min(self.shots, len(self.pictures)) - 1])


def check_waits():
    folder = tempfile.mkdtemp(prefix="tav-pictures-")
    pictures = []
    for colour in ("red", "red", "blue"):
        pictures.append(os.path.join(folder, "%d.png" % len(pictures)))
        subprocess.run(["convert", "-size", "8x4", "xc:" + colour, pictures[-1]], check=True)
    session = PictureSession(pictures)
    shot = session.wait_colour((0, 0, 8, 4), (0, 0, 255), timeout=5)
    check(shot.path == pictures[2] and session.shots == 3, "the wait ended on shot %d" % session.shots)
    red = PictureSession(pictures[:1])
    try:
        red.wait_colour((0, 0, 8, 4), (0, 0, 255), timeout=0.2)
        check(False, "a screen that never turned blue was waited for without a failure")
    except tavdrive.Failure as failure:
        check("never showed (0, 0, 255)" in str(failure), "the time-out says: %s" % failure)
    for leftover in (folder, session.root, red.root):
        shutil.rmtree(leftover)


# Shell commands run as the program, each with what the check must say of it
# (None: it passes). The program's folders are in its environment.
WRITERS = [
    ("echo saved > card/file; mkdir -p store; echo kept > store/s; cat tav/file", None),
    ("echo leak > \"$HOME/.rc\"", "wrote into its HOME"),
    ("echo leak > \"$TMPDIR/t\"", "wrote into its TMPDIR"),
    ("mkdir -p \"$XDG_CACHE_HOME/app\"", "wrote into its XDG_CACHE_HOME"),
    ("echo corrupt >> tav/file", "tav/file"),
    ("echo new > tav/other", "tav/other"),
    ("rm tav/file", "tav/file"),
    ("echo log > run.log", "run.log"),
]


def check_writes():
    for command, complaint in WRITERS:
        assets = fake_assets()
        session = tavdrive.Session("/bin/sh", ["-c", command], assets=assets)
        try:
            with session:
                check(session.wait_exit() == 0, "%r failed" % command)
            check(complaint is None, "%r passed the check of what it wrote" % command)
        except tavdrive.Failure as failure:
            check(complaint is not None and complaint in str(failure), "%r: %s" % (command, failure))
            shutil.rmtree(session.root, ignore_errors=True)  # kept by the failed check
        with open(os.path.join(assets, "card", "file")) as f:
            check(f.read() == "card", "the program's card was not its own copy")
        shutil.rmtree(assets)


def test(build):
    check_workdir()
    check_pixels()
    check_waits()
    check_writes()


if __name__ == "__main__":
    tavdrive.main(test)
