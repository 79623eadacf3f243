"""World 12, the clock, on the generated assets: the menu's START button opens
the clock at 00:00:00 with the start cue heard; the buttons under the pairs
move the seconds and the minutes on, which the LED digits show; the close
button ends the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

START = (160, 434)
ADD_MINUTE, ADD_SECOND = (160, 300), (260, 300)
AWAY = (300, 470)
# The digit windows' left edges and their top; a segment's middle point.
DIGIT_LEFT = {"minute units": 162, "second tens": 218, "second units": 262}
DIGIT_TOP = 150
SEGMENT = {"a": (20, 8), "b": (31, 20), "g": (20, 32)}


def lit(shot, digit, segment):
    dx, dy = SEGMENT[segment]
    r, g, b = shot.colour_at(DIGIT_LEFT[digit] + dx, DIGIT_TOP + dy)
    return g > 180 and r < 140


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "12"], assets=os.path.join(build, "assets"))
    conf_for(session)
    with session:
        window = session.wait_game_window(320, 480)
        session.move(*AWAY)
        time.sleep(1.0)
        menu = session.screenshot("menu.png")
        r, g, b = menu.colour_at(110, 420)
        check(g > 120 and r < 100, "the START button is not shown: %s" % ((r, g, b),))

        session.click(*START)
        session.move(*AWAY)
        session.wait_screen(lambda s: all(lit(s, d, "a") and not lit(s, d, "g") for d in DIGIT_LEFT),
                            "00:00:00", name="midnight.png")

        for _ in range(3):
            session.click(*ADD_SECOND)
            time.sleep(0.15)
        session.click(*ADD_MINUTE)
        session.move(*AWAY)
        later = session.wait_screen(lambda s: lit(s, "minute units", "b") and not lit(s, "minute units", "a"),
                                    "one minute", name="later.png")
        check(lit(later, "second units", "g") and lit(later, "second units", "b"), "the seconds do not show 3")
        check(not lit(later, "second tens", "g"), "the tens of the seconds are not 0")
        check(lit(later, "minute units", "b") and not lit(later, "minute units", "a"), "the minutes do not show 1")
        session.gallery(12)

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        spans = sounds(samples_of(session.file("out.wav")))
        check(len(spans) >= 1, "no cue was heard")


tavdrive.main(test)
