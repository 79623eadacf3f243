"""The picture book's third and fourth games end to end, each on its
generated game page in the book's 1024 x 768 window (e2e_bookgames stages
the page as the book will). Musical memory game: a click leaves the help
panel, the frog plays its first tune C C A G while the bells light up, the
player rings the same bells and is told well done; the tune's notes and the
answers are heard in the written WAV at their pitches. Colouring book: a
click on the red paint and one on the sun fill the sun red and nothing
around it; painting every area as the sample shows ends the game. Closing
the window ends each run with status 0."""

import os
import time

import tavdrive
from tavdrive import check
from template_test import RATE, conf_for, crossing_rate, samples_of, sounds

KEY_Y = 515
LIT_PAD = (255, 245, 157)
GREEN_PAD = (76, 175, 80)
SCALE = (523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 987.77, 1046.5)

COPY = (420, 110)
SWATCH_Y = 628
RED = (229, 57, 53)
WHITE = (255, 255, 255)
YELLOW = (253, 216, 53)
# The picture's areas: a point of each (picture pixels) and its paint.
AREAS = (((470, 78), 2), ((200, 150), 0), ((265, 120), 8), ((200, 310), 7), ((144, 236), 6), ((256, 236), 6),
         ((140, 300), 1), ((392, 180), 4), ((392, 320), 7), ((495, 350), 8), ((320, 384), 9), ((100, 405), 3),
         ((50, 50), 5))


def key_x(note):
    return 162 + 100 * note


def swatch(i):
    return (104 + 70 * i + 32, SWATCH_Y)


def on_copy(point):
    return (COPY[0] + point[0], COPY[1] + point[1])


def session_for(build, game, folder):
    session = tavdrive.Session(os.path.join(build, "e2e_bookgames"),
                               ["-game", "14", "-bookgame", str(game), "-folder", str(folder)],
                               assets=os.path.join(build, "assets"))
    conf_for(session)
    return session


def tap(session, x, y):
    session.click(x, y)
    session.move(1000, 740)
    time.sleep(0.15)


def leave_help(session, name, panel_point):
    session.wait_window("TAV: The Engine")
    helped = session.wait_screen(lambda shot: shot.is_colour(*panel_point, (255, 248, 225), tolerance=6),
                                 "the help panel", timeout=15, name=name)
    check(helped.is_colour(*panel_point, (255, 248, 225), tolerance=6), "the help panel is not shown: %s" %
          (helped.colour_at(*panel_point),))
    tap(session, 1000, 10)


def pitch(samples, span):
    first, last = span
    # The middle of the note, past its attack.
    return crossing_rate(samples, first + RATE // 50, min(last, first + RATE // 4)) / 2


def memory_game(build):
    session = session_for(build, 2, 11)
    with session:
        leave_help(session, "memory_help.png", (230, 480))
        session.wait_output("phase 2", timeout=5)
        # The first bell lights as its note sounds, and goes dark again.
        end = time.monotonic() + 3
        lit = None
        while lit is None:
            check(time.monotonic() < end, "the first bell never lit")
            shot = session.screenshot("memory_tune.png")
            if shot.is_colour(125, 600, LIT_PAD, tolerance=10):
                lit = shot
        check(lit.is_colour(425, 600, GREEN_PAD, tolerance=10), "a bell not in the tune is lit: %s" %
              (lit.colour_at(425, 600),))
        session.wait_output("phase 3", timeout=6)
        turn = session.screenshot("memory_turn.png")
        check(turn.is_colour(125, 600, GREEN_PAD, tolerance=10), "a bell is still lit in the player's turn")
        for note in (0, 0, 5, 4):
            tap(session, key_x(note), KEY_Y)
        session.wait_output("phase 4", timeout=3)
        check("answer 4" in session.output(), "the answers were not counted:\n" + session.output())
        session.screenshot("memory_right.png")
        session.close_window()
        check(session.wait_exit() == 0, "the memory game's run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        samples = samples_of(session.file("out.wav"))
    spans = sounds(samples)
    # The four notes of the tune apart, then the answers rung close together.
    check(len(spans) >= 5, "the mix holds %d sounds, not the tune and the answers" % len(spans))
    heard = [pitch(samples, span) for span in spans[:4]]
    for got, note in zip(heard, (0, 0, 5, 4)):
        check(abs(got - SCALE[note]) < SCALE[note] * 0.04, "the tune's notes sound at %s Hz" %
              ["%.0f" % f for f in heard])
    return heard


def red_box(shot):
    """The box of the red pixels on the copy's sheet, on a grid of 2 pixels."""
    xs, ys = [], []
    for y in range(COPY[1], COPY[1] + 420, 2):
        for x in range(COPY[0], COPY[0] + 560, 2):
            if shot.is_colour(x, y, RED, tolerance=12):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def colouring_book(build):
    session = session_for(build, 3, 15)
    with session:
        leave_help(session, "colouring_help.png", (210, 300))
        session.wait_output("play", timeout=5)
        sun = on_copy(AREAS[0][0])
        before = session.screenshot("colouring_white.png")
        check(before.is_colour(*sun, WHITE, tolerance=6), "the copy's sun is not white at the start")
        check(before.is_colour(60 + 235, 124 + 39, YELLOW, tolerance=12), "the sample's sun is not yellow: %s" %
              (before.colour_at(60 + 235, 124 + 39),))

        tap(session, *swatch(0))
        tap(session, *sun)
        session.wait_output("filled 0 e53935", timeout=3)
        time.sleep(0.2)
        filled = session.screenshot("colouring_sun.png")
        for dx, dy in ((0, 0), (-30, 0), (30, 0), (0, -30), (0, 30)):
            check(filled.is_colour(sun[0] + dx, sun[1] + dy, RED, tolerance=12), "the sun is not red at %+d %+d: %s" %
                  (dx, dy, filled.colour_at(sun[0] + dx, sun[1] + dy)))
        for point in ((848, 146), (sun[0], sun[1] - 60), (sun[0] + 60, sun[1]), (sun[0] - 60, sun[1] + 40)):
            check(filled.is_colour(*point, WHITE, tolerance=6), "the fill ran outside the sun at %s: %s" %
                  (point, filled.colour_at(*point)))
        box = red_box(filled)
        check(box and abs(box[0] - 846) <= 6 and abs(box[2] - 934) <= 6 and abs(box[1] - 144) <= 6 and
              abs(box[3] - 232) <= 6, "the red shape's box %s is not the sun's" % (box,))

        # Every area in the sample's paint: the picture is done and the game ends.
        selected = 0
        for point, paint in AREAS:
            if paint != selected:
                tap(session, *swatch(paint))
                selected = paint
            tap(session, *on_copy(point))
        session.wait_output("ended", timeout=5)
        session.close_window()
        check(session.wait_exit() == 0, "the colouring book's run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        spans = sounds(samples_of(session.file("out.wav")))
    check(len(spans) >= 2, "the splashes were not heard: %d sounds" % len(spans))
    return box, len(spans)


def test(build):
    heard = memory_game(build)
    box, splashes = colouring_book(build)
    print("tune heard at %s Hz; the red sun's box %s; %d splashes heard" %
          (", ".join("%.0f" % f for f in heard), box, splashes))


if __name__ == "__main__":
    tavdrive.main(test)
