"""Checks tools/balance.py on a small set of run folders: two finished runs, one crashed without a
summary, one stopped by the time limit and one that left half a summary."""
import csv
import io
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from contextlib import redirect_stderr

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import balance  # noqa: E402

RUNS = os.path.join(HERE, "fixtures", "balance-runs")
SVG = "{http://www.w3.org/2000/svg}"


def rows_by_seed(path):
    with open(path, newline="", encoding="utf-8") as f:
        return {int(r["seed"]): r for r in csv.DictReader(f)}


class CollectTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.csv = os.path.join(self.tmp.name, "balance.csv")

    def tearDown(self):
        self.tmp.cleanup()

    def test_every_run_is_a_row_and_failures_are_named(self):
        err = io.StringIO()
        with redirect_stderr(err):
            balance.collect(RUNS, self.csv)
        rows = rows_by_seed(self.csv)
        self.assertEqual(sorted(rows), [1, 2, 3, 4, 5])
        self.assertEqual({s: r["status"] for s, r in rows.items()},
                         {1: "ok", 2: "ok", 3: "crashed", 4: "timeout", 5: "crashed"})
        text = err.getvalue()
        self.assertIn("seed 3: crashed (exit 139, no summary)", text)
        self.assertIn("seed 4: timed out (exit 124)", text)
        self.assertIn("seed 5: crashed (exit 0, unreadable summary)", text)
        self.assertNotIn("seed 1", text)

    def test_fields_come_from_the_summary(self):
        with redirect_stderr(io.StringIO()):
            balance.collect(RUNS, self.csv)
        r = rows_by_seed(self.csv)
        # Gates are taken by id, not by the order they are listed in.
        self.assertEqual((r[1]["gate1_day"], r[1]["gate2_day"]), ("4", "6"))
        self.assertEqual((r[2]["gate1_day"], r[2]["gate2_day"]), ("", ""))
        self.assertEqual(r[1]["tutorial_end_second"], "95.5")
        self.assertEqual(r[2]["tutorial_end_second"], "")
        self.assertEqual((r[1]["caps_earned"], r[1]["caps_spent"], r[1]["deaths"], r[1]["kills"]),
                         ("10000", "6000", "2", "140"))
        self.assertEqual((r[1]["frame_ms_avg"], r[1]["frame_ms_worst"], r[1]["frame_ms_p99"]), ("0.08", "3.1", "0.2"))
        self.assertEqual((r[1]["days_played"], r[1]["weapons_unlocked"], r[1]["wall_seconds"]), ("5", "1", "1.5"))
        self.assertEqual((r[3]["exit_code"], r[3]["day_reached"]), ("139", ""))

    def test_command_line_fails_when_a_run_failed(self):
        tool = os.path.join(ROOT, "tools", "balance.py")
        done = subprocess.run([sys.executable, tool, "collect", RUNS, self.csv], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertTrue(os.path.exists(self.csv))
        bad = subprocess.run([sys.executable, tool, "draw"], capture_output=True, text=True)
        self.assertEqual(bad.returncode, 2)
        self.assertIn("usage", bad.stderr)


class HistogramTest(unittest.TestCase):
    def test_every_value_lands_in_a_bar(self):
        cases = [
            ([4, 5, 5, 6, 4, 5], True),
            ([7, 7, 7], True),
            ([3], False),
            ([12.5, 12.5], False),
            ([0.0, 0.3, 1.7, 2.0, 9.99, 10.0], False),
            ([88.2, 91.0, 140.3, 95.5, 300.0], False),
        ]
        for values, integer in cases:
            with self.subTest(values=values):
                edges, counts = balance.histogram(values, integer)
                self.assertEqual(sum(counts), len(values))
                self.assertEqual(len(edges), len(counts) + 1)
                self.assertLessEqual(edges[0], min(values))
                self.assertGreater(edges[-1], max(values))
                for v in values:
                    i = next(i for i in range(len(counts)) if edges[i] <= v < edges[i + 1])
                    self.assertGreater(counts[i], 0)

    def test_whole_numbers_get_a_bar_each(self):
        edges, counts = balance.histogram([4, 5, 5, 7], True)
        self.assertEqual(edges, [3, 4, 5, 6, 7, 8, 9])
        self.assertEqual(counts, [0, 1, 2, 0, 1, 0])
        self.assertEqual(balance.histogram([], True), ([], []))


class ReportTest(unittest.TestCase):
    def rows(self, gate_days):
        return [{"status": "ok", "gate1_day": "" if d is None else str(d), "days_played": "5",
                 "caps_earned": str(1000 * (i + 1)), "deaths": str(i % 2), "tutorial_end_second": str(90 + i)}
                for i, d in enumerate(gate_days)] + [{"status": "crashed"}]

    def panels(self, rows):
        root = ET.fromstring(balance.report(rows))
        return root, {p.find(SVG + "text").text: p for p in root.iter(SVG + "g") if p.get("class") == "panel"}

    def test_panels_show_counts_medians_and_missing_runs(self):
        root, panels = self.panels(self.rows([4, 5, 5, None, 6]))
        self.assertEqual(set(panels), {"Day gate 1 opened", "Caps earned per day", "Deaths per day", "Tutorial end"})
        gate = panels["Day gate 1 opened"]
        bars = [int(b.get("data-count")) for b in gate.iter(SVG + "rect") if b.get("class") == "bar"]
        self.assertEqual(bars, [0, 1, 2, 1, 0])
        texts = {t.get("class"): t.text for t in gate.iter(SVG + "text") if t.get("class")}
        self.assertEqual(texts["median-label"], "median 5")
        self.assertEqual(texts["note"], "4 runs, 1 never opened")
        self.assertEqual(texts["xlabel"], "in-game day")
        self.assertEqual(texts["ylabel"], "runs")
        # Caps per day: 200, 400, ..., 1000; the median is the middle run.
        caps = {t.get("class"): t.text for t in panels["Caps earned per day"].iter(SVG + "text") if t.get("class")}
        self.assertEqual(caps["median-label"], "median 600")
        for p in panels.values():
            self.assertEqual(len([line for line in p.iter(SVG + "line") if line.get("class") == "median"]), 1)
        subtitle = next(t.text for t in root.iter(SVG + "text") if t.get("class") == "subtitle")
        self.assertIn("6 runs: 5 ok, 1 crashed or timed out", subtitle)

    def test_a_panel_without_values_says_so(self):
        _, panels = self.panels(self.rows([None, None]))
        gate = panels["Day gate 1 opened"]
        self.assertEqual([b for b in gate.iter(SVG + "rect") if b.get("class") == "bar"], [])
        self.assertIn("no values", [t.text for t in gate.iter(SVG + "text")])

    def test_report_from_the_collected_csv(self):
        with tempfile.TemporaryDirectory() as tmp:
            out_csv, out_svg = os.path.join(tmp, "b.csv"), os.path.join(tmp, "b.svg")
            with redirect_stderr(io.StringIO()):
                balance.collect(RUNS, out_csv)
            self.assertEqual(balance.main(["report", out_csv, out_svg]), 0)
            root = ET.parse(out_svg).getroot()
            gate = next(p for p in root.iter(SVG + "g") if p.find(SVG + "text").text == "Day gate 1 opened")
            self.assertEqual(sum(int(b.get("data-count")) for b in gate.iter(SVG + "rect") if b.get("class") == "bar"), 1)


class SweepScriptTest(unittest.TestCase):
    """scripts/balance.sh end to end: with a stand-in game that finishes, crashes and hangs, and
    with the real game when the build names it (SCRAPDAYS_BIN)."""

    def sweep(self, tmp, bin_path, seeds, days, timeout):
        return subprocess.run(["bash", os.path.join(ROOT, "scripts", "balance.sh"), "--seeds", str(seeds),
                               "--days", str(days), "--jobs", "3", "--timeout", str(timeout), "--out", tmp,
                               "--bin", bin_path], capture_output=True, text=True, timeout=120)

    def test_crashed_and_hung_runs_are_rows_of_their_own(self):
        with tempfile.TemporaryDirectory() as tmp:
            done = self.sweep(tmp, os.path.join(HERE, "fixtures", "fake-game.sh"), 3, 2, 1)
            self.assertEqual(done.returncode, 1, done.stderr)
            rows = rows_by_seed(os.path.join(tmp, "balance.csv"))
            self.assertEqual({s: r["status"] for s, r in rows.items()}, {1: "ok", 2: "crashed", 3: "timeout"})
            self.assertEqual((rows[1]["gate1_day"], rows[2]["exit_code"]), ("2", "139"))
            self.assertIn("seed 2 FAILED with exit code 139", done.stderr)
            self.assertIn("seed 3 TIMED OUT", done.stderr)
            ET.parse(os.path.join(tmp, "balance.svg"))

    def test_bad_options_are_refused(self):
        for args in (["--seeds", "0"], ["--days", "many"], ["--jobs"], ["--colour", "red"]):
            with self.subTest(args=args):
                done = subprocess.run(["bash", os.path.join(ROOT, "scripts", "balance.sh")] + args,
                                      capture_output=True, text=True, timeout=30)
                self.assertEqual(done.returncode, 2)
                self.assertIn("balance:", done.stderr)

    @unittest.skipUnless(os.environ.get("SCRAPDAYS_BIN"), "SCRAPDAYS_BIN names no game build")
    def test_real_runs_fill_the_table(self):
        with tempfile.TemporaryDirectory() as tmp:
            # Two days: the first ends at the tutorial's refill, before its caps have landed.
            done = self.sweep(tmp, os.environ["SCRAPDAYS_BIN"], 2, 2, 120)
            self.assertEqual(done.returncode, 0, done.stderr)
            rows = rows_by_seed(os.path.join(tmp, "balance.csv"))
            self.assertEqual(sorted(rows), [1, 2])
            for r in rows.values():
                self.assertEqual((r["status"], r["days_played"]), ("ok", "2"))
                self.assertGreater(float(r["game_seconds"]), 0)
                self.assertGreater(float(r["caps_earned"]), 0)
                self.assertLessEqual(float(r["frame_ms_avg"]), float(r["frame_ms_worst"]))
            self.assertNotEqual(rows[1]["game_seconds"], rows[2]["game_seconds"], "the seeds differ")


if __name__ == "__main__":
    unittest.main()
