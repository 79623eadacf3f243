"""World 4, the MIDI processing station, end to end on the generated assets
with the virtual MIDI recorder as its output: the construction messages
lead the log (program 24 on channel 0, then sustain on channels 4 to 15);
the key Z plays note 36 on channel 0 and a dot stands on that piano key
while it is held; a click on the piano plays its key; a profile set saved under note 36 and loaded again plays
the same way; closing the window ends the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check

START_BUTTON = (320, 252)
SAVE_BUTTON = (501, 58)
LOAD_BUTTON = (591, 58)
PIANO_LEFT, PIANO_TOP, WHITE_WIDTH, WHITE_HEIGHT = 14, 318, 12, 150
DOT_RED = (232, 64, 76)
KEY_WHITE = (244, 241, 232)
# The first lines of the saved file: channel 0's pass-through profile.
SAVED_START = (b"<JOV>\r\n<jov_channel>\r\n<jov_profile>\r\n<note_range from=\"0\" to=\"87\"/>\r\n"
               b"<note process=\"process_null\">\r\n</note>\r\n<output process=\"out_midi\">\r\n</output>\r\n"
               b"</jov_profile>\r\n</jov_channel>\r\n<jov_channel>\r\n")


def is_black(note):
    return note % 12 in (1, 3, 6, 8, 10)


def white_key_centre(note):
    whites = sum(1 for n in range(note) if not is_black(n))
    return PIANO_LEFT + whites * WHITE_WIDTH + WHITE_WIDTH // 2


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def shows_dot(shot, x, y):
    """The red dot covers the point or one beside it (its highlight is paler)."""
    return any(near(shot.colour_at(x + dx, y + dy), DOT_RED) for dx in (-2, 0, 2) for dy in (-2, 0, 2))


def messages(session):
    """The recorder's messages, the bytes of each line without its time."""
    path = session.file("midi.log")
    if not os.path.exists(path):
        return []
    with open(path) as log:
        return [" ".join(line.split()[1:]).upper() for line in log if line.strip()]


def wait_message(session, text, count=1, timeout=5):
    end = time.time() + timeout
    while time.time() < end:
        if messages(session).count(text) >= count:
            return
        time.sleep(0.1)
    check(False, "the MIDI log has not %d of %s:\n%s" % (count, text, "\n".join(messages(session)[-20:])))


def play_z(session):
    session.key_down("z")
    time.sleep(0.4)
    session.key_up("z")
    time.sleep(0.3)


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "4"], assets=os.path.join(build, "assets"))
    session.extra_env["TAV_MIDI_LOG"] = session.file("midi.log")
    with session:
        window = session.wait_game_window(640, 480)
        time.sleep(1.0)
        session.screenshot("menu.png")
        session.click(*START_BUTTON)
        session.move(630, 300)
        time.sleep(1.0)

        start = messages(session)
        check(start[:1] == ["C0 18"], "the log does not start with program 24 on channel 0: %s" % start[:3])
        sustain = ["%X 40 41" % (0xB0 + channel) for channel in range(4, 16)]
        check(start[1:13] == sustain, "no sustain on channels 4 to 15: %s" % start[1:13])

        x = white_key_centre(36)
        dot_at = (x, PIANO_TOP + WHITE_HEIGHT - 6)
        before = session.screenshot("idle.png")
        check(near(before.colour_at(*dot_at), KEY_WHITE), "the key of note 36 is not white: %s"
              % (before.colour_at(*dot_at),))
        session.key_down("z")
        wait_message(session, "90 24 78")
        held = session.wait_screen(lambda shot: shows_dot(shot, *dot_at), "the dot on note 36", name="held.png")
        check(not shows_dot(held, white_key_centre(38), dot_at[1]), "a dot stands on note 38 too")
        session.gallery(4)
        session.key_up("z")
        wait_message(session, "80 24 00")
        session.wait_screen(lambda shot: near(shot.colour_at(*dot_at), KEY_WHITE), "the dot gone", name="free.png")

        # The on-screen piano: a click low on the white key of note 40.
        session.click(white_key_centre(40), PIANO_TOP + WHITE_HEIGHT - 20)
        session.move(630, 300)
        wait_message(session, "90 28 78")
        wait_message(session, "80 28 00")

        session.click(*SAVE_BUTTON)
        session.move(630, 300)
        time.sleep(0.3)
        play_z(session)
        saved = os.path.join(session.workdir, "savedata", "data36.xml")
        check(os.path.exists(saved), "no profile set was saved as data36.xml")
        with open(saved, "rb") as file:
            data = file.read()
        check(data.startswith(SAVED_START), "the saved set starts otherwise:\n%r" % data[:300])
        check(data.endswith(b"</jov_channel>\r\n</JOV>\r\n") and data.count(b"<jov_channel>") == 16,
              "the saved set does not hold 16 channels:\n%r" % data[-200:])

        session.click(*LOAD_BUTTON)
        session.move(630, 300)
        time.sleep(0.3)
        play_z(session)
        count = messages(session).count("90 24 78")
        play_z(session)
        wait_message(session, "90 24 78", count + 1)

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        log = session.log()
        check("halted" not in log and "ERROR: AddressSanitizer" not in log, "the program failed:\n" + log[-3000:])
    print("construction, note 36 with its dot, save and load of data36.xml")


if __name__ == "__main__":
    tavdrive.main(test)
