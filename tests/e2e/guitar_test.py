"""World 3, the guitar strummer, end to end on the generated assets: the menu's
PLAY button opens the guitar; a drag down the strum area sends the six open
strings' notes on channel 0 in the order it crosses them (the virtual MIDI
recorder's log); the C major button changes them and the fretboard shows the
C shape's finger markers; every note is switched off again; the same drag
through the General MIDI synth, rendered to its WAV, starts six notes one after
another at the strings' pitches; closing the window ends the run with status 0."""

import math
import os
import time

import tavdrive
from tavdrive import check
from template_test import samples_of

PLAY = (240, 288)
C_MAJOR = (21, 275)
STRUM_X = 380
# The strings' lines, string 0 (high E) at the top.
LINES = [27 + 42 * s for s in range(6)]
OPEN = [64, 59, 55, 50, 45, 40]
C_SHAPE = [64, 60, 55, 52, 48]
RATE = 44100


def near(colour, expected, tolerance=50):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def session_writing(build, variable, name):
    """A run of world 3 whose MIDI output the variable sends to the session's named file."""
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "3"], assets=os.path.join(build, "assets"))
    path = session.file(name)
    session.extra_env[variable] = path
    return session, path


def start(session):
    window = session.wait_game_window(480, 320)
    session.move(470, 200)
    menu = session.wait_screen(lambda shot: near(shot.colour_at(240, 30), (232, 154, 44)), "the menu's title")
    check(near(menu.colour_at(240, 288), (232, 154, 44)), "no PLAY button: %s" % (menu.colour_at(240, 288),))
    session.click(*PLAY)
    session.move(470, 200)
    # The open-string rings appear left of the nut.
    return session.wait_screen(lambda shot: near(shot.colour_at(28 + 9, LINES[0]), (76, 224, 112)),
                               "the open-string markers", name="open.png")


def strum(session, pause=0.08):
    """Down the strum area, a few pixels a frame, so each string is crossed alone."""
    session.move(STRUM_X, 10)
    session.mouse_down()
    time.sleep(0.2)
    for y in range(16, 256, 8):
        session.move(STRUM_X, y)
        time.sleep(pause)
    session.mouse_up()
    session.move(470, 200)


def messages(path):
    """(status, data1, data2) of every message the recorder wrote (data2 0
    for two-byte messages)."""
    found = []
    with open(path) as log:
        for line in log:
            parts = [int(p, 16) for p in line.split()[1:]]
            if len(parts) in (2, 3):
                found.append(tuple(parts + [0] * (3 - len(parts))))
    return found


def note_ons(found):
    return [note for status, note, velocity in found if status == 0x90]


def hanging(found):
    """The notes switched on and not off again."""
    down = set()
    for status, note, velocity in found:
        if status == 0x90:
            down.add(note)
        elif status == 0x80:
            down.discard(note)
    return down


def test_log(build):
    session, log_path = session_writing(build, "TAV_MIDI_LOG", "midi.log")
    with session:
        start(session)
        strum(session)
        time.sleep(0.3)
        first = messages(log_path)
        check((0xC0, 24, 0) in first, "no program change to the nylon guitar: %s" % first[:4])
        check(note_ons(first) == OPEN, "the open strings sent %s" % note_ons(first))

        session.click(*C_MAJOR)
        session.move(470, 200)
        shot = session.wait_screen(lambda s: near(s.colour_at(68, LINES[1]), (240, 106, 58)), "the C shape",
                                   name="cmajor.png")
        # Held fingers on B fret 1, D fret 2 and A fret 3; low E muted by a
        # red cross; high E and G still open.
        for x, string in ((108, 3), (148, 4)):
            check(near(shot.colour_at(x, LINES[string]), (240, 106, 58)),
                  "no finger on string %d: %s" % (string, shot.colour_at(x, LINES[string])))
        check(near(shot.colour_at(28, LINES[5]), (255, 64, 64)), "low E is not muted: %s" % (shot.colour_at(28, LINES[5]),))
        for string in (0, 2):
            check(near(shot.colour_at(28 + 9, LINES[string]), (76, 224, 112)), "string %d is not open" % string)
        check(not near(shot.colour_at(28 + 9, LINES[1]), (76, 224, 112)), "string 1 still shows open")
        session.gallery(3)

        strum(session)
        # Every string rings for three seconds of the game's clock, which a
        # loaded machine slows.
        end = time.monotonic() + 15
        while hanging(messages(log_path)):
            check(time.monotonic() < end, "notes left hanging: %s" % sorted(hanging(messages(log_path))))
            time.sleep(0.2)
        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        log = session.log()
        check("halted" not in log and "ERROR: AddressSanitizer" not in log, "the program failed:\n" + log[-3000:])
        found = messages(log_path)

    second = note_ons(found)[len(OPEN):]
    check(second == C_SHAPE, "the C major strum sent %s" % second)
    for status, note, velocity in found:
        if status == 0x90:
            check(80 <= velocity <= 127, "velocity %d outside 80..127" % velocity)
    print("open %s, C major %s, %d messages" % (note_ons(found)[:6], second, len(found)))


def goertzel(samples, frequency, rate):
    """The power of one frequency in the samples."""
    w = 2.0 * math.pi * frequency / rate
    coefficient = 2.0 * math.cos(w)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + coefficient * s1 - s2, s1
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2


def onset(samples, rate, note):
    """The time (s) at which the note's fundamental first grows past a
    quarter of its loudest: 0.1 s windows every 25 ms. A lower string's
    overtones reach a higher string's pitch only once it sounds itself, so
    each pitch first rises at its own string's onset."""
    frequency = 440.0 * 2 ** ((note - 69) / 12.0)
    window, hop = int(0.1 * rate), int(0.025 * rate)
    band = [goertzel(samples[i:i + window], frequency, rate) for i in range(0, len(samples) - window, hop)]
    loudest = max(band)
    check(loudest > 0, "note %d is never heard" % note)
    return next(i for i, power in enumerate(band) if power > 0.25 * loudest) * hop / float(rate)


def test_heard(build):
    session, wav = session_writing(build, "TAV_MIDI_SYNTH_WAV", "synth.wav")
    with session:
        start(session)
        strum(session, pause=0.12)
        time.sleep(1.0)
        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        stereo = samples_of(wav)
    # The left channel, four samples summed to one: the strings lie below 400 Hz.
    left = stereo[::2]
    samples = [sum(left[i:i + 4]) for i in range(0, len(left) - 4, 4)]
    starts = [onset(samples, RATE / 4.0, note) for note in OPEN]
    gaps = [later - earlier for earlier, later in zip(starts, starts[1:])]
    check(all(gap > 0.2 for gap in gaps), "the strings did not start one after another: %s" % starts)
    print("the open strings start at %s s" % [round(t, 2) for t in starts])


def test(build):
    test_log(build)
    test_heard(build)


if __name__ == "__main__":
    tavdrive.main(test)
