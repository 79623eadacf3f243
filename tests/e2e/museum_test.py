"""World 8, the museum guide, on the generated assets: the home page shows
the museum's front and its buttons; the floor plan's markers pulse; a
marker shows its room's preview and a "Visit room" button, which slides to
the paintings room with its picture, brief and thumbnail strip; a thumbnail
chooses another exhibit; the first navigator button slides back home; the
quit page's "Yes, goodbye" ends the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check

AWAY = (316, 476)
PLAN_BUTTON, LEAVE_BUTTON = (160, 286), (160, 448)
HOME_NAVIGATOR = (48, 68)
# The paintings marker's centre on the screen (map area at 10, 100).
PAINTINGS_MARKER = (86, 164)
GO_BUTTON = (215, 400)
VASE_THUMBNAIL = (120, 336)
QUIT_YES = (160, 342)


def settle(session, seconds=0.8):
    session.move(*AWAY)
    time.sleep(seconds)


def gold(colour):
    r, g, b = colour
    return r > 180 and g > 140 and b < 140


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "8"], assets=os.path.join(build, "assets"))
    with session:
        window = session.wait_window("TAV: The Engine")
        geometry = session.xdotool("getwindowgeometry", window)
        check("320x480" in geometry, "the window is not 320 x 480:\n" + geometry)
        settle(session, 1.0)
        home = session.screenshot("home.png")
        check(gold(home.colour_at(160, 39)), "the title's gold rule is not shown: %s" % (home.colour_at(160, 39),))
        r, g, b = home.colour_at(76, 200)
        check(r > 200 and g > 200 and b > 180, "the museum's front is not shown: %s" % ((r, g, b),))

        session.click(*PLAN_BUTTON, hold=0.1)
        settle(session)
        plan = session.screenshot("plan.png")
        r, g, b = plan.colour_at(40, 130)
        check(r > 150 and g < 110, "the floor plan's red paintings room is not shown: %s" % ((r, g, b),))
        # The pulse: the marker's ring swells and fades, so its pixels change.
        def ring(shot):
            return tuple(shot.colour_at(PAINTINGS_MARKER[0] + dx, PAINTINGS_MARKER[1]) for dx in range(9, 18, 2))
        rings = [ring(plan)]
        for n in range(4):
            time.sleep(0.17)
            rings.append(ring(session.screenshot("pulse%d.png" % n)))
        check(len(set(rings)) > 1, "the marker does not pulse: %s" % rings)
        check(gold(plan.colour_at(*PAINTINGS_MARKER)), "no marker on the paintings room")

        session.click(*PAINTINGS_MARKER, hold=0.1)
        settle(session, 0.5)
        preview = session.screenshot("preview.png")
        r, g, b = preview.colour_at(40, 362)
        check(b > 180 and r < 190, "the room's preview (the landscape's sky) is not shown: %s" % ((r, g, b),))
        session.click(*GO_BUTTON, hold=0.1)
        settle(session)
        room = session.screenshot("paintings.png")
        # The landscape: its gilt frame and its sky.
        check(gold(room.colour_at(58, 175)), "the landscape's gilt frame is not shown: %s" % (room.colour_at(58, 175),))
        r, g, b = room.colour_at(120, 130)
        check(b > 180 and r < 190, "the landscape's sky is not shown: %s" % ((r, g, b),))

        session.click(*VASE_THUMBNAIL, hold=0.1)
        settle(session, 0.5)
        vase = session.screenshot("vase.png")
        r, g, b = vase.colour_at(160, 180)
        check(r > 150 and 60 < g < 140 and b < 90, "the vase is not shown after its thumbnail: %s" % ((r, g, b),))

        session.click(*HOME_NAVIGATOR, hold=0.1)
        settle(session)
        back = session.screenshot("back.png")
        r, g, b = back.colour_at(76, 200)
        check(r > 200 and g > 200 and b > 180, "the first navigator button did not return home: %s" % ((r, g, b),))

        session.click(*LEAVE_BUTTON, hold=0.1)
        settle(session)
        session.screenshot("quit.png")
        session.click(*QUIT_YES, hold=0.1)
        check(session.wait_exit() == 0, "the quit page's Yes did not end the run with status 0")


if __name__ == "__main__":
    tavdrive.main(test)
