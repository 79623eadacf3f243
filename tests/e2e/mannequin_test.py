"""World 9, the mannequin, on the generated assets: the dress form stands
bare; a click on Shirt and then on the blue disc dresses it in a blue shirt,
Trousers and yellow adds yellow trousers; the start cue is heard, and the
close button ends the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

AWAY = (470, 310)
SHIRT, TROUSERS = (252, 105), (252, 173)
BLUE, YELLOW = (350, 272), (394, 272)
CHEST, LEG = (96, 120), (81, 240)


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "9"], assets=os.path.join(build, "assets"))
    conf_for(session)
    with session:
        window = session.wait_game_window(480, 320)
        session.move(*AWAY)
        time.sleep(1.0)
        bare = session.screenshot("bare.png")
        form = bare.colour_at(*CHEST)
        check(form[0] > 200 and form[2] < 190, "the dress form is not shown: %s" % (form,))

        for point in (SHIRT, BLUE, TROUSERS, YELLOW):
            session.click(*point)
            time.sleep(0.15)
        session.move(*AWAY)
        dressed = session.wait_screen(lambda s: s.colour_at(*LEG)[2] < 60, "the yellow trousers", name="dressed.png")
        r, g, b = dressed.colour_at(*CHEST)
        check(b > 200 and r < 60 and g < 60, "the shirt is not blue: %s" % ((r, g, b),))
        r, g, b = dressed.colour_at(*LEG)
        check(r > 200 and g > 200 and b < 60, "the trousers are not yellow: %s" % ((r, g, b),))
        session.gallery(9)

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        check(len(sounds(samples_of(session.file("out.wav")))) >= 1, "no cue was heard")


tavdrive.main(test)
