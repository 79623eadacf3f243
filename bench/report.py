#!/usr/bin/env python3
"""Sets each world's frame report beside its floor's (the bare freeglut
program replaying one recorded frame of that world, measured in the same run)
and prints one Markdown table of every world, marking the targets missed.
    python3 bench/report.py FOLDER [WORLD...]"""
import os
import sys

ALL_WORLDS = list(range(17))
STEP = 1.0 / 60.0

# The targets: CPU per frame within 1.1 x the floor's; 60 turns a second to
# 0.1 %; the p99 swap interval within 1 ms of the step; the first drawn
# picture within 300 ms of the start; no heap allocation of the program's own
# in steady play (the GL driver's and X's, which the floor makes as well, are
# shown beside it); peak memory within 16 MiB of the floor's.
CPU_RATIO = 1.1
TURNS_PER_SECOND = 60.0
TURNS_TOLERANCE = 0.001
DEVIATION_MS = 1.0
FIRST_DRAWN_MS = 300.0
MEMORY_OVER_MIB = 16.0
MISSED = " ✗"


def read(path):
    figures = {}
    with open(path) as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            try:
                figures[key] = float(value)
            except ValueError:
                figures[key] = value
    return figures


def ratio(a, b):
    return a / b if b else float("inf")


def figure(text, met):
    return text if met else text + MISSED


THREAD_KINDS = ("main", "llvmpipe")


def thread_ms(figures, kind):
    return figures.get("thread_cpu_ms_per_frame." + kind, 0.0)


def other_threads_ms(figures):
    """CPU of the threads neither main nor rasteriser (audio, MIDI, ...)."""
    return figures["cpu_ms_per_frame"] - sum(thread_ms(figures, kind) for kind in THREAD_KINDS)


def cpu_cells(w, f):
    """The process's ratio (target), the main and rasteriser threads', and
    the other threads' own milliseconds, world and floor."""
    cpu = ratio(w["cpu_ms_per_frame"], f["cpu_ms_per_frame"])
    cells = [figure("%.2f" % cpu, cpu <= CPU_RATIO)]
    cells += ["%.2f" % ratio(thread_ms(w, kind), thread_ms(f, kind)) for kind in THREAD_KINDS]
    cells.append("%.2f / %.2f" % (max(0.0, other_threads_ms(w)), max(0.0, other_threads_ms(f))))
    return cells


def row(world, w, f):
    turns = w["turns_per_second"]
    dev = w["swap_dev_ms_p99"]
    first = w["first_drawn_ms"]
    allocs = w.get("heap_allocs_per_frame.program", w["heap_allocs_per_frame"])
    over = w["peak_rss_mib"] - f["peak_rss_mib"]
    pixels = f.get("pixels_identical")
    if pixels is None:
        pixel_cell = "-"
    elif pixels == 1.0:
        pixel_cell = "yes"
    else:
        pixel_cell = "no (%d differ)%s" % (f.get("pixels_differing", 0), MISSED)
    cells = ["%d" % world, "%.2f / %.2f" % (w["cpu_ms_per_frame"], f["cpu_ms_per_frame"])]
    cells += cpu_cells(w, f)
    cells += [figure("%.2f" % turns, abs(turns - TURNS_PER_SECOND) <= TURNS_PER_SECOND * TURNS_TOLERANCE),
              "%.2f / %s (%.2f)" % (w["swap_dev_ms_p50"], figure("%.2f" % dev, dev <= DEVIATION_MS),
                                    f["swap_dev_ms_p99"]),
              figure("%.0f" % first, 0.0 <= first < FIRST_DRAWN_MS) if first >= 0.0 else "none" + MISSED,
              "%s / %.1f / %.1f" % (figure("%.2f" % allocs, allocs == 0.0), w["heap_allocs_per_frame"],
                                    f["heap_allocs_per_frame"]),
              figure("%+.1f" % over, over <= MEMORY_OVER_MIB),
              pixel_cell,
              "yes" if w.get("played") == 1.0 else "idle"]
    return "| " + " | ".join(cells) + " |"


def main():
    folder = sys.argv[1]
    worlds = [int(w) for w in sys.argv[2:]] or ALL_WORLDS
    rows, missing, floors, threads = [], [], set(), set()
    for world in worlds:
        wpath = os.path.join(folder, "frame-world%d.txt" % world)
        fpath = os.path.join(folder, "frame-floor%d.txt" % world)
        if not (os.path.exists(wpath) and os.path.exists(fpath)):
            missing.append("world %d: no report (see %s.log)" % (world, wpath[:-4]))
            continue
        w, f = read(wpath), read(fpath)
        floors.add("the replayed frame" if "pixels_identical" in f else "a clear only (no recording)")
        threads.add("%g" % w["lp_num_threads"] if isinstance(w.get("lp_num_threads"), float) else str(w.get("lp_num_threads")))
        rows.append(row(world, w, f))
    lines = ["Every world in play against its floor; LP_NUM_THREADS=%s; floor: %s; %s: target missed."
             % (", ".join(sorted(threads)) or "-", ", ".join(sorted(floors)) or "-", MISSED.strip()),
             "",
             "| world | CPU ms/frame world / floor | CPU ratio (≤ %.1f) | main | rasteriser | other threads ms "
             "| turns/s (60.0 ± 0.1 %%) | \\|interval − 1/60 s\\| p50 / p99 ms (≤ %.0f) (floor's p99) | first drawn picture ms (< %.0f) "
             "| allocations/frame: program's own (0) / all / floor's all "
             "| peak memory over floor MiB (≤ %.0f) | pixels identical | played |"
             % (CPU_RATIO, DEVIATION_MS, FIRST_DRAWN_MS, MEMORY_OVER_MIB),
             "|" + "---|" * 13]
    lines += rows
    if missing:
        lines += [""] + missing
    print("\n".join(lines))


if __name__ == "__main__":
    main()
