"""World 14, the picture book, end to end: the chapter menu opens only the
first chapter; chapter 1 shows its first page (picture, text on its panel);
"Listen" plays the page's tune, heard in the mix; the next-page button turns
to the following pages; the game page starts the animal sorting game, whose
Exit returns to the book at the first page of chapter 2. The furthest page
reached is in save slot 0, and a second run opens chapter 2 and the game in
its menu. Closing the window ends each run with status 0."""

import glob
import os
import shutil
import tempfile
import time

import tavdrive
from tavdrive import check
from template_test import RATE, conf_for, samples_of, sounds

# The generated book's layout: five chapters and four games.
BUTTON_SIZE = (150, 100)


def row(count, y, step):
    """The top-left corners of a menu row: centred, 48 pixels apart, the
    outer buttons moved most."""
    width = BUTTON_SIZE[0]
    x0 = (1024 - count * width - (count - 1) * 48) // 2
    return [(x0 + i * (width + 48), y + int(abs(i - (count - 1) * 0.5)) * step) for i in range(count)]


CHAPTER_BUTTONS = row(5, 200, 20)
GAME_BUTTONS = row(4, 470, -20)
NEXT = (932, 260)
LISTEN = (512, 714)
EXIT = (946, 40)
PICTURE = (192, 24)
TEXT_PANEL = (200, 524)


def face_of(button):
    """A point of a menu button's face, above its book."""
    x, y = button
    return x + BUTTON_SIZE[0] // 2, y + 10


def orange(colour):
    r, g, b = colour
    return r > 200 and 130 < g < 200 and b < 110


def morning_sky(colour):
    r, g, b = colour
    return r > 220 and 160 < g < 220 and b > 170


def noon_sky(colour):
    r, g, b = colour
    return b > 200 and r < 140


def session_for(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "14"], assets=os.path.join(build, "assets"))
    conf_for(session)
    return session


def sky_point(shot):
    return shot.colour_at(PICTURE[0] + 20, PICTURE[1] + 12)


def wait_for(session, condition, what, timeout=8):
    end = time.monotonic() + timeout
    while True:
        shot = session.screenshot()
        if condition(shot):
            return shot
        check(time.monotonic() < end, what)
        time.sleep(0.3)


def wait_log(session, text, timeout=15):
    end = time.monotonic() + timeout
    while text not in session.log():
        check(time.monotonic() < end, "the program never logged %r" % text)
        time.sleep(0.1)


def read_to_the_game(build):
    session = session_for(build)
    with session:
        window = session.wait_game_window(1024, 768)
        session.move(1000, 740)
        menu = wait_for(session, lambda s: orange(s.colour_at(*face_of(CHAPTER_BUTTONS[0]))),
                        "the chapter menu does not show chapter 1 open")
        check(not orange(menu.colour_at(*face_of(CHAPTER_BUTTONS[1]))), "chapter 2 is open before it is reached")
        check(not orange(menu.colour_at(*face_of(GAME_BUTTONS[0]))), "the game is open before it is reached")

        x, y = CHAPTER_BUTTONS[0]
        session.click(x + 75, y + 50)
        session.move(1000, 600)
        wait_log(session, "Book page 0")
        page = wait_for(session, lambda s: morning_sky(sky_point(s)), "chapter 1 does not open at its first page")
        r, g, b = page.colour_at(*TEXT_PANEL)
        check(r > 240 and g > 230 and b > 200, "the text panel is not under the text: %s" % ((r, g, b),))
        # Black words on the panel.
        text = [page.colour_at(x, y) for x in range(260, 780, 2) for y in range(560, 610, 2)]
        check(sum(1 for c in text if max(c) < 90) > 40, "the page's text is not written on its panel")
        session.gallery(14)

        session.click(*LISTEN)
        time.sleep(2.2)
        for number in (1, 2):
            session.click(*NEXT)
            session.move(1000, 600)
            wait_log(session, "Book page %d" % number)
        time.sleep(0.3)
        turned = session.screenshot("page2.png")
        check(turned.colour_at(*TEXT_PANEL) == page.colour_at(*TEXT_PANEL), "the text panel moved")
        check(turned.colour_at(400, 300) != page.colour_at(400, 300), "the picture did not change with the page")

        # Past page 2 lies the game page of animal sorting: its help first.
        session.click(*NEXT)
        session.move(1000, 740)
        wait_log(session, "Book game page 3: game 0")
        wait_for(session, lambda s: all(c > 200 for c in s.colour_at(512, 200)),
                 "the animal sorting game did not start")
        session.click(1000, 740)
        wait_for(session, lambda s: not all(c > 200 for c in s.colour_at(512, 200)), "the help panel stayed")
        session.click(*EXIT)
        session.move(1000, 600)
        wait_log(session, "Book page 4")
        wait_for(session, lambda s: noon_sky(sky_point(s)), "the game did not return to chapter 2's first page")

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())
        spans = sounds(samples_of(session.file("out.wav")))
        longest = max(last - first for first, last in spans) / RATE
        # The tune of five notes is the one sound longer than a second.
        check(longest > 1.2, "the page's voice was not heard (longest sound %.2f s)" % longest)
        saves = glob.glob(os.path.join(session.workdir, "card", "*0.gam"))
        check(len(saves) == 1, "no save in slot 0: %s" % os.listdir(os.path.join(session.workdir, "card")))
        with open(saves[0], "rb") as f:
            saved = f.read()
        check(saved[:5] == bytes([0, 4, 0, 0, 0]), "slot 0 does not hold page 4: %s" % saved[:8].hex())
        keep = os.path.join(tempfile.mkdtemp(prefix="tav-book-"), os.path.basename(saves[0]))
        shutil.copy(saves[0], keep)
    return keep


def reopen(build, save):
    session = session_for(build)
    shutil.copy(save, os.path.join(session.workdir, "card", os.path.basename(save)))
    shutil.rmtree(os.path.dirname(save))
    with session:
        session.wait_window("TAV: The Engine")
        session.move(1000, 740)
        menu = wait_for(session, lambda s: orange(s.colour_at(*face_of(CHAPTER_BUTTONS[1]))),
                        "the restored progress does not open chapter 2")
        check(orange(menu.colour_at(*face_of(GAME_BUTTONS[0]))), "the restored progress does not open the game")
        check(not orange(menu.colour_at(*face_of(GAME_BUTTONS[1]))), "the jigsaw is open before it is reached")
        session.close_window()
        check(session.wait_exit() == 0, "the second run did not end with status 0")


def test(build):
    save = read_to_the_game(build)
    reopen(build, save)
    print("read chapter 1, heard its voice, played into animal sorting and back; progress 4 kept over a restart")


if __name__ == "__main__":
    tavdrive.main(test)
