"""World 6, the board games, on the generated assets: the title and the game
buttons; chess, side by side, a new game; a drag moves the pawn from E2 to E4
and the menu's click is heard; after a restart the saved game is listed and
opens with the pawn on E4; the tracer shows its digits, a stroke over the 1
scores, lifting the button takes a life, and after a restart the saved game
resumes its level with one life; a network game against a stand-in service on
127.0.0.1 sends its requests in turn, and its first move with them."""

import http.server
import os
import shutil
import tempfile
import threading
import time
import urllib.parse

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of, sounds

FACE = (60, 122, 137)
SIDE_BY_SIDE = (240, 140)
NETWORK = (240, 196)
PLAY = (352, 84)
GOLD = (242, 193, 78)


def list_button(row):
    return (120, 64 + 54 * row)


def button_rows(window, shot, x, top, bottom):
    """The middle rows of the buttons, by their face colour down one column."""
    rows, start = [], None
    for y in range(top, bottom + 1):
        c = window.colour(shot, x, y) if y < bottom else (0, 0, 0)
        face = all(abs(a - b) < 24 for a, b in zip(c, FACE))
        if face and start is None:
            start = y
        elif not face and start is not None:
            if y - start > 10:
                rows.append((start + y) // 2)
            start = None
    return rows


def cell_centre(cell):
    return (8 + (cell % 8) * 38 + 19, 8 + (cell // 8) * 38 + 19)


class Window:
    def __init__(self, session):
        self.session = session
        self.id = session.wait_game_window(480, 320)
        self.x, self.y = session.origin

    def shot(self, name=None):
        return self.session.screenshot(name)

    def colour(self, shot, x, y):
        return shot.colour_at(self.x + x, self.y + y)

    def count(self, shot, box, test):
        left, top, right, bottom = box
        return sum(1 for y in range(top, bottom) for x in range(left, right) if test(self.colour(shot, x, y)))

    def click(self, point):
        self.session.move(600, 300)
        time.sleep(0.1)
        self.session.click(point[0], point[1])
        time.sleep(0.5)

    def drag(self, start, end):
        self.session.move(*start)
        time.sleep(0.1)
        self.session.mouse_down()
        time.sleep(0.15)
        for step in range(1, 9):
            self.session.move(start[0] + (end[0] - start[0]) * step // 8, start[1] + (end[1] - start[1]) * step // 8)
            time.sleep(0.04)
        time.sleep(0.15)
        held = self.shot("drag.png")
        self.session.mouse_up()
        time.sleep(0.5)
        return held


def dark(colour):
    return max(colour) < 100


def piece_on(window, shot, cell):
    """A piece's outline shows as dark pixels on a light square."""
    x, y = cell_centre(cell)
    return window.count(shot, (x - 14, y - 16, x + 14, y + 17), dark) > 20


def text_extent(window, shot, box):
    """The leftmost and rightmost columns of white text in the box."""
    left, top, right, bottom = box
    columns = [x for x in range(left, right) for y in range(top, bottom, 2)
               if all(c > 220 for c in window.colour(shot, x, y))]
    return (min(columns), max(columns)) if columns else None


def keep_card(session):
    """A copy of the run's memory card, for the next run."""
    card = tempfile.mkdtemp(prefix="tav-card-")
    for name in os.listdir(os.path.join(session.workdir, "card")):
        shutil.copy(os.path.join(session.workdir, "card", name), card)
    return card


def restarted(build, card):
    """A new run of world 6 on the kept memory card."""
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "6"], assets=os.path.join(build, "assets"))
    for name in os.listdir(card):
        shutil.copy(os.path.join(card, name), os.path.join(session.workdir, "card"))
    shutil.rmtree(card)
    return session


def open_chess(window, mode):
    """Chess is the first of the game buttons, which stand as the skin sizes them."""
    games = button_rows(window, window.shot(), 130, 70, 320)
    check(games, "no game buttons")
    window.click((240, games[0]))
    window.click(mode)


def local_games(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "6"], assets=os.path.join(build, "assets"))
    conf_for(session)
    with session:
        window = Window(session)
        time.sleep(1.5)
        shot = window.shot("games.png")
        check(window.count(shot, (120, 10, 360, 44), lambda c: abs(c[0] - GOLD[0]) < 30 and abs(c[2] - GOLD[2]) < 40)
              > 100, "the title is not shown")
        games = button_rows(window, shot, 130, 70, 320)
        check(len(games) == 4, "the game buttons stand at rows %s" % games)
        for y in games:
            check(text_extent(window, shot, (124, y - 10, 356, y + 10)), "no title on the game button at y %d" % y)

        open_chess(window, SIDE_BY_SIDE)
        window.click(list_button(0))
        window.click(PLAY)
        board = window.shot("board.png")
        check(piece_on(window, board, 52) and not piece_on(window, board, 36), "the pawn does not stand on E2")
        # The players' names stand inside the screen, the one to move in red.
        red = window.count(board, (330, 0, 480, 24), lambda c: c[0] > 200 and c[1] < 80 and c[2] < 80)
        check(red > 20, "the name of the player to move is not shown in red")
        check(window.count(board, (330, 96, 480, 124), lambda c: min(c) > 220) > 20, "the second name is not shown")
        light = window.colour(board, cell_centre(36)[0], cell_centre(36)[1])
        check(light[0] > 200 and light[2] < 200, "E4 is not a light square: %s" % (light,))

        held = window.drag(cell_centre(52), cell_centre(36))
        # While dragged, the legal targets E3 and E4 are lit in green.
        lit = window.colour(held, cell_centre(44)[0] - 14, cell_centre(44)[1])
        check(lit[1] > lit[0] and lit[1] > lit[2], "E3 is not lit while the pawn is held: %s" % (lit,))
        moved = window.shot("moved.png")
        check(piece_on(window, moved, 36), "the pawn did not reach E4")
        check(not piece_on(window, moved, 52), "the pawn is still on E2")
        check(text_extent(window, moved, (326, 188, 466, 228)), "the status shows no move")
        session.gallery(6)
        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        check("halted" not in session.log(), "the program halted")
        check(os.path.exists(os.path.join(session.workdir, "card", "3_0.gam")), "no game saved on the card")
        spans = sounds(samples_of(session.file("out.wav")))
        check(len(spans) >= 1, "no click was heard")
        card = keep_card(session)

    session = restarted(build, card)
    with session:
        window = Window(session)
        time.sleep(1.5)
        open_chess(window, SIDE_BY_SIDE)
        listed = window.shot("listed.png")
        saved = text_extent(window, listed, (24, 56, 216, 80))
        free = text_extent(window, listed, (24, 110, 216, 134))
        check(saved and free and saved[1] - saved[0] < free[1] - free[0] - 10,
              "the saved game is not listed as a game: %s against %s" % (saved, free))
        window.click(list_button(0))
        window.click(PLAY)
        board = window.shot("reopened.png")
        check(piece_on(window, board, 36) and not piece_on(window, board, 52), "the reopened game lost its move")
        session.close_window()
        check(session.wait_exit() == 0, "the second run did not end with status 0")


class Service(http.server.BaseHTTPRequestHandler):
    requests = []

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        command = url.path.rsplit("/", 1)[-1]
        Service.requests.append((command, dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))))
        replies = {"getGameList": "<nemResult success=\"true\"/>",
                   "createGameState": "<nemResult success=\"true\"><game gid=\"77\"/></nemResult>",
                   "addGamePlayer": "<nemResult success=\"true\"><player idx=\"0\"/></nemResult>"}
        body = replies.get(command, "<nemResult success=\"true\"><state>x</state></nemResult>").encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def wait_for(condition, timeout=10):
    end = time.monotonic() + timeout
    while not condition() and time.monotonic() < end:
        time.sleep(0.1)
    return condition()


def network_game(build):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Service)
    server.timeout = 1
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    address = "http://127.0.0.1:%d/nemrest/" % server.server_address[1]
    try:
        session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "6", "-nem.base_address", address],
                                   assets=os.path.join(build, "assets"))
        with session:
            window = Window(session)
            time.sleep(1.5)
            open_chess(window, NETWORK)
            check(wait_for(lambda: len(Service.requests) >= 1), "the game list was never asked for")
            window.click(list_button(0))
            check(wait_for(lambda: len(Service.requests) >= 4), "the new game's requests did not all come")
            commands = [command for command, _ in Service.requests]
            check(commands[:4] == ["getGameList", "createGameState", "addGamePlayer", "makeGameMove"],
                  "the requests came as %s" % commands)
            listing, created, joined, first = [arguments for _, arguments in Service.requests[:4]]
            check(listing["gtype"] == "3" and listing["ss"] == "ssid" and len(listing["uid"]) == 32,
                  "the list request was %s" % listing)
            check(created["gtype"] == "3", "the game was created as %s" % created)
            check(joined["gid"] == "77" and joined["idx"] == "0", "the player joined as %s" % joined)
            check(first["gid"] == "77" and first["move"] == "" and first["new"].startswith("xy2000808"),
                  "the first move was %s" % first)
            window.click(PLAY)
            window.drag(cell_centre(52), cell_centre(36))
            check(wait_for(lambda: len(Service.requests) >= 5), "the pawn's move was not sent")
            command, move = Service.requests[4]
            check(command == "makeGameMove" and move["move"] == "5236" and move["new"].startswith("xy2100808"),
                  "the pawn's move went as %s %s" % (command, move))
            session.close_window()
            check(session.wait_exit() == 0, "the network run did not end with status 0")
            check("0" * 32 not in session.log(), "the user id reached the log")
    finally:
        server.shutdown()
        server.server_close()

CREAM = (255, 246, 216)
HEART = (240, 69, 90)


def near(colour, reference, slack=30):
    return all(abs(a - b) < slack for a, b in zip(colour, reference))


def hearts(window, shot):
    """The lives drawn one icon width apart from the left of their item."""
    return sum(1 for left in (338, 362, 386, 410, 434)
               if window.count(shot, (left + 4, 200, left + 20, 216), lambda c: near(c, HEART, 40)) > 20)


def gold_pixels(window, shot, box):
    left, top, right, bottom = box
    return {(x, y) for y in range(top, bottom) for x in range(left, right) if near(window.colour(shot, x, y), GOLD, 40)}


def open_tracer(window):
    """The tracer is the second game button."""
    games = button_rows(window, window.shot(), 130, 70, 320)
    check(len(games) == 4, "no tracer button among %s" % games)
    window.click((240, games[1]))
    window.click(SIDE_BY_SIDE)


def digit_cells(window, shot):
    """The cells whose disc shows a digit, with the dark ink of the digit."""
    found = {}
    for cell in range(64):
        x, y = cell_centre(cell)
        box = (x - 13, y - 13, x + 13, y + 13)
        if window.count(shot, box, lambda c: near(c, CREAM)) > 80:
            found[cell] = window.count(shot, (x - 9, y - 9, x + 9, y + 9), dark)
    return found


def four_digits(window, shot):
    """Four discs, each with its digit's ink."""
    cells = digit_cells(window, shot)
    return len(cells) == 4 and all(ink > 5 for ink in cells.values())


def tracer_game(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "6"], assets=os.path.join(build, "assets"))
    with session:
        window = Window(session)
        time.sleep(1.5)
        open_tracer(window)
        window.click(list_button(0))
        window.click(PLAY)
        # The discs unfold, the stage shows, then the digits come up.
        shown = session.wait_screen(lambda shot: four_digits(window, shot), "level 0's four digits",
                                    timeout=20, name="tracer_digits.png")
        cells = digit_cells(window, shown)
        check(hearts(window, shown) == 2, "the game does not start with two lives")
        score_box = (330, 30, 466, 54)
        before = gold_pixels(window, shown, score_box)
        # "1" has the least ink of the four digits.
        first = min(cells, key=cells.get)
        x, y = cell_centre(first)
        window.session.move(x, y)
        time.sleep(0.1)
        window.session.mouse_down()
        time.sleep(0.4)
        # A short straight stroke off the disc leaves white trail dots.
        for step in range(1, 5):
            window.session.move(x + 4 * step, y)
            time.sleep(0.05)
        trail = (x + 12, y - 6, x + 22, y + 6)
        session.wait_screen(lambda shot: window.count(shot, trail, lambda c: min(c) > 235) > 10,
                            "a trail along the stroke", name="tracer_traced.png")
        check(len(before) > 20, "no score is shown")
        session.wait_screen(lambda shot: len(gold_pixels(window, shot, score_box)) > 20
                            and gold_pixels(window, shot, score_box) != before, "the score changed by the stroke",
                            name="tracer_scored.png")
        # Lifting the button fails the attempt: a life is taken and the game saved.
        window.session.mouse_up()
        session.wait_screen(lambda shot: hearts(window, shot) == 1, "a life taken by the failed attempt",
                            name="tracer_failed.png")
        session.close_window()
        check(session.wait_exit() == 0, "the tracer run did not end with status 0")
        check(os.path.exists(os.path.join(session.workdir, "card", "100_0.gam")), "no tracer game saved")
        card = keep_card(session)

    session = restarted(build, card)
    with session:
        window = Window(session)
        time.sleep(1.5)
        open_tracer(window)
        window.click(list_button(0))
        window.click(PLAY)
        resumed = session.wait_screen(lambda shot: four_digits(window, shot), "the resumed level's digits",
                                      timeout=20, name="tracer_resumed.png")
        check(hearts(window, resumed) == 1, "the resumed game does not keep its one life")
        session.close_window()
        check(session.wait_exit() == 0, "the second tracer run did not end with status 0")


def test(build):
    local_games(build)
    tracer_game(build)
    network_game(build)


if __name__ == "__main__":
    tavdrive.main(test)
