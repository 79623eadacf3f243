"""World 11, the cube-spin demo, on the generated assets: the face picture
stands flat at the top left, the translucent cube in the middle lets the grey
behind it through; Escape sets it turning, a right drag moves the eye away so
the cube shrinks; the close button ends the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check

GREY = (128, 128, 128)
CUBE_BOX = (120, 200, 200, 280)
# The face picture's blue field and its star's centre, drawn opaque in the
# flat picture; the cube's middle on the screen.
FLAT_BLUE, FLAT_STAR = (40, 110), (155, 110)
CUBE_MIDDLE = (160, 240)


def cube_points(shot):
    left, top, right, bottom = CUBE_BOX
    return {(x, y): shot.colour_at(x, y) for y in range(top, bottom, 2) for x in range(left, right, 2)
            if not shot.is_colour(x, y, GREY, tolerance=6)}


def test(build):
    with tavdrive.Session(os.path.join(build, "tav"), ["-game", "11"], assets=os.path.join(build, "assets")) as session:
        window = session.wait_game_window(320, 480)
        session.move(300, 470)
        time.sleep(1.0)
        still = session.screenshot("still.png")
        flat = still.colour_at(*FLAT_BLUE)
        check(flat[2] > 150 and flat[0] < 60, "the flat face picture is not shown: %s" % (flat,))
        cube = cube_points(still)
        check(len(cube) > 300, "the cube is not shown (%d points)" % len(cube))
        # Before it turns, the cube's front face looks straight at the eye: its
        # middle is the star's orange centre, laid over the grey behind it.
        star, middle = still.colour_at(*FLAT_STAR), still.colour_at(*CUBE_MIDDLE)
        check(star[0] > 230 and star[2] < 60, "the flat picture's star is not shown: %s" % (star,))
        check(middle[0] < star[0] - 6 and middle[2] > star[2] + 6 and middle[0] > 180,
              "the cube's orange does not blend with the grey: %s against %s" % (middle, star))
        time.sleep(0.5)
        check(cube_points(session.screenshot("still2.png")) == cube, "the cube turned before Escape")

        session.key("Escape")

        def changed(shot):
            now = cube_points(shot)
            return sum(1 for p in set(cube) | set(now) if cube.get(p) != now.get(p))

        turned = cube_points(session.wait_screen(lambda s: changed(s) > 100, "the cube turning", name="turning.png"))
        session.gallery(11)

        # A right drag to the right moves the eye back along z: a smaller cube.
        session.move(20, 400)
        session.mouse_down(3)
        for x in range(30, 311, 10):
            session.move(x, 400)
            time.sleep(0.05)
        session.mouse_up(3)
        session.move(300, 470)
        session.wait_screen(lambda s: len(cube_points(s)) < len(turned) * 0.8,
                            "the cube shrunk after %d points" % len(turned), name="far.png")

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())


tavdrive.main(test)
