"""The picture book's first two games end to end, each on its generated game
page in the book's 1024 x 768 window (e2e_bookgames stages the page as the
book will). Animal sorting: a click leaves the help panel, H parks a walking
animal, a drag carries it into the pen of its kind, the printed score goes
from 0 to 1 and the pick-up, drop and verdict are heard. Jigsaw: a piece
dragged from the tray snaps into its cell; a second piece dropped on that
cell sends the first back to its tray place. Closing the window ends each
run with status 0."""

import os
import re
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

# The game pages' layout, as the generator draws it.
PENS = ((190, 548, 470, 744), (560, 548, 840, 744))
PARK = (330, 150)
SCORE_BOX = (150, 22, 220, 66)
BOARD = (40, 140)
CELL = 128
TRAY_PIECE = 100


def pinkish(colour):
    r, g, b = colour
    return r > 200 and 120 < g < 200 and b > 140


def bluish(colour):
    r, g, b = colour
    return b > 150 and r < 80 and g < 80


def sky(colour):
    r, g, b = colour
    return b > 200 and b > r + 40


def white_count(shot, box):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom) for x in range(left, right) if all(c > 220 for c in shot.colour_at(x, y)))


def session_for(build, game, folder):
    return tavdrive.Session(os.path.join(build, "e2e_bookgames"),
                            ["-game", "14", "-bookgame", str(game), "-folder", str(folder)],
                            assets=os.path.join(build, "assets"))


def drag(session, start, end, report):
    """Press, carry and let go, each step waiting until the game reports it
    ("<report> <n>" when taken, "<report> -1" when let go), so that slow
    frames (a sanitised build) see every step where it happened."""
    dropped = report + " -1"
    before = session.output().count(dropped)
    session.move(*start)
    time.sleep(0.2)
    session.mouse_down()
    end_time = time.monotonic() + 10
    # Taken: "<report> <n>" after the last release.
    while not re.search(r"%s \d+\n" % report, session.output().split(dropped)[-1]):
        check(time.monotonic() < end_time, "the game took nothing at %s" % (start,))
        time.sleep(0.05)
    steps = 8
    for i in range(1, steps + 1):
        session.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.05)
    time.sleep(0.3)
    session.mouse_up()
    end_time = time.monotonic() + 10
    while session.output().count(dropped) == before:
        check(time.monotonic() < end_time, "the game did not see the release at %s" % (end,))
        time.sleep(0.05)


def animal_sorting(build):
    session = session_for(build, 0, 3)
    conf_for(session)
    with session:
        window = session.wait_game_window(1024, 768)
        session.move(1000, 740)
        # The help panel's cream face over the farm.
        help_shot = session.wait_screen(
            lambda shot: all(c > t for c, t in zip(shot.colour_at(512, 200), (230, 220, 190))), "the help panel",
            timeout=15, name="help.png")
        session.click(1000, 740)
        session.wait_output("play", timeout=5)
        time.sleep(0.4)
        session.key("h")
        session.wait_output("parked", timeout=5)
        kind = int(re.search(r"parked (\d)", session.output()).group(1))
        time.sleep(0.3)
        before = session.screenshot("parked.png")
        body = before.colour_at(PARK[0] + 50, PARK[1] + 55)
        check(pinkish(body) if kind == 0 else bluish(body), "the parked %s is not at its place: %s" %
              ("pig" if kind == 0 else "sheep", body))
        zero = white_count(before, SCORE_BOX)
        check(zero > 20, "the score 0 is not printed")

        left, top, right, bottom = PENS[kind]
        target = ((left + right) // 2, (top + bottom) // 2)
        drag(session, (PARK[0] + 60, PARK[1] + 48), target, "carried")
        session.move(1000, 740)
        session.wait_output("score 1", timeout=5)
        time.sleep(0.4)
        after = session.screenshot("inpen.png")
        body = after.colour_at(target[0] - 10, target[1] + 7)
        check(pinkish(body) if kind == 0 else bluish(body), "the animal is not in its pen: %s" % (body,))
        check(not (pinkish if kind == 0 else bluish)(after.colour_at(PARK[0] + 50, PARK[1] + 55)),
              "the animal is still where it was parked")
        one = white_count(after, SCORE_BOX)
        check(one != zero, "the printed score did not change (%d white pixels both times)" % zero)

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        spans = sounds(samples_of(session.file("out.wav")))
        # The pick-up, then the drop with the verdict.
        check(len(spans) >= 2, "the mix holds %d sounds" % len(spans))
    return kind, len(spans)


def tray_places(output):
    return {int(n): (int(x), int(y)) for n, x, y in re.findall(r"piece (\d+) (\d+) (\d+)", output)}


def jigsaw(build):
    session = session_for(build, 1, 7)
    with session:
        session.wait_window("TAV: The Engine")
        session.move(1000, 740)
        session.wait_output("play", timeout=5)
        session.wait_output("piece 11 ", timeout=5)
        places = tray_places(session.output())
        check(len(places) == 12, "the tray places of %d pieces were reported" % len(places))
        time.sleep(0.3)
        start = session.screenshot("tray.png")
        cell0 = (BOARD[0] + CELL // 2, BOARD[1] + 24)
        check(not sky(start.colour_at(*cell0)), "the empty first cell already shows sky")
        x, y = places[0]
        check(sky(start.colour_at(x + 50, y + 14)), "piece 0's sky is not in its tray place")

        drag(session, (x + 50, y + 50), (BOARD[0] + CELL // 2, BOARD[1] + CELL // 2), "dragged")
        session.move(1000, 740)
        session.wait_output("cell 0 0", timeout=5)
        time.sleep(0.3)
        snapped = session.screenshot("snapped.png")
        check(sky(snapped.colour_at(*cell0)), "piece 0 does not fill the first cell: %s" %
              (snapped.colour_at(*cell0),))
        check(sky(snapped.colour_at(BOARD[0] + 3, BOARD[1] + 6)) and
              sky(snapped.colour_at(BOARD[0] + CELL - 4, BOARD[1] + 6)),
              "piece 0 is not snapped to the cell's corners")
        check(not sky(snapped.colour_at(BOARD[0] + CELL + 8, BOARD[1] + 6)), "piece 0 reaches past its cell")
        check(not sky(snapped.colour_at(x + 50, y + 14)), "piece 0 still shows in its tray place")

        x1, y1 = places[1]
        drag(session, (x1 + 50, y1 + 50), (BOARD[0] + CELL // 2, BOARD[1] + CELL // 2), "dragged")
        session.move(1000, 740)
        session.wait_output("cell 0 1", timeout=5)
        time.sleep(0.5)
        home = session.screenshot("displaced.png")
        check(sky(home.colour_at(x + 50, y + 14)), "the displaced piece 0 did not fly back to its tray place")

        session.close_window()
        check(session.wait_exit() == 0, "the jigsaw run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())


def test(build):
    kind, heard = animal_sorting(build)
    jigsaw(build)
    print("carried a %s into its pen, heard %d sounds; a jigsaw piece snapped and was displaced" %
          ("pig" if kind == 0 else "sheep", heard))


if __name__ == "__main__":
    tavdrive.main(test)
