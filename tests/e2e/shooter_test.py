"""World 16, the arcade shooter, end to end. With -game 16 the program opens
its 640 x 426 window on the shooter's title; the play button starts a wave
behind the get-ready banner; a click in play sets off a blast where it fell
while the germs fly across the field; the sounds reach the written WAV;
closing the window ends the run with status 0. Without any option the program
opens the same title. A staged scene (e2e_shooter) parks a germ where a click
catches it and the printed score changes."""

import os
import re
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

GUM = (216, 96, 122)
PLAY_BUTTON = (320, 370)
FIELD_POINT = (320, 213)
GERMS = ((80, 208, 64), (176, 80, 224), (255, 144, 32))


def bluish(colour):
    r, g, b = colour
    return b > r + 50 and b > g + 50


def bright(colour):
    r, g, b = colour
    return r > 200 and g > 140


def germ_points(shot):
    """Points of the field in a germ's body colour, on a grid of 2 pixels."""
    points = []
    for y in range(40, 386, 2):
        for x in range(40, 640, 2):
            if any(shot.is_colour(x, y, germ, tolerance=12) for germ in GERMS):
                points.append((x, y))
    return points


def play_button_shown(shot):
    r, g, b = shot.colour_at(272, 360)
    return g > 150 and r < 120


def white_in(shot, left, top, right, bottom):
    return any(all(c > 200 for c in shot.colour_at(x, y)) for y in range(top, bottom) for x in range(left, right))


def start_playing(session):
    session.move(600, 300)
    session.click(*PLAY_BUTTON)
    session.move(600, 300)


def played(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "16"], assets=os.path.join(build, "assets"))
    conf_for(session)
    with session:
        window = session.wait_game_window(640, 426)
        session.move(600, 300)
        # The title's gums.
        title = session.wait_colour((320, 10, 321, 11), GUM, tolerance=12, name="title.png")
        check(play_button_shown(title), "the play button is not shown: %s" % (title.colour_at(272, 360),))

        start_playing(session)
        session.wait_screen(lambda shot: bluish(shot.colour_at(200, 130)), "the get-ready banner", name="ready.png")

        time.sleep(3.0)
        before = session.screenshot("play.png")
        check(not bright(before.colour_at(*FIELD_POINT)), "the field is bright before the click")
        # A loaded machine may still show the wave's start: a click then sets
        # nothing off, and the next one does.
        for attempt in range(3):
            session.click(*FIELD_POINT)
            session.move(600, 300)
            try:
                session.wait_screen(lambda shot: bright(shot.colour_at(*FIELD_POINT)),
                                    "a blast where the click fell", timeout=3, name="blast.png")
                break
            except tavdrive.Failure:
                check(attempt < 2, "no click set off a blast where it fell")

        # Germs set off within a few seconds of the wave's start and fly on.
        end = time.monotonic() + 10
        first = []
        while not first:
            check(time.monotonic() < end, "no germ came onto the field")
            time.sleep(0.3)
            first = germ_points(session.screenshot("germs1.png"))
        time.sleep(0.5)
        second = germ_points(session.screenshot("germs2.png"))
        check(second and set(second) != set(first), "the germs did not move")
        session.gallery(16)

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        spans = sounds(samples_of(session.file("out.wav")))
        # The click and the wave's start together, then the shot.
        check(len(spans) >= 2, "the mix holds %d sounds" % len(spans))
    return len(first), len(spans)


def default_world(build):
    with tavdrive.Session(os.path.join(build, "tav"), [], assets=os.path.join(build, "assets")) as session:
        session.wait_game_window(640, 426)
        session.move(600, 300)
        session.wait_colour((320, 10, 321, 11), GUM, tolerance=12, name="default.png")
        session.close_window()
        check(session.wait_exit() == 0, "the run without options did not end with status 0")


def staged_hit(build):
    session = tavdrive.Session(os.path.join(build, "e2e_shooter"), [], assets=os.path.join(build, "assets"))
    with session:
        session.wait_window("TAV: The Engine")
        session.wait_screen(play_button_shown, "the play button")
        start_playing(session)
        session.wait_output("play 1", timeout=10)
        session.key("h")
        session.wait_output("parked")
        before = session.wait_screen(lambda shot: white_in(shot, 20, 35, 32, 55), "the score 0 printed",
                                     name="score0.png")
        check(not white_in(before, 36, 35, 60, 55), "the score is wider than one digit before the hit")
        session.click(300, 216)
        session.move(600, 300)
        session.wait_output("score ", timeout=5)
        first = int(re.search(r"score (\d+)", session.output()).group(1))
        check(first == 300, "the hit at height 200 scored %d" % first)
        # The printed score grows to three digits.
        session.wait_screen(lambda shot: white_in(shot, 36, 35, 60, 55), "the score 300 printed", name="score300.png")
        session.close_window()
        check(session.wait_exit() == 0, "the staged run did not end with status 0")
    return first


def test(build):
    germs, heard = played(build)
    default_world(build)
    score = staged_hit(build)
    print("germ pixels seen %d, sounds heard %d, staged hit scored %d" % (germs, heard, score))


if __name__ == "__main__":
    tavdrive.main(test)
