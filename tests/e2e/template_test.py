"""The game template's world base end to end: a test world on its own design
opens on the menu screen; a click on the menu's button shows the game screen
and plays the cue "gamestart"; failing returns to the menu after a second;
completing shows the completion screen; a save written in one run is read
back by the next."""

import os
import re
import shutil
import time
import struct

import tavdrive
from tavdrive import check

GREY = (128, 128, 128)
BUTTON = (110, 240)  # inside the menu's button (96..224 x 225..255), clear of its label
RATE = 22050
# The test program writes its world's design into a folder of its own there.
TEST_DESIGN = ("gui13",)


def conf_for(session, rate=RATE):
    """openal-soft writes the mix at the rate into the session's file out.wav."""
    path = session.file("alsoft.conf")
    with open(path, "w") as conf:
        conf.write("[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=%d\n"
                   "[wave]\nfile=%s\n" % (rate, session.file("out.wav")))
    session.extra_env["ALSOFT_CONF"] = path


def samples_of(path):
    """The 16-bit mono samples of a RIFF/WAVE file, plain or extensible."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", "%s is not a WAVE file" % path)
    position = 12
    while position + 8 <= len(data):
        kind, size = data[position:position + 4], struct.unpack("<I", data[position + 4:position + 8])[0]
        if kind == b"data":
            # The writer may leave the size open while it runs: take what is there.
            body = data[position + 8:position + 8 + size] if size else data[position + 8:]
            body = body[:len(body) // 2 * 2]
            return list(struct.unpack("<%dh" % (len(body) // 2), body))
        position += 8 + size + (size & 1)
    raise tavdrive.Failure("%s has no data" % path)


def sounds(samples, gap=0.15):
    """(first, last) sample of each stretch louder than a tenth of the loudest,
    stretches closer than the gap joined."""
    limit = max(abs(s) for s in samples) // 10
    loud = [i for i, s in enumerate(samples) if abs(s) > limit]
    spans = []
    for i in loud:
        if spans and i - spans[-1][1] < gap * RATE:
            spans[-1][1] = i
        else:
            spans.append([i, i])
    return spans


def crossing_rate(samples, first, last):
    """Zero crossings a second: twice the frequency of a plain tone."""
    part = samples[first:last]
    crossings = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
    return crossings * RATE / max(1, len(part))


def pitch_profile(samples, first):
    """The crossing rate of each twentieth of a second over a sound's first 0.35 s."""
    step = RATE // 20
    return [crossing_rate(samples, first + i * step, first + (i + 1) * step) for i in range(7)]


def press(session, point):
    """Clicks, then moves the pointer's picture out of the way of the checks."""
    session.click(*point)
    session.move(300, 470)


def menu_shown(shot):
    return not shot.is_colour(*BUTTON, GREY, tolerance=10) and not shot.is_colour(160, 20, (255, 255, 255))


def game_shown(shot):
    # The white line at the top, and no button.
    top = any(shot.is_colour(x, y, (255, 255, 255), tolerance=40) for x in range(120, 200) for y in range(10, 32))
    return top and shot.is_colour(*BUTTON, GREY, tolerance=10)


def completion_shown(shot):
    line = any(shot.is_colour(x, y, (255, 255, 255), tolerance=40) for x in range(110, 210) for y in range(90, 112))
    return line and not shot.is_colour(BUTTON[0], 400, GREY, tolerance=10) and shot.is_colour(*BUTTON, GREY, tolerance=10)


def test(build):
    program = os.path.join(build, "e2e_template")
    assets = os.path.join(build, "assets")
    session = tavdrive.Session(program, ["-game", "13"], assets=assets, writable=TEST_DESIGN)
    conf_for(session)
    with session:
        session.wait_window("TAV: The Engine")
        session.wait_output("state 1")
        session.move(300, 470)
        check("music volume 0.60" in session.output(), "the first run did not start from the defaults")
        time.sleep(1.5)  # the menu's cue has ended by now
        check(menu_shown(session.screenshot("menu.png")), "the menu screen is not shown")

        press(session, BUTTON)
        session.wait_output("state 2")
        session.wait_screen(game_shown, "the game screen after the click", name="game.png")

        time.sleep(1.0)
        session.key("f")
        session.wait_output("state 3")
        session.wait_output("state 2\nstate 3\nstate 1", timeout=5)
        session.wait_screen(menu_shown, "the menu back after the failure", name="failed.png")

        press(session, BUTTON)
        session.wait_output("state 1\nstate 2")
        time.sleep(0.2)
        session.key("c")
        session.wait_output("state 4")
        session.wait_screen(completion_shown, "the completion screen", name="completion.png")

        session.key("s")
        session.wait_output("saved 1")
        session.close_window()
        check(session.wait_exit() == 0, "the first run did not end with status 0")
        check("halted" not in session.log(), "the program halted:\n" + session.log())

        # The mix: the menu's cue, then the click's.
        recorded = samples_of(session.file("out.wav"))
        spans = sounds(recorded)
        check(len(spans) >= 2, "the mix holds %d sounds" % len(spans))
        reference = samples_of(os.path.join(assets, "audio13", "gamestart.dat.wav"))
        want = pitch_profile(reference, sounds(reference)[0][0])
        got = pitch_profile(recorded, spans[1][0])
        # The rising sweep: each part within 15 % of the cue's own.
        check(all(abs(g - w) < 0.15 * w for g, w in zip(got, want)),
              "the second sound's pitch %s is not gamestart's %s" % (got, want))
        saved = os.path.join(session.workdir, "card", "_0.gam")
        check(os.path.getsize(saved) == 4096, "the save is not a card file")
        kept = os.path.join(build, "template_test_save.gam")
        shutil.copyfile(saved, kept)

    # The next run reads the save of slot 0 at its set-up.
    session = tavdrive.Session(program, ["-game", "13"], assets=assets, writable=TEST_DESIGN)
    os.makedirs(os.path.join(session.workdir, "card"), exist_ok=True)
    shutil.copyfile(kept, os.path.join(session.workdir, "card", "_0.gam"))
    os.remove(kept)
    with session:
        session.wait_window("TAV: The Engine")
        session.wait_output("state 1")
        check("music volume 0.25" in session.output(), "the second run did not read the save:\n" + session.output())
        check("Game set-up: save slot 0 loaded" in session.log(), "the set-up did not report the load")
        session.close_window()
        check(session.wait_exit() == 0, "the second run did not end with status 0")
    print("gamestart heard rising through %s crossings a second" % ", ".join("%.0f" % g for g in got))


if __name__ == "__main__":
    tavdrive.main(test)
