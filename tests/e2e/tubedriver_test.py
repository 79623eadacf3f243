"""World 2, the tube driver, on the generated assets: START leads to the depot,
whose television plays a show; DRIVE shows the platform under the cab; CLOSE
and GO set the train moving, so the track scrolls past, with the doors' and
the announcements' chimes in the WAV; the interview shows a question and the
health; the close button ends the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

AWAY = (470, 310)
START, DRIVE, INTERVIEW, SHOW2 = (240, 290), (350, 106), (350, 166), (100, 226)
GO, CLOSE, SPEAK = (60, 282), (330, 282), (420, 282)


def track(shot):
    return [shot.colour_at(x, y) for x in range(30, 450, 12) for y in (120, 200)]


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "2"], assets=os.path.join(build, "assets"))
    conf_for(session)
    with session:
        window = session.wait_game_window(480, 320)
        session.move(*AWAY)
        session.wait_colour((184, 284, 190, 292), (216, 38, 46), tolerance=40, name="menu.png")
        session.click(*START)
        session.move(*AWAY)
        hub = session.wait_screen(lambda s: s.colour_at(60, 90)[2] > 200, "the depot's television", name="hub.png")
        session.click(*SHOW2)
        session.move(*AWAY)
        rain = session.wait_screen(lambda s: s.colour_at(60, 90) != hub.colour_at(60, 90), "the second show",
                                   name="show.png")
        check(rain.colour_at(60, 90)[2] < 150, "the rain show is not on the television: %s" % (rain.colour_at(60, 90),))

        session.click(*DRIVE)
        session.move(*AWAY)
        platform = session.wait_screen(lambda s: all(c > 200 for c in s.colour_at(60, 60)), "the platform's tiles",
                                       name="platform.png")
        # The doors must be shut before the train will go.
        session.click(*CLOSE)
        time.sleep(0.5)
        session.click(*GO)
        session.move(*AWAY)
        session.wait_screen(lambda s: sum(1 for a, b in zip(track(platform), track(s)) if a != b) > 10,
                            "the track scrolling past", timeout=10, name="moving.png")
        session.gallery(2)
        session.click(*SPEAK)
        time.sleep(0.6)

        session.click(10, 10, button=3)
        session.move(*AWAY)
        asking = session.wait_screen(lambda s: s.colour_at(380, 160)[0] > 200, "the reporter", name="interview.png")
        check(asking.colour_at(30, 190)[0] < 150, "the answers are open while the question plays")
        # Once the question is heard, the answers light up.
        session.wait_screen(lambda s: s.colour_at(30, 190)[0] > 150, "the answer buttons enabled", name="answer.png")

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        check(len(sounds(samples_of(session.file("out.wav")))) >= 2, "the chimes were not heard")


tavdrive.main(test)
