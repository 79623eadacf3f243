"""Worlds 7 and 5, the picture editor, on the generated assets: the Start
button shows the picture growing from the starting rules (green leaves fitted
into the picture area) over the panel row; dragging from the image panel onto
the star tile changes the picture; the picture's rules saved into slot 1 and
loaded back bring the stars back after a key changed every tile; world 5 runs
the same editor at 480 x 320, its start cues heard. The close button ends each run with status 0."""

import os
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds


class Window:
    def __init__(self, session, width, height):
        self.session = session
        self.id = session.wait_game_window(width, height)
        self.x, self.y = session.origin

    def shot(self):
        return self.session.screenshot()

    def colour(self, shot, x, y):
        return shot.colour_at(self.x + x, self.y + y)

    def press_drag_release(self, start, end):
        self.session.move(*start)
        self.session.mouse_down()
        time.sleep(0.3)
        self.session.move(*end)
        time.sleep(0.5)
        self.session.mouse_up()
        time.sleep(0.3)


def leafy(c):
    return c[1] > c[0] + 40 and c[1] > c[2] + 20


def starry(c):
    # The large editor's stars are amber.
    return c[0] > 200 and 120 < c[1] < 200 and c[2] < 110


def box_of(window, shot, test, width, bottom, step=4):
    """The box of the sampled points of the picture area that pass the test, and their count."""
    points = [(x, y) for y in range(0, bottom, step) for x in range(0, width, step)
              if test(window.colour(shot, x, y))]
    if not points:
        return None, 0
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys)), len(points)


def wait_tiles(session, window, width, bottom, stars, what):
    """Waits until the picture shows more than 20 stars, or, stars false, has
    grown leaves and fewer than 5 stars: a loaded machine grows it more slowly."""
    def shows(shot):
        counted = box_of(window, shot, starry, width, bottom)[1]
        if stars:
            return counted > 20
        return counted < 5 and box_of(window, shot, leafy, width, bottom)[1] > 20
    session.wait_screen(shows, what, timeout=20)


def start(build, game, heard=False):
    """A run of the world; heard, its sound goes to the WAV file "out.wav"."""
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", game], assets=os.path.join(build, "assets"))
    if heard:
        conf_for(session)
    return session


def open_editor(session, width, height):
    """The window, once the Start button of the menu has been clicked and the picture has grown."""
    window = Window(session, width, height)
    time.sleep(1.5)
    session.click(width // 2, height - height // 5)
    time.sleep(3)
    return window


def close(session):
    check("halted" not in session.log(), "the program halted")
    session.close_window()
    status = session.wait_exit()
    check(status == 0, "the program ended with status %s" % status)


def large_editor(build):
    width, height, view_bottom = 1024, 768, 680
    panel_top, panel_height, pitch, left = 684, 80, 102, 3
    panel = lambda i: (left + i * pitch + 49, panel_top + panel_height // 2)
    with start(build, "7") as session:
        window = open_editor(session, width, height)
        shot = window.shot()
        box, leaves = box_of(window, shot, leafy, width, view_bottom)
        check(box is not None, "no leaves grew")
        # Fitted: the bounds take the middle of an extent half as wide again.
        left_edge, top_edge, right_edge, bottom_edge = box
        check(right_edge - left_edge > width // 4 or bottom_edge - top_edge > view_bottom // 4,
              "the picture is too small: %s" % (box,))
        check(left_edge > 0 and top_edge > 0 and right_edge < width - 4 and bottom_edge < view_bottom - 4,
              "the picture is not fitted into its area: %s" % (box,))
        # The panels stand under the picture, pale keys on the dark bar.
        key = window.colour(shot, left + 8, panel_top + panel_height // 2)
        check(min(key) > 180, "the rule panel is not drawn: %s" % (key,))

        # Rule 2, the trunk's, from the rule panel's second button; then from
        # the image panel up onto the third tile: the star.
        rule = panel(0)
        window.press_drag_release(rule, (rule[0], rule[1] - 2 * panel_height))
        image = panel(1)
        window.press_drag_release(image, (image[0], image[1] - 3 * panel_height))
        wait_tiles(session, window, width, view_bottom, True, "stars after choosing the star tile")

        # Saved into slot 1, every tile made a leaf by the key 1, then loaded.
        menu = panel(9)
        window.press_drag_release(menu, (menu[0], menu[1] - panel_height))
        time.sleep(0.5)
        slot1 = (width // 4 + width // 32, 52 * 2 + 26)
        session.click(*slot1)
        time.sleep(1)
        card = os.path.join(session.workdir, "card", "slot0")
        check(os.path.exists(card) and os.path.getsize(card) == 4096, "slot 1 was not saved as card/slot0")
        session.key("1")
        session.key("space")
        wait_tiles(session, window, width, view_bottom, False, "only leaves after the key 1")
        window.press_drag_release(menu, (menu[0], menu[1] - 2 * panel_height))
        time.sleep(0.5)
        session.click(*slot1)
        wait_tiles(session, window, width, view_bottom, True, "the stars back after loading slot 1")
        session.gallery(7, away=(1020, 4))
        close(session)


def small_editor(build):
    width, height, view_bottom = 480, 320, 272
    with start(build, "5", heard=True) as session:
        window = open_editor(session, width, height)
        shot = window.shot()
        box, _ = box_of(window, shot, leafy, width, view_bottom, step=2)
        check(box is not None and box[2] - box[0] > width // 4, "no picture grew at 480 x 320: %s" % (box,))
        key = window.colour(shot, 24, 281)
        check(min(key) > 180, "the rule panel is not drawn: %s" % (key,))
        session.gallery(5, away=(476, 4))
        close(session)
        # The menu's and the game's start cues.
        check(len(sounds(samples_of(session.file("out.wav")))) >= 1, "no cue was heard")


def test(build):
    large_editor(build)
    small_editor(build)


if __name__ == "__main__":
    tavdrive.main(test)
