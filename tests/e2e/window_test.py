"""The engine's window: it paces at 60 Hz, hands keys and clicks to the input
manager as edges, and ends through its close handler when the window is
closed."""

import os
import re
import time

import tavdrive
from tavdrive import check

GREY, GREEN, BLUE = (128, 128, 128), (0, 255, 0), (0, 0, 255)
WIDTH, HEIGHT = 320, 240


def edges(output):
    """(frame, what) of every reported edge, in order."""
    return [(int(m.group(1)), m.group(2)) for m in re.finditer(r"^frame (\d+) (.*)$", output, re.M)]


def frames_of(output, what):
    return [frame for frame, text in edges(output) if text.startswith(what)]


def window_shows(session, colour):
    shot = session.screenshot()
    return shot.box_is(0, 0, WIDTH, HEIGHT, colour) and shot.is_colour(WIDTH + 10, 10, (0, 0, 0))


def test(build):
    with tavdrive.Session(os.path.join(build, "e2e_window")) as session:
        session.wait_window("TAV: The Engine")
        check(window_shows(session, GREY), "the window is not grey at first")

        # A key held past the server's auto-repeat delay is one press and one release.
        session.key_down("a")
        time.sleep(1.0)
        check(window_shows(session, GREEN), "the window is not green while A is held")
        session.key_up("a")
        session.wait_output("key 65 released")
        pressed, released = frames_of(session.output(), "key 65 pressed"), frames_of(session.output(), "key 65 released")
        check(len(pressed) == 1 and len(released) == 1, "held A gave presses %s and releases %s" % (pressed, released))
        check(pressed[0] < released[0], "A was released before it was pressed")

        # A click: the press at the pointer, the release in a later frame.
        session.click(60, 70)
        session.wait_output("button 0 released")
        pressed = [e for e in edges(session.output()) if e[1].startswith("button 0 pressed")]
        released = frames_of(session.output(), "button 0 released")
        check(len(pressed) == 1 and pressed[0][1] == "button 0 pressed at 60 70",
              "the click was reported as %s" % pressed)
        check(len(released) == 1 and pressed[0][0] < released[0], "the click's release came in frame %s" % released)

        session.move(100, 100)
        session.mouse_down()
        time.sleep(0.2)
        check(window_shows(session, BLUE), "the window is not blue while the button is held")
        session.mouse_up()
        time.sleep(0.2)
        check(window_shows(session, GREY), "the window is not grey again after the button")

        session.close_window()
        status = session.wait_exit()
        check(status == 0, "the program ended with status %s" % status)
        closed = re.search(r"^closed after (\d+) frames in ([\d.]+) s$", session.output(), re.M)
        check(closed, "the close handler did not run")
        frames, seconds = int(closed.group(1)), float(closed.group(2))
        check(seconds > 2.0, "only %.2f s of frames" % seconds)
        interval = seconds / (frames - 1)
        # 60 Hz is 16.7 ms; a loaded machine may stretch frames, never shorten them much.
        check(0.014 < interval < 0.040, "frames came every %.1f ms" % (interval * 1000))
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        print("%d frames, one every %.2f ms" % (frames, interval * 1000))


if __name__ == "__main__":
    tavdrive.main(test)
