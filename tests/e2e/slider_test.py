"""World 0, the slider puzzle, on the generated assets: the menu shows the
framed picture buttons over its drawn background, a click on one shows the
board of the countryside picture, which fades its gap
tile out and shuffles itself; clicks then slide tiles, the score and the time
show numbers; the cues and the slides are heard, and the close button ends
the run with status 0."""

import os
import re
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

# The board's cells as the world cuts them from the game screen's main area.
AREA_LEFT, AREA_TOP = 10, 60
CELL_W, CELL_H = (300 - 8 - 3) / 4.0, (360 - 8 - 3) / 4.0
# The menu's picture buttons: a thumbnail in a frame of 6 pixels.
BUTTONS = ((12, 140), (168, 140))
BUTTON_W, BUTTON_H = 140, 204


def cell_centre(cell):
    return (int(AREA_LEFT + (cell % 4 + 0.5) * CELL_W), int(AREA_TOP + (cell // 4 + 0.5) * CELL_H))


class Window:
    def __init__(self, session):
        self.session = session
        self.id = session.wait_game_window(320, 480)
        self.x, self.y = session.origin

    def shot(self):
        return self.session.screenshot()

    def colour(self, shot, x, y):
        return shot.colour_at(self.x + x, self.y + y)

    def click(self, x, y):
        self.session.click(x, y)


def cell_colours(window, shot):
    """A sample of each cell a little off its centre, clear of the digits."""
    return [window.colour(shot, cx - 25, cy - 25) for cx, cy in map(cell_centre, range(16))]


def wait_for(condition, timeout, step=0.2):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return True
        time.sleep(step)
    return False


def test(build):
    program = os.path.join(build, "tav")
    assets = os.path.join(build, "assets")
    session = tavdrive.Session(program, ["-game", "0"], assets=assets)
    conf_for(session)
    with session:
        window = Window(session)
        # The first picture button shows the thumbnail of the countryside:
        # blue sky at its top, green meadow at its bottom, inside a gold frame.
        (left, top), (second_left, _) = BUTTONS

        def has_sky(shot):
            colour = window.colour(shot, left + 20, top + 20)
            return colour[2] > 150 and colour[2] > colour[0] + 40

        menu = session.wait_screen(has_sky, "the first picture button's sky")
        sky = window.colour(menu, left + 20, top + 20)
        check(sky[2] > 150 and sky[2] > sky[0] + 40, "the first picture button shows no sky: %s" % (sky,))
        meadow = window.colour(menu, left + 20, top + BUTTON_H - 30)
        check(meadow[1] > meadow[0] + 30 and meadow[1] > meadow[2] + 30,
              "the first picture button shows no meadow: %s" % (meadow,))
        frame = window.colour(menu, left + 3, top + BUTTON_H // 2)
        check(frame[0] > 180 and frame[1] > 120 and frame[2] < 120, "the button has no gold frame: %s" % (frame,))
        # The screen around the buttons is the drawn night-blue ground, not the engine's grey.
        ground = window.colour(menu, 160, 130)
        check(ground[2] > ground[0] and ground[2] > ground[1] and ground != (128, 128, 128),
              "the menu's background is not drawn: %s" % (ground,))
        second = [window.colour(menu, second_left + 20, top + y) for y in (20, BUTTON_H - 30)]
        check(second != [sky, meadow], "the two picture buttons look the same")

        window.click(left + BUTTON_W // 2, top + BUTTON_H // 2)
        # The board appears with every tile home, told apart by their
        # colours; then the gap tile fades out and the shuffle moves the tiles.
        start = session.wait_screen(lambda shot: len(set(cell_colours(window, shot)[:15])) == 15,
                                    "fifteen tiles told apart")
        home = cell_colours(window, start)
        check(wait_for(lambda: cell_colours(window, window.shot()) != home, 8),
              "the board never started to shuffle")
        # 48 moves, ever faster: a few seconds, then the board stands still.
        previous = None
        settled = False
        for _ in range(60):
            now = cell_colours(window, window.shot())
            if now == previous:
                settled = True
                break
            previous = now
            time.sleep(0.4)
        check(settled, "the shuffle did not end")
        shuffled = previous
        check(shuffled != home, "the shuffle left the board solved")

        # The score and the time are numbers: the texts are drawn in white.
        shot = window.shot()
        white = [(x, y) for y in range(28, 56) for x in range(40, 100) if window.colour(shot, x, y) == (255, 255, 255)]
        check(white, "no score is drawn")
        white = [(x, y) for y in range(28, 56) for x in range(220, 290) if window.colour(shot, x, y) == (255, 255, 255)]
        check(white, "no time is drawn")
        log = session.log()
        check("halted" not in log, "the program halted:\n" + log)

        # Click every cell once: the ones in the gap's row or column slide.
        moved = False
        for cell in range(16):
            cx, cy = cell_centre(cell)
            window.click(cx, cy)
            time.sleep(0.6)
            now = cell_colours(window, window.shot())
            if now != shuffled:
                moved = True
                changed = [i for i in range(16) if now[i] != shuffled[i]]
                check(len(changed) >= 2, "a slide changed only cells %s" % changed)
                break
        check(moved, "no click slid a tile")
        session.gallery(0, away=(316, 476))

        session.close_window()
        status = session.wait_exit()
        check(status == 0, "the program ended with status %s" % status)
        log = session.log()
        check("Trying to play a NULL sound" not in log, "a sound was missing:\n" + log)
        # The cues and the shuffle's slides, then, after the board stood still, the click's slide.
        spans = sounds(samples_of(session.file("out.wav")))
        check(len(spans) >= 2, "the mix holds %d sounds" % len(spans))


if __name__ == "__main__":
    tavdrive.main(test)
