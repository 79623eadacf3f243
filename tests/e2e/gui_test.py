"""The GUI on the generated assets: a screen of a button, an image button, a
check box, a slider and a static text shows the skin's regions where the
widgets are, the button lights up under the pointer, clicks activate and
a dragged slider knob follows the pointer."""

import os
import struct
import time

import tavdrive
from tavdrive import check

# The engine clears the window to mid grey.
BACKGROUND = (128, 128, 128)


def skin_regions(assets):
    """The region rectangles (x, y, x2, y2) of "tav/interface"."""
    with open(os.path.join(assets, "tav", "interface.dat"), "rb") as f:
        data = f.read()
    count = struct.unpack_from("<H", data, 4)[0]
    return [struct.unpack_from("<4i", data, 6 + 16 * i) for i in range(count)]


class Skin:
    def __init__(self, assets):
        self.regions = skin_regions(assets)
        self.picture = tavdrive.Screenshot(os.path.join(assets, "tav", "interface.dat.png"))

    def colour(self, region, dx=6, dy=6):
        """The picture's colour at (dx, dy) in the region: by default inside its rim."""
        x, y, x2, y2 = self.regions[region]
        return self.picture.colour_at(x + dx, y + dy)

    def centre(self, region):
        x, y, x2, y2 = self.regions[region]
        return (x2 - x) // 2, (y2 - y) // 2

    def mark(self, region, plain):
        """The point (dx, dy) where the region differs most from the plain one
        of the same size (where a tick or a dot is), among points whose
        neighbours share their colour, so that a stretch of a pixel keeps it."""
        x, y, x2, y2 = self.regions[region]

        def even(dx, dy):
            here = self.colour(region, dx, dy)
            return all(max(abs(a - b) for a, b in zip(here, self.colour(region, dx + i, dy + j))) <= 4
                       for i in (-1, 0, 1) for j in (-1, 0, 1))

        def contrast(p):
            return sum(abs(a - b) for a, b in zip(self.colour(region, *p), self.colour(plain, *p)))

        points = [(dx, dy) for dy in range(1, y2 - y - 1) for dx in range(1, x2 - x - 1) if even(dx, dy)]
        return max(points, key=contrast)


def differ(one, other, what):
    check(any(abs(a - b) > 16 for a, b in zip(one, other)), "%s: %s and %s look alike" % (what, one, other))


def shows(shot, x, y, colour, what):
    check(shot.is_colour(x, y, colour, tolerance=8),
          "%s: %s at (%d, %d), expected %s" % (what, shot.colour_at(x, y), x, y, colour))


def check_screen(session, skin):
    session.move(600, 450)
    time.sleep(0.3)
    shot = session.screenshot("screen.png")
    # The button: a strip from (40, 40) of a left cap of 32 pixels, four
    # middles of 16 and a right cap of 32.
    shows(shot, 46, 46, skin.colour(15), "button left cap")
    shows(shot, 106, 46, skin.colour(16), "button middle")
    shows(shot, 146, 46, skin.colour(17), "button right cap")
    shows(shot, 174, 46, BACKGROUND, "right of the button")
    shows(shot, 326, 46, skin.colour(5), "image button")
    shows(shot, 46, 126, skin.colour(1), "unchecked check box")
    # No tick yet where the checked box has it.
    dx, dy = skin.mark(0, 1)
    differ(skin.colour(0, dx, dy), skin.colour(1, dx, dy), "the checked and the unchecked box")
    shows(shot, 40 + dx, 120 + dy, skin.colour(1, dx, dy), "the unchecked box where the tick goes")
    shows(shot, 46, 206, skin.colour(32), "slider track start")
    # The knob sits at the middle of the track: 40 + 84 .. + 32.
    shows(shot, 140, 216, skin.colour(31, *skin.centre(31)), "slider knob")
    shows(shot, 100, 226, BACKGROUND, "below the track")
    # "Hello" in mainfont: lit pixels inside its line, none past it.
    lit = [(x, y) for y in range(300, 340) for x in range(40, 200) if min(shot.colour_at(x, y)) > 200]
    check(len(lit) > 20, "the static text shows %d lit pixels" % len(lit))
    right = max(x for x, _ in lit)
    check(60 < right < 160, "the text ends at x %d" % right)
    check(all(y < 330 for _, y in lit), "the text reaches below its line")
    shows(shot, 20, 20, BACKGROUND, "the background")
    # "Play" in black, centred on the button.
    dark = [x for y in range(40, 70) for x in range(40, 168) if max(shot.colour_at(x, y)) < 60]
    check(len(dark) > 20, "the button text shows %d dark pixels" % len(dark))
    check(abs((min(dark) + max(dark)) / 2 - 104) < 6, "the button text is not centred: %d..%d" % (min(dark), max(dark)))
    # The pointer is the skin's arrow at its position.
    shows(shot, 600 + 4, 450 + 10, skin.colour(29, 4, 10), "pointer")


def check_hover_and_click(session, skin):
    differ(skin.colour(26), skin.colour(15), "the lit and the normal button")
    session.move(150, 60)
    # The highlighted button.
    session.wait_colour((46, 46, 47, 47), skin.colour(26), tolerance=8, name="hover.png")
    session.click(120, 60)
    session.wait_output("activated f9f6ea5d")
    session.click(50, 130)
    session.wait_output("activated 1052994a")
    session.move(600, 450)
    # The checked check box: its tick shows.
    dx, dy = skin.mark(0, 1)
    session.wait_colour((40 + dx, 120 + dy, 41 + dx, 121 + dy), skin.colour(0, dx, dy), tolerance=8,
                        name="checked.png")
    check(session.output().count("activated f9f6ea5d") == 1, "the button activated more than once")


def check_slider_drag(session, skin):
    session.move(140, 216)
    session.mouse_down()
    time.sleep(0.1)
    session.move(160, 216)
    time.sleep(0.1)
    session.move(190, 216)
    time.sleep(0.1)
    session.mouse_up()
    session.move(600, 450)
    # The dragged knob.
    shot = session.wait_colour((190, 216, 191, 217), skin.colour(31, *skin.centre(31)), tolerance=8,
                               name="dragged.png")
    shows(shot, 140, 226, BACKGROUND, "where the knob was")


def test(build):
    assets = os.path.join(build, "assets")
    skin = Skin(assets)
    with tavdrive.Session(os.path.join(build, "e2e_gui"), assets=assets) as session:
        session.wait_window("TAV: The Engine")
        time.sleep(0.5)
        check_screen(session, skin)
        check_hover_and_click(session, skin)
        check_slider_drag(session, skin)
        session.close_window()
        check(session.wait_exit() == 0, "the program did not end cleanly")
        check("halted" not in session.log(), "the program halted:\n" + session.log())


if __name__ == "__main__":
    tavdrive.main(test)
