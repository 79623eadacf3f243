"""World 15, the software synthesizer, end to end on the generated assets:
the 480 x 320 window shows the synth panel with its sliders, buttons and
touch pad; the test button sounds a steady tone whose period is 101 samples
(44100/101 Hz) around zero in openal-soft's written WAV; a drag across the pad
plays from the low note loud to the high note soft; the waveform button
shows the next kind's name; closing the window ends the run with status 0."""

import os
import time

import tavdrive
from tavdrive import check
from template_test import conf_for, samples_of

RATE = 44100
AMBER = (255, 166, 64)
KNOB = (255, 222, 140)
TEST_BUTTON = (100, 288)
WAVEFORM_BUTTON = (100, 236)
PAD_LEFT, PAD_TOP, PAD_RIGHT, PAD_BOTTOM = 200, 44, 468, 312
# The first slider's knob at the top of its track, the second's at the bottom.
KNOB_TOP = (42, 86)
KNOB_BOTTOM = (84, 162)


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def spans(samples, limit, gap=0.3):
    """(first, last) sample of each stretch louder than the limit, stretches
    closer than the gap joined."""
    result = []
    for i, s in enumerate(samples):
        if abs(s) > limit:
            if result and i - result[-1][1] < gap * RATE:
                result[-1][1] = i
            else:
                result.append([i, i])
    return result


def rising_crossings(samples):
    """Positions of the upward zero crossings, to a fraction of a sample. A
    crossing counts once the signal has been below a tenth of its peak: the
    writer's dither flickers around zero."""
    limit = peak(samples) // 10
    points = []
    armed = False
    for i in range(1, len(samples)):
        a, b = samples[i - 1], samples[i]
        if b < -limit:
            armed = True
        elif armed and a < 0 <= b:
            points.append(i - 1 + (-a) / float(b - a))
            armed = False
    return points


def frequency(samples):
    """From the middle cycle length: a loaded machine may leave a gap in the
    stream, which stretches one cycle but not the others."""
    points = rising_crossings(samples)
    check(len(points) > 10, "too few cycles to measure: %d" % len(points))
    cycles = sorted(later - earlier for earlier, later in zip(points, points[1:]))
    return RATE / cycles[len(cycles) // 2]


def best_period(samples, low, high):
    """The lag between low and high that matches the signal best."""
    def mismatch(lag):
        return sum(abs(samples[i] - samples[i + lag]) for i in range(len(samples) - lag))
    return min(range(low, high + 1), key=mismatch)


def peak(samples):
    return max(abs(s) for s in samples)


def drag_across_pad(session):
    session.move(PAD_LEFT + 4, PAD_TOP + 6)
    session.mouse_down()
    time.sleep(1.5)
    steps = 20
    for i in range(1, steps + 1):
        session.move(PAD_LEFT + 4 + (PAD_RIGHT - 6 - PAD_LEFT - 4) * i // steps,
                     PAD_TOP + 6 + (PAD_BOTTOM - 6 - PAD_TOP - 6) * i // steps)
        time.sleep(0.05)
    time.sleep(1.8)
    session.mouse_up()


def test(build):
    session = tavdrive.Session(os.path.join(build, "tav"), ["-game", "15"], assets=os.path.join(build, "assets"))
    # The writer runs at the stream's own rate, so no resampling blurs the period.
    conf_for(session, RATE)
    with session:
        window = session.wait_game_window(480, 320)
        session.move(470, 10)
        time.sleep(1.5)
        shot = session.screenshot("panel.png")
        check(near(shot.colour_at(24, 21), AMBER), "the title panel is not shown: %s" % (shot.colour_at(24, 21),))
        teal = shot.colour_at(330, 120)
        check(teal[1] > 90 and teal[2] > 80 and teal[0] < 60, "the pad is not shown: %s" % (teal,))
        # The knobs are gold discs; where a knob is not, the slider's well is dark.
        for (x, y), knob in ((KNOB_TOP, True), (KNOB_BOTTOM, True), ((42, 162), False), ((84, 86), False)):
            colour = shot.colour_at(x, y)
            check(near(colour, KNOB) == knob, "the knob at (%d, %d) is %s: %s" % (x, y, knob and "missing" or "there", colour))

        session.click(*TEST_BUTTON)
        session.move(470, 10)
        time.sleep(3.0)
        session.click(*TEST_BUTTON)
        session.move(470, 10)
        time.sleep(1.2)

        drag_across_pad(session)
        time.sleep(1.0)

        before = session.screenshot("sine.png")
        session.click(*WAVEFORM_BUTTON)
        session.move(470, 10)
        time.sleep(0.5)
        after = session.screenshot("sawtooth.png")
        label = [(x, y) for y in range(224, 250) for x in range(72, 128)]
        changed = sum(1 for x, y in label if before.colour_at(x, y) != after.colour_at(x, y))
        check(changed > 40, "the waveform button's name did not change (%d pixels)" % changed)
        session.gallery(15)

        session.close_window()
        check(session.wait_exit() == 0, "the run did not end with status 0")
        log = session.log()
        check("halted" not in log and "ERROR: AddressSanitizer" not in log, "the program failed:\n" + log[-3000:])
        samples = samples_of(session.file("out.wav"))

    # The start cue, the test tone, the pad's note.
    found = spans(samples, 8)
    check(len(found) >= 3, "expected the cue, the tone and the pad note; heard %s" % found)
    tone, pad = found[-2], found[-1]
    check(2.5 * RATE < tone[1] - tone[0] < 4.5 * RATE, "the test tone lasted %d samples" % (tone[1] - tone[0]))
    steady = samples[tone[0] + int(1.4 * RATE):tone[1] - int(0.6 * RATE)]
    heard = frequency(steady)
    check(abs(heard - RATE / 101.0) < 0.3, "the test tone is %.2f Hz, not 44100/101" % heard)
    period = best_period(steady[:8000], 90, 112)
    check(period == 101, "the test tone repeats every %d samples" % period)
    mean = sum(steady) / float(len(steady))
    check(abs(mean) < 0.02 * peak(steady), "the test tone is not centred on zero: mean %.1f" % mean)

    low = samples[pad[0] + int(0.5 * RATE):pad[0] + int(1.3 * RATE)]
    high = samples[pad[1] - int(1.2 * RATE):pad[1] - int(0.5 * RATE)]
    low_hz, high_hz = frequency(low), frequency(high)
    check(abs(low_hz - RATE / 338.0) < 0.5, "the pad's left edge plays %.2f Hz, not note 48" % low_hz)
    check(abs(high_hz - RATE / 169.0) < 0.5, "the pad's right edge plays %.2f Hz, not note 60" % high_hz)
    check(peak(high) * 3 < peak(low), "the bottom of the pad is not softer: %d against %d" % (peak(high), peak(low)))
    print("test tone %.3f Hz (period %d), pad %.2f Hz loud %d -> %.2f Hz soft %d"
          % (heard, period, low_hz, peak(low), high_hz, peak(high)))


if __name__ == "__main__":
    tavdrive.main(test)
