"""World 1, the map view, on the generated assets: PLAY opens the game screen
with the text line, the city map and the skyline preview; a drag on the map
scrolls it; the menu's and the game's cues are heard; the close button ends
the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

AWAY = (310, 470)


def map_samples(shot):
    return [shot.colour_at(x, y) for y in range(110, 370, 20) for x in range(20, 300, 20)]


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "1"], assets=os.path.join(build, "assets"))
    conf_for(session)
    with session:
        window = session.wait_game_window(320, 480)
        session.move(*AWAY)
        session.wait_colour((110, 390, 130, 400), (42, 154, 90), tolerance=40, name="menu.png")
        # The menu's cue (0.6 s) ends before PLAY starts the game's, so the two are heard apart.
        time.sleep(0.8)
        session.click(160, 404)
        session.move(*AWAY)
        # The map's paper and its streets in the image frame, the skyline's
        # orange sky at the top of the preview.
        shot = session.wait_screen(lambda s: s.colour_at(20, 392)[0] > 200 and s.colour_at(20, 392)[2] < 150,
                                   "the skyline preview", name="game.png")
        paper = [c for c in map_samples(shot) if c[0] > 200 and c[1] > 200 and c[2] > 160]
        check(len(paper) > 40, "the city map is not shown (%d paper points)" % len(paper))
        before = map_samples(shot)

        session.move(250, 330)
        session.mouse_down(1)
        for step in range(1, 11):
            session.move(250 - 15 * step, 330 - 15 * step)
            time.sleep(0.03)
        session.mouse_up(1)
        session.move(*AWAY)
        session.wait_screen(lambda s: sum(1 for a, b in zip(before, map_samples(s)) if a != b) > 20,
                            "the map scrolled by the drag", name="scrolled.png")
        session.gallery(1)

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check(len(sounds(samples_of(session.file("out.wav")))) >= 2, "the menu's and the game's cues were not heard")


tavdrive.main(test)
