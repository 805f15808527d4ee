#!/usr/bin/env python3
"""Turns a balance sweep's runs into a CSV table and an SVG report (standard library only).

  python3 tools/balance.py collect RUNS_DIR OUT.csv   one row per run folder RUNS_DIR/<seed>/
  python3 tools/balance.py report IN.csv OUT.svg      distributions a designer opens in a browser

scripts/balance.sh writes a run folder per seed: `summary.json` (the game's --summary-json),
`exit` (the exit code; 124 or 137 when the time limit killed it) and `wall` (wall seconds).
A run without a readable summary or with a failing exit code is a row of its own, marked
"crashed" or "timeout", and is named on stderr: nothing is dropped silently.
"""
import csv
import json
import math
import os
import statistics
import sys
from xml.sax.saxutils import escape

COLUMNS = [
    "seed", "status", "exit_code", "wall_seconds", "game_seconds", "days_played", "day_reached",
    "deaths", "kills", "caps_earned", "caps_spent", "tutorial_end_second", "gate1_day", "gate2_day",
    "weapons_unlocked", "upgrades_bought", "frame_ms_avg", "frame_ms_worst", "frame_ms_p99",
]
# What `timeout` exits with when it ended the run (TERM, then KILL after the grace).
TIMEOUT_CODES = (124, 137)


def _read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().strip()
    except OSError:
        return None


def _gate_day(summary, gate_id):
    for g in summary.get("gatesOpened") or []:
        if g.get("id") == gate_id:
            return g.get("day")
    return None


def run_row(seed, folder):
    """One CSV row (a dict of COLUMNS) for the run folder of `seed`, and a problem or None."""
    row = dict.fromkeys(COLUMNS, "")
    row["seed"] = seed
    code_text = _read(os.path.join(folder, "exit"))
    code = int(code_text) if code_text and code_text.lstrip("-").isdigit() else None
    row["exit_code"] = "" if code is None else code
    row["wall_seconds"] = _read(os.path.join(folder, "wall")) or ""
    summary = None
    text = _read(os.path.join(folder, "summary.json"))
    if text is not None:
        try:
            summary = json.loads(text)
        except ValueError:
            summary = None
    if code in TIMEOUT_CODES:
        row["status"] = "timeout"
    elif code != 0 or not isinstance(summary, dict):
        row["status"] = "crashed"
    else:
        row["status"] = "ok"
    if isinstance(summary, dict):
        frame = summary.get("frameCostMs") or {}
        tutorial = summary.get("tutorial") or {}
        row.update({
            "game_seconds": summary.get("gameSeconds"),
            "days_played": summary.get("daysPlayed"),
            "day_reached": summary.get("day"),
            "deaths": summary.get("deaths"),
            "kills": summary.get("kills"),
            "caps_earned": summary.get("capsEarned"),
            "caps_spent": summary.get("capsSpent"),
            "tutorial_end_second": tutorial.get("endSecond"),
            "gate1_day": _gate_day(summary, 1),
            "gate2_day": _gate_day(summary, 2),
            "weapons_unlocked": summary.get("weaponsUnlocked"),
            "upgrades_bought": summary.get("upgradesBought"),
            "frame_ms_avg": frame.get("average"),
            "frame_ms_worst": frame.get("worst"),
            "frame_ms_p99": frame.get("p99"),
        })
        for k, v in row.items():
            if v is None:
                row[k] = ""
            elif isinstance(v, float):
                row[k] = round(v, 4 if k.startswith("frame_ms") else 2)
    problem = None
    if row["status"] == "timeout":
        problem = f"seed {seed}: timed out (exit {code})"
    elif row["status"] == "crashed":
        why = "no summary" if text is None else ("unreadable summary" if summary is None else "")
        problem = f"seed {seed}: crashed (exit {'?' if code is None else code}{', ' + why if why else ''})"
    return row, problem


def collect(runs_dir, out_csv):
    seeds = sorted((int(n) for n in os.listdir(runs_dir) if n.isdigit()))
    rows, problems = [], []
    for seed in seeds:
        row, problem = run_row(seed, os.path.join(runs_dir, str(seed)))
        rows.append(row)
        if problem:
            problems.append(problem)
    with open(out_csv, "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=COLUMNS)
        w.writeheader()
        w.writerows(rows)
    for p in problems:
        print(f"balance: {p}", file=sys.stderr)
    return rows, problems


def _num(text):
    try:
        v = float(text)
    except (TypeError, ValueError):
        return None
    return v if math.isfinite(v) else None


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def _per_day(row, column):
    value, days = _num(row.get(column)), _num(row.get("days_played"))
    if value is None or not days or days <= 0:
        return None
    return value / days


def _nice_step(span, bins):
    raw = span / bins if span > 0 else 1.0
    mag = 10 ** math.floor(math.log10(raw))
    for m in (1, 2, 2.5, 5, 10):
        if raw <= m * mag:
            return m * mag
    return 10 * mag


def histogram(values, integer=False, bins=10):
    """(edges, counts): integer data get one bar per whole number, others about `bins` bars of a
    round width. An empty list gives no bars."""
    if not values:
        return [], []
    lo, hi = min(values), max(values)
    if integer:
        lo, hi = math.floor(lo) - 1, math.floor(hi) + 1
        step = max(1, math.ceil((hi - lo + 1) / 30))
        edges = [lo + i * step for i in range(int((hi - lo) // step) + 2)]
    else:
        step = _nice_step(hi - lo, bins)
        start = math.floor(lo / step) * step
        n = max(1, math.ceil((hi - start) / step + 1e-9))
        if start + n * step <= hi:
            n += 1
        edges = [start + i * step for i in range(n + 1)]
    counts = [0] * (len(edges) - 1)
    for v in values:
        i = int((v - edges[0]) // (edges[1] - edges[0]))
        counts[min(max(i, 0), len(counts) - 1)] += 1
    return edges, counts


def _fmt(v):
    if abs(v - round(v)) < 1e-9:
        return str(int(round(v)))
    return f"{v:.2f}".rstrip("0").rstrip(".") if abs(v) < 10 else f"{v:.1f}"


PANEL_W, PANEL_H = 470, 300
PLOT_L, PLOT_R, PLOT_T, PLOT_B = 60, 20, 64, 60


def panel(x0, y0, title, xlabel, values, missing_label, missing, integer=False):
    """SVG of one histogram panel at (x0, y0): bars with their counts, the median as a dashed
    line, axis labels, and how many runs have no value (with why)."""
    out = [f'<g class="panel" transform="translate({x0},{y0})">',
           f'<rect width="{PANEL_W}" height="{PANEL_H}" fill="#fafafa" stroke="#ccc"/>',
           f'<text class="title" x="{PANEL_W / 2}" y="22" text-anchor="middle" font-size="15" '
           f'font-weight="bold">{escape(title)}</text>']
    pw, ph = PANEL_W - PLOT_L - PLOT_R, PANEL_H - PLOT_T - PLOT_B
    note = f"{len(values)} runs" + (f", {missing} {missing_label}" if missing else "")
    out.append(f'<text class="note" x="{PANEL_W / 2}" y="40" text-anchor="middle" font-size="12" '
               f'fill="#555">{escape(note)}</text>')
    # Axes and their labels.
    out.append(f'<line class="axis" x1="{PLOT_L}" y1="{PLOT_T + ph}" x2="{PLOT_L + pw}" y2="{PLOT_T + ph}" '
               'stroke="#000"/>')
    out.append(f'<line class="axis" x1="{PLOT_L}" y1="{PLOT_T}" x2="{PLOT_L}" y2="{PLOT_T + ph}" stroke="#000"/>')
    out.append(f'<text class="xlabel" x="{PLOT_L + pw / 2}" y="{PANEL_H - 12}" text-anchor="middle" '
               f'font-size="13">{escape(xlabel)}</text>')
    out.append(f'<text class="ylabel" x="16" y="{PLOT_T + ph / 2}" text-anchor="middle" font-size="13" '
               f'transform="rotate(-90 16 {PLOT_T + ph / 2})">runs</text>')
    edges, counts = histogram(values, integer)
    if not counts:
        out.append(f'<text x="{PLOT_L + pw / 2}" y="{PLOT_T + ph / 2}" text-anchor="middle" font-size="13" '
                   'fill="#900">no values</text></g>')
        return "\n".join(out)
    top = max(counts)
    span = edges[-1] - edges[0]

    def sx(v):
        return PLOT_L + (v - edges[0]) / span * pw

    def sy(c):
        return PLOT_T + ph - c / top * (ph - 16)

    for c in sorted({0, top, max(1, top // 2)}):
        out.append(f'<text x="{PLOT_L - 6}" y="{sy(c) + 4:.1f}" text-anchor="end" font-size="11">{c}</text>')
    labels = []
    for i, c in enumerate(counts):
        x, w = sx(edges[i]), sx(edges[i + 1]) - sx(edges[i])
        out.append(f'<rect class="bar" x="{x + 1:.1f}" y="{sy(c):.1f}" width="{max(w - 2, 1):.1f}" '
                   f'height="{PLOT_T + ph - sy(c):.1f}" fill="#4a7fb5" data-count="{c}"/>')
        if c:
            # Drawn last, with a halo, so that the median line does not cross them out.
            labels.append(f'<text class="count" x="{x + w / 2:.1f}" y="{sy(c) - 3:.1f}" text-anchor="middle" '
                          f'font-size="11" stroke="#fafafa" stroke-width="3" paint-order="stroke">{c}</text>')
    # Whole-number data are labelled under each bar; others at the bar edges, thinned to fit.
    if integer:
        ticks = [(sx(edges[i]) + (sx(edges[i + 1]) - sx(edges[i])) / 2, edges[i]) for i in range(len(counts))]
    else:
        ticks = [(sx(e), e) for e in edges]
    every = max(1, math.ceil(len(ticks) / 10))
    for i, (x, v) in enumerate(ticks):
        if i % every == 0:
            out.append(f'<text class="tick" x="{x:.1f}" y="{PLOT_T + ph + 15}" text-anchor="middle" '
                       f'font-size="11">{_fmt(v)}</text>')
    median = statistics.median(values)
    mx = sx(median + 0.5) if integer else sx(median)
    out.append(f'<line class="median" x1="{mx:.1f}" y1="{PLOT_T - 14}" x2="{mx:.1f}" y2="{PLOT_T + ph}" '
               'stroke="#d62728" stroke-width="2" stroke-dasharray="6 4"/>')
    # Above the bars, on the side of the line that has room.
    right = mx < PLOT_L + pw * 0.7
    out.append(f'<text class="median-label" x="{mx + (4 if right else -4):.1f}" y="{PLOT_T - 4}" font-size="12" '
               f'text-anchor="{"start" if right else "end"}" fill="#d62728">median {_fmt(median)}</text>')
    out.extend(labels)
    out.append("</g>")
    return "\n".join(out)


def report(rows, title="Balance sweep"):
    """The whole SVG document for `rows` (dicts as read from the CSV)."""
    ok = [r for r in rows if r.get("status") == "ok"]
    failed = len(rows) - len(ok)
    gate1 = [_num(r.get("gate1_day")) for r in ok]
    caps = [_per_day(r, "caps_earned") for r in ok]
    deaths = [_per_day(r, "deaths") for r in ok]
    tutorial = [_num(r.get("tutorial_end_second")) for r in ok]

    def present(vs):
        return [v for v in vs if v is not None]

    panels = [
        ("Day gate 1 opened", "in-game day", present(gate1), "never opened", gate1.count(None), True),
        ("Caps earned per day", "caps per day played (run average)", present(caps), "without a full day",
         caps.count(None), False),
        ("Deaths per day", "player deaths per day played (run average)", present(deaths), "without a full day",
         deaths.count(None), False),
        ("Tutorial end", "game second the tutorial ended", present(tutorial), "not finished in the run",
         tutorial.count(None), False),
    ]
    gap, head = 20, 70
    width = 2 * PANEL_W + 3 * gap
    height = head + 2 * PANEL_H + 2 * gap
    sub = f"{len(rows)} runs: {len(ok)} ok" + (f", {failed} crashed or timed out (left out below)" if failed else "")
    days = present([_num(r.get("days_played")) for r in ok])
    if days:
        sub += f"; days played per run {_fmt(min(days))} to {_fmt(max(days))}"
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif">',
           f'<rect width="{width}" height="{height}" fill="#fff"/>',
           f'<text x="{width / 2}" y="30" text-anchor="middle" font-size="20" font-weight="bold">{escape(title)}</text>',
           f'<text class="subtitle" x="{width / 2}" y="52" text-anchor="middle" font-size="13" fill="#333">'
           f'{escape(sub)}</text>']
    for i, (t, xl, vs, ml, missing, integer) in enumerate(panels):
        x0 = gap + (i % 2) * (PANEL_W + gap)
        y0 = head + (i // 2) * (PANEL_H + gap)
        out.append(panel(x0, y0, t, xl, vs, ml, missing, integer))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) == 3 and argv[0] == "collect":
        rows, problems = collect(argv[1], argv[2])
        print(f"balance: {len(rows)} runs, {len(rows) - len(problems)} ok -> {argv[2]}", file=sys.stderr)
        return 1 if problems or not rows else 0
    if len(argv) == 3 and argv[0] == "report":
        svg = report(read_rows(argv[1]))
        with open(argv[2], "w", encoding="utf-8") as f:
            f.write(svg)
        return 0
    print(__doc__.strip().splitlines()[2], file=sys.stderr)
    print("usage: balance.py collect RUNS_DIR OUT.csv | report IN.csv OUT.svg", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
