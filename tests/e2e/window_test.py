"""The engine's window: it paces its turns at 60 Hz, hands keys and clicks to
the input manager as edges, shows them, and ends through the program's close
handler when the window is closed as a window manager closes it."""

import os
import re
import time

import tavdrive
from tavdrive import check

GREY, GREEN, BLUE, BLACK = (128, 128, 128), (0, 255, 0), (0, 0, 255), (0, 0, 0)
WIDTH, HEIGHT = 320, 240


def edges(output, what):
    """(turn, text) of every reported edge whose text starts with what."""
    found = re.finditer(r"^turn (\d+) (.*)$", output, re.M)
    return [(int(m.group(1)), m.group(2)) for m in found if m.group(2).startswith(what)]


def turns(output, what):
    return [turn for turn, _ in edges(output, what)]


def shows(shot, colour):
    """The window, at the top left of the screen, is that colour; beside it the screen is black."""
    return shot.box_is(0, 0, WIDTH, HEIGHT, colour) and shot.is_colour(WIDTH + 10, 10, BLACK)


def window_shows(session, colour):
    return shows(session.screenshot(), colour)


def wait_window_shows(session, colour, what):
    session.wait_screen(lambda shot: shows(shot, colour), what)


def hold_key(session, name, code, seconds=1.0, while_held=None):
    """Held past the server's auto-repeat delay, a key is one press and one release."""
    session.key_down(name)
    time.sleep(seconds)
    if while_held:
        while_held()
    session.key_up(name)
    session.wait_output("key %d released" % code)
    pressed = turns(session.output(), "key %d pressed" % code)
    released = turns(session.output(), "key %d released" % code)
    check(len(pressed) == 1 and len(released) == 1, "held %s gave presses %s, releases %s" % (name, pressed, released))
    check(pressed[0] < released[0], "%s was released before it was pressed" % name)


def check_held_keys(session):
    def green():
        check(window_shows(session, GREEN), "the window is not green while A is held")

    hold_key(session, "a", 65, while_held=green)
    # A special key, which shares the code of F11.
    hold_key(session, "Left", 160)


def check_click(session):
    # The press at the pointer, the release in a later turn.
    session.click(60, 70)
    session.wait_output("button 0 released")
    pressed, released = edges(session.output(), "button 0 pressed"), turns(session.output(), "button 0 released")
    check(len(pressed) == 1 and pressed[0][1] == "button 0 pressed at 60 70", "the click came as %s" % pressed)
    check(len(released) == 1 and pressed[0][0] < released[0], "the click's release came in turn %s" % released)

    session.move(100, 100)
    session.mouse_down()
    wait_window_shows(session, BLUE, "the window blue while the button is held")
    session.mouse_up()
    wait_window_shows(session, GREY, "the window grey again after the button")


def check_close(session):
    session.close_window()
    status = session.wait_exit()
    check(status == 0, "the program ended with status %s" % status)
    check("halted" not in session.log(), "the program halted:\n" + session.log())
    closed = re.search(r"^closed after (\d+) turns in ([\d.]+) s$", session.output(), re.M)
    check(closed, "the close handler did not run")
    count, seconds = int(closed.group(1)), float(closed.group(2))
    check(seconds > 2.0, "only %.2f s of turns" % seconds)
    interval = seconds / (count - 1)
    # 60 Hz is 16.7 ms a turn; a loaded machine may stretch turns, but the
    # pacing never lets them run much faster.
    check(0.014 < interval < 0.040, "turns came every %.1f ms" % (interval * 1000))
    print("%d turns, one every %.2f ms" % (count, interval * 1000))


def test(build):
    with tavdrive.Session(os.path.join(build, "e2e_window")) as session:
        session.wait_window("TAV: The Engine")
        wait_window_shows(session, GREY, "the window grey at first")
        check_held_keys(session)
        check_click(session)
        check_close(session)


if __name__ == "__main__":
    tavdrive.main(test)
