#!/usr/bin/env python3
"""Sets each world's frame report beside its floor's (the bare freeglut loop
in a window of the same size, measured in the same run) and prints the
figures, the ratios and the targets as a Markdown table."""
import os
import sys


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


def mark(ok):
    return "met" if ok else "MISSED"


def world_table(world, w, f):
    rows = []
    cpu = ratio(w["cpu_ms_per_frame"], f["cpu_ms_per_frame"])
    rows.append(("CPU per frame (process, ms)", w["cpu_ms_per_frame"], f["cpu_ms_per_frame"],
                 "%.2f x" % cpu, "<= 1.5 x", mark(cpu <= 1.5)))
    for kind in ("main", "llvmpipe"):
        key = "thread_cpu_ms_per_frame." + kind
        if key in w and key in f:
            rows.append(("  of which %s thread%s (ms)" % (kind, "s" if kind == "llvmpipe" else ""), w[key], f[key],
                         "%.2f x" % ratio(w[key], f[key]), "", ""))
    rows.append(("update cost per frame (ms)", w["update_ms_per_frame"], None, "", "", ""))
    rows.append(("draw cost per frame (ms)", w["draw_ms_per_frame"], None, "", "", ""))
    rows.append(("frame interval median (ms)", w["interval_ms_p50"], f["interval_ms_p50"],
                 "%.3f x" % ratio(w["interval_ms_p50"], f["interval_ms_p50"]), "", ""))
    rows.append(("frame interval min / max (ms)", "%.2f / %.2f" % (w["interval_ms_min"], w["interval_ms_max"]),
                 "%.2f / %.2f" % (f["interval_ms_min"], f["interval_ms_max"]), "", "", ""))
    dev = w["interval_dev_ms_p99"]
    rows.append(("|interval - 1/60 s| p99 (ms)", dev, f["interval_dev_ms_p99"],
                 "%.2f x" % ratio(dev, f["interval_dev_ms_p99"]), "<= 1 ms", mark(dev <= 1.0)))
    first = w["first_frame_ms"]
    rows.append(("start to first frame (ms)", first, f["first_frame_ms"],
                 "%.2f x" % ratio(first, f["first_frame_ms"]), "< 300 ms", mark(first < 300.0)))
    allocs = w["heap_allocs_per_frame"]
    blocks = w["engine_allocator_blocks_per_frame"]
    rows.append(("heap allocations per frame (operator new)", allocs, f["heap_allocs_per_frame"], "", "0",
                 mark(allocs == 0.0)))
    rows.append(("engine allocator blocks per frame", blocks, None, "", "0", mark(blocks == 0.0)))
    rss = w["peak_rss_mib"] - f["peak_rss_mib"]
    rows.append(("peak resident memory (MiB)", w["peak_rss_mib"], f["peak_rss_mib"],
                 "+%.1f MiB (%.2f x)" % (rss, ratio(w["peak_rss_mib"], f["peak_rss_mib"])), "<= +32 MiB",
                 mark(rss <= 32.0)))

    def cell(v):
        if v is None:
            return "-"
        return "%.3f" % v if isinstance(v, float) else str(v)

    lines = ["### World %d (%dx%d window, %d frames)" % (world, w["window_width"], w["window_height"], w["frames"]),
             "",
             "| figure | world | floor | ratio | target | |",
             "|---|---|---|---|---|---|"]
    for name, a, b, r, target, ok in rows:
        lines.append("| %s | %s | %s | %s | %s | %s |" % (name, cell(a), cell(b), r, target, ok))
    lines.append("")
    lines.append("Draws per turn: %.2f; the engine's update averager (fed the game step): %.1f Hz."
                 % (w["draws_per_frame"], w["engine_update_rate_hz"]))
    lines.append("")
    return lines


def main():
    folder = sys.argv[1]
    lines = []
    for world in (16, 0):
        wpath = os.path.join(folder, "frame-world%d.txt" % world)
        fpath = os.path.join(folder, "frame-floor%d.txt" % world)
        if not (os.path.exists(wpath) and os.path.exists(fpath)):
            lines.append("World %d: no report (see %s.log)" % (world, wpath[:-4]))
            continue
        lines += world_table(world, read(wpath), read(fpath))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
