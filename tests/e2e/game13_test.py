"""The program with world 13, which selects no world: the set-up runs in its
order and mounts its folders, the portrait window runs at 60 Hz with the GUI
only, and the close button ends the run through the shut-down with status 0."""

import os
import re
import time

import tavdrive
from tavdrive import check

SET_UP = [
    "Platform set-up: default allocator, hardware platform, text tables, debug output",
    "Platform set-up: high-resolution timer",
    "Platform set-up: thread manager",
    "Platform set-up: network manager",
    "Platform set-up: XML parser",
    "Platform set-up: file system",
    "World 13 selected",
    "Game set-up: audio engine",
    "Game set-up: frame-rate averagers",
    "Game set-up: mounts",
    "Graphics set-up: texture manager",
    "Graphics set-up: image parsers",
    "Graphics set-up: graphics engine",
    "Graphics set-up: display surface",
    "Graphics set-up: GUI pointer",
    "Game set-up: input manager",
    "Game set-up: fonts",
    "Game set-up: GUI",
    "Game set-up: scenarios",
    "Game set-up: no save in slot 0, the options are the defaults",
    "Game set-up: main game mode",
    "Game set-up: main loop",
    "No world is built for number 13",
]
SHUT_DOWN = ["management engine", "audio engine", "file system", "font manager", "draw-surface manager",
             "graphics engine", "texture manager", "image loader", "GUI", "input manager", "scenario manager",
             "texture-animation manager", "game engine", "happening", "configuration", "network manager",
             "XML parser", "text tables"]


def messages(log):
    """The text of every log line, after its file, line and level."""
    return [m.group(1) for m in re.finditer(r"^\S+\(\d+\): \w+ : (.*)$", log, re.M)]


def in_order(lines, wanted):
    """True when the wanted texts appear among the lines in that order."""
    position = 0
    for text in wanted:
        try:
            position = lines.index(text, position) + 1
        except ValueError:
            return False
    return True


def test(build):
    program = os.path.join(build, "tav")
    assets = os.path.join(build, "assets")
    with tavdrive.Session(program, ["-game", "13"], assets=assets) as session:
        session.wait_game_window(320, 480)
        time.sleep(2.5)
        session.close_window()
        status = session.wait_exit()
        check(status == 0, "the program ended with status %s" % status)

        lines = messages(session.log())
        check(in_order(lines, SET_UP), "the set-up ran out of order:\n" + "\n".join(lines))
        check(in_order(lines, ["Shut-down: " + step for step in SHUT_DOWN]),
              "the shut-down ran out of order:\n" + "\n".join(lines))
        # The mount tree: the four world mount points and the engine's folders.
        for folder in ("audio", "game", "gui", "layout", "card", "store", "tav"):
            check("+   + " + folder in lines, "the mount tree lacks %s" % folder)
        check("|------> gamestart.dat" in lines, "the mount tree does not list the world's sounds")

        ran = re.search(r"^Ran (\d+) frames in ([\d.]+) s$", "\n".join(lines), re.M)
        check(ran, "the shut-down did not report the frames")
        frames, seconds = int(ran.group(1)), float(ran.group(2))
        check(seconds > 2.0, "only %.2f s of frames" % seconds)
        interval = seconds / (frames - 1)
        # 60 Hz is 16.7 ms a frame; a loaded machine stretches frames, never shortens them much.
        check(0.014 < interval < 0.040, "frames came every %.1f ms" % (interval * 1000))
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        print("%d frames, one every %.2f ms" % (frames, interval * 1000))


if __name__ == "__main__":
    tavdrive.main(test)
