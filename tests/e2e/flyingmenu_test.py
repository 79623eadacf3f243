"""A flying menu in the engine's window: its items fly in, are shown in the
centred column once they have arrived, and a click on one reaches the menu's
onItemChosen."""

import os
import time

import tavdrive
from tavdrive import check

GREY, GREEN = (128, 128, 128), (0, 255, 0)
# The items' boxes once arrived: x 200..440, rows of 48 pixels from y 85.
ROWS = (85, 142, 200)


def test(build):
    with tavdrive.Session(os.path.join(build, "e2e_flyingmenu")) as session:
        session.wait_window("TAV: The Engine")
        session.wait_output("menu shown")
        top = ROWS[0]
        shot = session.wait_colour((204, top + 4, 436, top + 44), GREEN)
        for top in ROWS:
            check(shot.box_is(204, top + 4, 436, top + 44, GREEN), "the item at row %d is not shown" % top)
        check(shot.box_is(20, 20, 180, 80, GREY), "the screen beside the menu is not the background")
        check(shot.is_colour(320, 300, GREY), "a fourth item is shown")

        # A click beside the items chooses nothing. The next click waits a few
        # frames, so that this release and that press are seen apart.
        session.click(100, 160)
        time.sleep(0.2)
        session.click(320, 142 + 24)
        session.wait_output("chosen 1")
        check(session.output().count("chosen") == 1, "chosen items: %r" % session.output())

        session.close_window()
        check(session.wait_exit() == 0, "the program did not end cleanly:\n" + session.log())


if __name__ == "__main__":
    tavdrive.main(test)
