"""The page's scan in headless Chromium against the native ortavin_scan, in
the same run: the whole space at step 0.01 (target: under 1 s in the page) and
at step 0.001 (under 5 s), each from the click on Compute to the report shown,
the median of a few runs, and its ratio to the program's time for the same
values (console and files included).

    python3 bench_page.py PAGE PROGRAM_FOLDER
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "page"))
PAGE, PROGRAMS = (os.path.abspath(path) for path in sys.argv[1:3])
sys.argv = [sys.argv[0], PAGE, PROGRAMS, tempfile.mkdtemp(prefix="ortavin-bench-")]
import test_page  # noqa: E402  the page's own test harness: its browser and its form

CASES = [(["1", "0", "1", "0.5", "0.01"], 1.0, 5), (["1", "0", "1", "0.5", "0.001"], 5.0, 3)]


def program_seconds(values):
    folder = tempfile.mkdtemp(prefix="ortavin-bench-")
    started = time.perf_counter()
    subprocess.run([os.path.join(PROGRAMS, "scan", "ortavin_scan"), "--csv", "table.csv", "--"] + values,
                   cwd=folder, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - started


def main():
    test_page.PageTest.setUpClass()
    page = test_page.PageTest("test_scan_shows_its_rows_figures_and_hover")
    page.open()
    try:
        for values, target, repeats in CASES:
            page_times, program_times = [], []
            for _ in range(repeats):
                page.choose("scan")
                page.fill("scan", values)
                before = page.runs()
                started = time.perf_counter()
                page.browser.find_element(test_page.By.ID, "compute").click()
                page.wait_for(lambda: page.runs() > before)
                page_times.append(time.perf_counter() - started)
                program_times.append(program_seconds(values))
            in_page, in_program = statistics.median(page_times), statistics.median(program_times)
            print("scan %s: page %.3f s (target under %.0f s: %s), program %.3f s, ratio %.1f"
                  % (" ".join(values), in_page, target, "met" if in_page < target else "MISSED",
                     in_program, in_page / in_program))
    finally:
        test_page.PageTest.tearDownClass()


if __name__ == "__main__":
    main()
