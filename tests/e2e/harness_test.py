"""The e2e helper itself: working folders from an asset tree, and pixels read
from a picture at the points asked for."""

import os
import shutil
import subprocess
import tempfile

import tavdrive
from tavdrive import check


def check_workdir():
    assets = tempfile.mkdtemp(prefix="tav-assets-")
    for folder in ("tav", "card"):
        os.mkdir(os.path.join(assets, folder))
        with open(os.path.join(assets, folder, "file"), "w") as f:
            f.write(folder)
    workdir = tavdrive.prepare_workdir(assets)
    check(os.path.islink(os.path.join(workdir, "tav")), "a read-only folder is not linked")
    card = os.path.join(workdir, "card")
    check(os.path.isdir(card) and not os.path.islink(card), "the memory card is not a copy")
    with open(os.path.join(card, "file"), "w") as f:
        f.write("changed")
    with open(os.path.join(assets, "card", "file")) as f:
        check(f.read() == "card", "writing the copy changed the assets")
    empty = tavdrive.prepare_workdir()
    check(os.listdir(empty) == [], "a folder without assets is not empty")
    for folder in (assets, workdir, empty):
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
    shutil.rmtree(folder)


def test(build):
    check_workdir()
    check_pixels()


if __name__ == "__main__":
    tavdrive.main(test)
