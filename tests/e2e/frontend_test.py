"""The template's front end under the game's own set-up: the language menu
flies in, English opens the main menu, the load menu asks before it loads
(No asks again, Yes loads and returns), the quit menu's No goes back and its
Yes ends the run with status 0; the default key map's actions fire from key
presses. On the 320 x 480 screen every item and answer button lies inside the
window and the language menu's title is not cut by its edges."""

import os
import re
import time

import tavdrive
from tavdrive import check

WIDTH, HEIGHT = 320, 480


class FrontEnd:
    def __init__(self, session):
        self.session = session
        self.seen = 0

    def wait_menu(self, title, state=2):
        """Waits for the menu or alert to be shown; gives its items by text."""
        line = "menu %s state %d\n" % (title, state)
        end = time.monotonic() + 10
        while line not in self.session.output()[self.seen:]:
            check(time.monotonic() < end, "%r was never shown; the output:\n%s" % (title, self.session.output()))
            time.sleep(0.05)
        output = self.session.output()
        start = output.index(line, self.seen)
        self.seen = start + len(line)
        items = {}
        for match in re.finditer(r"^item (\d+) (.*) at (-?\d+) (-?\d+) (-?\d+) (-?\d+)$", output[self.seen:], re.M):
            if output.find("menu ", self.seen, self.seen + match.start()) != -1:
                break
            left, top, right, bottom = map(int, match.groups()[2:])
            check(0 <= left and right <= WIDTH and 0 <= top and bottom <= HEIGHT,
                  "%r of %r lies outside the screen: %d %d %d %d" % (match.group(2), title, left, top, right, bottom))
            items[match.group(2)] = ((left + right) // 2, (top + bottom) // 2)
        return items

    def choose(self, items, text):
        check(text in items, "no item %r among %s" % (text, sorted(items)))
        self.session.click(*items[text])


def check_title_inside(shot):
    """The white title in its row, clear of the screen's left and right edges."""
    lit = [x for y in range(30, 80) for x in range(WIDTH) if min(shot.colour_at(x, y)) > 200]
    check(len(lit) > 50, "the title shows %d lit pixels" % len(lit))
    check(min(lit) >= 4 and max(lit) < WIDTH - 4, "the title runs from x %d to %d" % (min(lit), max(lit)))


def test(build):
    program = os.path.join(build, "e2e_frontend")
    assets = os.path.join(build, "assets")
    with tavdrive.Session(program, [], assets=assets) as session:
        session.wait_window("TAV: The Engine")
        front = FrontEnd(session)
        languages = front.wait_menu("Please select a language...")
        # The items flew in: their place changed from frame to frame.
        flying = re.findall(r"^flying (-?\d+) (-?\d+)$", session.output(), re.M)
        check(len(set(flying)) >= 3, "the items did not fly in: %s" % flying[:10])
        check(list(languages) == ["English", "French", "Italian", "German", "Spanish", "Portuguese"],
              "the language menu lists %s" % list(languages))
        check_title_inside(session.screenshot("languages.png"))

        # Each key reaches the actions bound to it.
        for key, actions in (("z", [2, 13, 22]), ("Escape", [8, 9]), ("x", [3, 12, 23]), ("k", [6, 10]),
                             ("m", [7, 11]), ("1", [4]), ("2", [5]), ("grave", [24])):
            before = session.output()
            session.key(key)
            for action in actions:
                session.wait_output("action %d\n" % action, timeout=5)
            fired = re.findall(r"^action (\d+)$", session.output()[len(before):], re.M)
            check(sorted(map(int, fired)) == actions, "%s fired %s" % (key, fired))

        front.choose(languages, "English")
        main = front.wait_menu("GameTitle")
        check(list(main) == ["Play", "Load Game", "Options", "Credits", "Quit"], "the main menu lists %s" % list(main))

        # The load menu lists slot 1 as "Load Slot 2" and asks first.
        front.choose(main, "Load Game")
        slots = front.wait_menu("Load Game")
        check(list(slots) == ["Load Slot 2"], "the load menu lists %s" % list(slots))
        front.choose(slots, "Load Slot 2")
        answers = front.wait_menu("alert Do you want to continue?")
        check(list(answers) == ["Yes", "No"], "the alert offers %s" % list(answers))
        front.choose(answers, "No")
        slots = front.wait_menu("Load Game")
        front.choose(slots, "Load Slot 2")
        answers = front.wait_menu("alert Do you want to continue?")
        front.choose(answers, "Yes")
        main = front.wait_menu("GameTitle")

        front.choose(main, "Quit")
        sure = front.wait_menu("Are You Sure?")
        front.choose(sure, "No")
        main = front.wait_menu("GameTitle")
        front.choose(main, "Quit")
        sure = front.wait_menu("Are You Sure?")
        front.choose(sure, "Yes")
        status = session.wait_exit()
        check(status == 0, "the program ended with status %s" % status)
        check("halted" not in session.log(), "the program halted:\n" + session.log())


if __name__ == "__main__":
    tavdrive.main(test)
