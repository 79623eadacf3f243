"""World 10, the toy world, on the generated assets: forty white lines over
the dusk picture, dented where the two letters E are painted; a click on an
empty cell dents the lines that cross it, and a drag paints a row of cells;
the start cue is heard; the close button ends the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

AWAY = (470, 5)


def white(shot, x, y):
    return all(c > 200 for c in shot.colour_at(x, y))


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "10"], assets=os.path.join(build, "assets"))
    conf_for(session)
    with session:
        window = session.wait_game_window(480, 320)
        session.move(*AWAY)
        time.sleep(1.0)
        first = session.screenshot("letters.png")
        # A plain line at y 152 over the picture; the first E's top row lowers
        # the line at y 32 by 5 pixels between x 48 and 112.
        check(white(first, 256, 152) and not white(first, 256, 148), "no line at y 152")
        check(white(first, 64, 37) and not white(first, 64, 32), "the first E is not dented into the lines")
        dusk = first.colour_at(256, 148)
        check(dusk[2] > dusk[1], "the dusk picture is not under the lines: %s" % (dusk,))

        # The cell at column 12, row 7 dents the line at y 152 over x 240-272.
        session.click(250, 150)
        session.move(*AWAY)
        dented = session.wait_screen(lambda s: white(s, 256, 157), "the clicked cell's dent", name="dented.png")
        check(white(dented, 256, 157) and not white(dented, 256, 152), "the clicked cell did not dent its line")

        # A drag along row 11 paints its cells on: the line at y 232 dips.
        session.move(305, 225)
        session.mouse_down(1)
        for x in range(305, 420, 10):
            session.move(x, 225)
            time.sleep(0.03)
        session.mouse_up(1)
        session.move(*AWAY)

        def dips(shot):
            return sum(1 for x in range(330, 410, 8) if white(shot, x, 237) and not white(shot, x, 232))

        session.wait_screen(lambda s: dips(s) >= 8, "the dragged row's dents", name="painted.png")
        session.gallery(10)

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        check(len(sounds(samples_of(session.file("out.wav")))) >= 1, "no cue was heard")


tavdrive.main(test)
