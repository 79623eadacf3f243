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


def shown(session, name, point, looks, what):
    """Waits, the pointer out of the way, until the point's colour looks right."""
    session.move(*AWAY)
    return session.wait_screen(lambda shot: looks(shot.colour_at(*point)), what, timeout=15, name=name)


def white(colour):
    r, g, b = colour
    return r > 200 and g > 200 and b > 180


def sky(colour):
    r, g, b = colour
    return b > 180 and r < 190


def gold(colour):
    r, g, b = colour
    return r > 180 and g > 140 and b < 140


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "8"], assets=os.path.join(build, "assets"))
    with session:
        window = session.wait_game_window(320, 480)
        home = shown(session, "home.png", (76, 200), white, "the museum's front")
        check(gold(home.colour_at(160, 39)), "the title's gold rule is not shown: %s" % (home.colour_at(160, 39),))

        session.click(*PLAN_BUTTON)
        plan = shown(session, "plan.png", (40, 130), lambda c: c[0] > 150 and c[1] < 110,
                     "the floor plan's red paintings room")
        # The pulse: the marker's ring swells and fades, so its pixels change.
        def ring(shot):
            return tuple(shot.colour_at(PAINTINGS_MARKER[0] + dx, PAINTINGS_MARKER[1]) for dx in range(9, 18, 2))
        rings = [ring(plan)]
        for n in range(4):
            time.sleep(0.17)
            rings.append(ring(session.screenshot("pulse%d.png" % n)))
        check(len(set(rings)) > 1, "the marker does not pulse: %s" % rings)
        session.wait_screen(lambda shot: gold(shot.colour_at(*PAINTINGS_MARKER)), "a marker on the paintings room")

        session.click(*PAINTINGS_MARKER)
        shown(session, "preview.png", (40, 362), sky, "the room's preview (the landscape's sky)")
        session.click(*GO_BUTTON)
        # The landscape: its gilt frame and its sky.
        session.move(*AWAY)
        session.wait_screen(lambda shot: sky(shot.colour_at(120, 130)) and gold(shot.colour_at(58, 175)),
                            "the landscape's sky in its gilt frame", timeout=15, name="paintings.png")
        session.gallery(8)

        session.click(*VASE_THUMBNAIL)
        shown(session, "vase.png", (160, 180), lambda c: c[0] > 150 and 60 < c[1] < 140 and c[2] < 90,
              "the vase after its thumbnail")

        session.click(*HOME_NAVIGATOR)
        shown(session, "back.png", (76, 200), white, "home again after the first navigator button")

        session.click(*LEAVE_BUTTON)
        settle(session)
        session.screenshot("quit.png")
        session.click(*QUIT_YES)
        check(session.wait_exit() == 0, "the quit page's Yes did not end the run with status 0")


if __name__ == "__main__":
    tavdrive.main(test)
