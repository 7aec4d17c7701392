"""The page in headless Chromium, as a user has it: opened from file://, forms
filled and sent, the shown tables and the downloaded CSV held byte for byte
against the programs' own output for the same values, every message beside its
field, a scan run and one cancelled, results from their address, the keyboard
alone, and not one request to the network.

    python3 test_page.py PAGE PROGRAM_FOLDER SCREENSHOT_FOLDER

PROGRAM_FOLDER holds this machine's ortavin and ortavin_scan (a native build's
calculator/ and scan/ folders beneath it).
"""
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.dom.minidom

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE, PROGRAMS, SCREENSHOTS = (os.path.abspath(path) for path in sys.argv[1:4])
del sys.argv[1:4]

CALCULATOR = os.path.join(PROGRAMS, "calculator", "ortavin")
SCANNER = os.path.join(PROGRAMS, "scan", "ortavin_scan")
PILOT = os.path.join(PROGRAMS, "pilot", "ortavin_pilot")
for program in (CALCULATOR, SCANNER, PILOT):
    if not os.access(program, os.X_OK):
        sys.exit("%s is missing: build the programs first (cmake -S . -B build && cmake --build build)" % program)
# The rows a table of the page shows at once (it draws no others).
SHOWN_ROWS = 16
AXE_CORE = os.environ.get("ORTAVIN_AXE_CORE", "/usr/local/share/ortavin-tests/node_modules/axe-core/axe.min.js")
DOCS = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs"))

FIELDS = {
    "1": ["nmin", "nmax", "mmin", "mmax", "confidence"],
    "2": ["nmin", "nmax", "mmin", "mmax", "r1", "r2", "confidence"],
    "3": ["nmin", "nmax", "mmin", "mmax", "confidence"],
    "4": ["nmin", "nmax", "mmin", "mmax", "r1", "r2", "confidence"],
    "5": ["x", "n", "confidence"],
    "6": ["r1", "r2", "ms", "ns"],
    "scan": ["r1_max", "r1_min", "r2_max", "r2_min", "step"],
}


def read_text(folder, name):
    """The text of the file name in folder, or "" when there is none."""
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as file:
        return file.read().decode()


def program_run(function, values):
    """The program's run from arguments in a fresh folder: (status, stderr,
    output.txt, the CSV table)."""
    folder = tempfile.mkdtemp(prefix="ortavin-page-")
    try:
        command = [SCANNER] if function == "scan" else [CALCULATOR, function]
        done = subprocess.run(command[:1] + ["--csv", "table.csv"] + command[1:] + ["--"] + values,
                              cwd=folder, capture_output=True)
        return done.returncode, done.stderr.decode(), read_text(folder, "output.txt"), read_text(folder, "table.csv")
    finally:
        shutil.rmtree(folder)


def pilot_run(files, options):
    """ortavin_pilot in a fresh folder holding the files (name: path), run on
    the first of them with the options: (status, stderr, output.txt, CSV
    table, genotypes table)."""
    folder = tempfile.mkdtemp(prefix="ortavin-page-")
    try:
        for name, path in files:
            shutil.copy(path, os.path.join(folder, name))
        done = subprocess.run([PILOT, "--csv", "table.csv", "--genotypes", "genotypes.csv"] + options +
                              ["--", files[0][0]], cwd=folder, capture_output=True)
        return (done.returncode, done.stderr.decode(), read_text(folder, "output.txt"), read_text(folder, "table.csv"),
                read_text(folder, "genotypes.csv"))
    finally:
        shutil.rmtree(folder)


def contrast(first, second):
    """The contrast ratio of two CSS colours "rgb(r, g, b)"."""
    def luminance(colour):
        channels = [int(c) / 255 for c in colour[colour.index("(") + 1:colour.index(")")].split(",")[:3]]
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    high, low = sorted((luminance(first), luminance(second)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def start_browser(downloads):
    chromium = shutil.which("chromium")
    driver = shutil.which("chromedriver")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + tempfile.mkdtemp(prefix="ortavin-chromium-")]:
        options.add_argument(argument)
    if os.geteuid() == 0:  # Chromium's sandbox refuses root; users are not
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    browser = webdriver.Chrome(service=Service(driver), options=options)
    browser.execute_cdp_cmd("Network.enable", {})
    browser.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["http://*", "https://*", "ws://*", "wss://*", "ftp://*"]})
    browser.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return browser


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp(prefix="ortavin-downloads-")
        cls.browser = start_browser(cls.downloads)
        cls.url = "file://" + os.path.abspath(PAGE)
        cls.set_viewport(1280, 800)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.downloads)

    @classmethod
    def set_viewport(cls, width, height, mobile=False):
        cls.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})

    def tearDown(self):
        # No script error, in the page or its worker, went by unseen.
        errors = [entry["message"] for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    # ---- helpers

    def open(self, address=""):
        """A fresh load of the page (not a change of its address alone)."""
        self.browser.get("about:blank")
        self.browser.get(self.url + address)
        self.wait_for(lambda: self.browser.execute_script("return !!window.ortavinPage"))

    def wait_for(self, condition, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.02)
        self.fail("waited %d s in vain" % seconds)

    def runs(self):
        return int(self.browser.execute_script("return Number(document.body.dataset.runs || 0)"))

    def choose(self, function):
        self.browser.find_element(By.CSS_SELECTOR, '#choices button[data-choice="%s"]' % function).click()

    def fill(self, function, values):
        for field, value in zip(FIELDS[function], values):
            box = self.browser.find_element(By.ID, "field-" + field)
            box.clear()
            box.send_keys(value)

    def compute(self, function, values):
        """Fills the form and computes; gives back the run when it is shown,
        or None when the page showed a message instead."""
        self.choose(function)
        self.fill(function, values)
        return self.submit()

    def submit(self):
        """Computes what the form holds; gives back the run when it is shown,
        or None when the page showed a message beside a field instead."""
        before = self.runs()
        self.browser.find_element(By.ID, "compute").click()
        self.wait_for(lambda: self.runs() > before or self.browser.execute_script(
            "return [...document.querySelectorAll('.field .error')].some(e => e.textContent)"))
        if self.runs() == before:
            return None
        return self.browser.execute_script("return window.ortavinPage.lastRun")

    def shown_table(self):
        """What the page shows of the report: its head lines, its list, its
        table's header, and the table's drawn rows as (row number, cells)."""
        return self.browser.execute_script(
            "const texts = (selector) => [...document.querySelectorAll(selector)].map(e => e.textContent);"
            "const cells = (row) => [...row.cells].map(c => c.textContent);"
            "return [texts('#report-head p'), texts('#report-list li'),"
            "        [...document.querySelectorAll('#report-table thead tr')].map(cells),"
            "        [...document.querySelectorAll('#report-table tbody tr[data-row]')].map(r => [Number(r.dataset.row), cells(r)])]")

    def drawn_rows(self, table):
        """The rows that the table of that id has drawn, as (row number, cells)."""
        return [tuple(row) for row in self.browser.execute_script(
            "return [...document.querySelectorAll('#' + arguments[0] + ' tbody tr[data-row]')]"
            "  .map(r => [Number(r.dataset.row), [...r.cells].map(c => c.textContent)])", table)]

    def downloaded_csv(self, name):
        return self.downloaded(name, self.browser.find_element(By.ID, "download-csv")).decode()

    def downloaded(self, name, button):
        """The bytes of the file that a click on button downloads as name."""
        path = os.path.join(self.downloads, name)
        if os.path.exists(path):
            os.remove(path)
        button.click()
        self.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0)
        time.sleep(0.1)
        with open(path, "rb") as file:
            return file.read()

    def expected_shown(self, report):
        """The report as the page is to show it when it opens: header lines,
        a list for a report without a table, the table's header and its first
        rows (as many as it shows at once), split at the tabs."""
        lines = report.split("\n")[:-1]
        self.assertEqual(lines[-1], "-" * 80)
        lines = lines[:-1]
        tabbed = [i for i, line in enumerate(lines) if "\t" in line]
        if not tabbed:
            return [[], [line for line in lines if line], [], []]
        first = tabbed[0]
        end = first + 1
        while end < len(lines) and "\t" in lines[end]:
            end += 1
        rows = [line.split("\t") for line in lines[first + 1:end]]
        return [[line for line in lines[:first] if line], [], [lines[first].split("\t")],
                [[k, row] for k, row in enumerate(rows[:SHOWN_ROWS])]]

    # ---- the tests

    def test_functions_show_the_programs_numbers_and_csv(self):
        cases = [
            ("1", ["5", "20", "1", "3", "0.99"]),
            ("1", ["1", "30", "1", "10", "0.95"]),
            ("2", ["5", "20", "1", "3", "0.9", "0.95", "0.99"]),
            ("2", ["1", "100", "1", "30", "0.5", "0.5", "0"]),
            ("3", ["5", "20", "1", "3", "0.99"]),
            ("4", ["1", "30", "1", "10", "0.9", "0.95", "0.99"]),
            ("4", ["5", "20", "1", "3", "0.3", "0.6", "0.99"]),  # no approach reaches it
            ("5", ["40", "50", "0.95"]),
            ("5", ["40", "50", "0"]),  # the upper ends, and nan and NA for the second order
            ("5", ["15", "31", "1"]),
            ("6", ["0.8", "0.9", "3", "7"]),
            ("6", ["0.3713", "0.95", "12", "14"]),
            ("6", ["1", "1", "1", "1"]),
        ]
        self.open()
        for function, values in cases:
            with self.subTest(function=function, values=values):
                status, _, report, table = program_run(function, values)
                self.assertEqual(status, 0)
                run = self.compute(function, values)
                self.assertIsNotNone(run)
                self.assertEqual(run["report"], report)
                self.assertEqual(self.shown_table(), self.expected_shown(report))
                self.assertEqual(self.downloaded_csv("function%s_%s.csv" % (function, "_".join(values))), table)

    def test_every_message_stands_beside_its_field(self):
        cases = [
            ("1", ["5", "20", "1", "3", "0.4"], "confidence"),
            ("1", ["0", "20", "1", "3", "0.99"], "nmin"),
            ("1", ["5", "101", "1", "3", "0.99"], "nmax"),
            ("1", ["5", "4", "1", "3", "0.99"], "nmax"),
            ("1", ["5", "20", "1", "31", "0.99"], "mmax"),
            ("1", ["5", "20", "4", "3", "0.99"], "mmin"),
            ("2", ["5", "20", "1", "3", "0.9", "0.95", "1.5"], "confidence"),
            ("2", ["5", "20", "1", "3", "0.9", "0.4", "0.99"], "r2"),
            ("4", ["5", "20", "1", "3", "-0.1", "0.95", "0.99"], "r1"),
            ("2", ["5", "20", "1", "3", "abc", "0.95", "0.99"], "r1"),
            ("3", ["5", "20", "1.5", "3", "0.99"], "mmin"),
            ("4", ["5", "", "1", "3", "0.9", "0.95", "0.99"], "nmax"),
            ("5", ["40", "30", "0.95"], "n"),
            ("5", ["0", "50", "0.95"], "x"),
            ("5", ["51", "50", "0.95"], "x"),
            ("5", ["40", "50", "1.01"], "confidence"),
            ("6", ["0.8", "0.9", "3", "21"], "ns"),
            ("6", ["0.8", "0.9", "0", "7"], "ms"),
            ("6", ["0.8", "0.9", "8", "7"], "ns"),
            ("6", ["nan", "0.9", "3", "7"], "r1"),
            ("scan", ["1.5", "0", "1", "0.5", "0.01"], "r1_max"),
            ("scan", ["1", "-1", "1", "0.5", "0.01"], "r1_min"),
            ("scan", ["1", "0", "0.4", "0.5", "0.01"], "r2_max"),
            ("scan", ["1", "0", "1", "0.4", "0.01"], "r2_min"),
            ("scan", ["1", "0", "1", "0.5", "0.2"], "step"),
            ("scan", ["1", "0", "1", "0.5", "x"], "step"),
        ]
        self.open()
        for function, values, field in cases:
            with self.subTest(function=function, values=values):
                status, message, report, _ = program_run(function, values)
                self.assertIn(status, (1, 2))
                self.assertEqual(report, "")
                expected = message.split("\n")[0]
                program = "ortavin_scan: " if function == "scan" else "ortavin: "
                if expected.startswith(program):
                    expected = expected[len(program):]
                self.assertIsNone(self.compute(function, values))
                box = self.browser.find_element(By.ID, "field-" + field)
                self.assertEqual(box.get_attribute("aria-invalid"), "true")
                self.assertEqual(self.browser.find_element(By.ID, "field-%s-error" % field).text, expected)
                self.assertEqual(self.browser.switch_to.active_element, box)
                others = [e.text for e in self.browser.find_elements(By.CSS_SELECTOR, ".field .error") if e.text]
                self.assertEqual(others, [expected])

    def test_scan_shows_its_rows_figures_and_hover(self):
        values = ["1", "0", "1", "0.5", "0.01"]
        status, _, report, table = program_run("scan", values)
        self.assertEqual(status, 0)
        self.open()
        run = self.compute("scan", values)
        self.assertEqual(run["report"], report)
        self.assertEqual(self.shown_table(), self.expected_shown(report))
        self.assertEqual(self.downloaded_csv("scan_1_0_1_0.5_0.01.csv"), table)
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#figures svg image")), 3)
        # The top left cell of the first panel is R1 = 0 (across from the
        # smallest) and R2 = 1 (up to the largest): the scan's last R1, its first R2.
        area = self.browser.find_elements(By.CSS_SELECTOR, "#figures .hover-area")[0]
        self.browser.execute_script("arguments[0].scrollIntoView()", area)
        left, top = self.browser.execute_script("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top]", area)
        pointer = ActionBuilder(self.browser)
        pointer.pointer_action.move_to_location(int(left) + 2, int(top) + 2)
        pointer.perform()
        tip = self.wait_for(lambda: self.browser.find_element(By.ID, "tooltip").text)
        first = [line.split("\t") for line in report.split("\n") if line.startswith("0.00000\t1.00000\t")][0]
        self.assertEqual(tip, "R1 %s, R2 %s\n(ms, ns) = (%s, %s)\n"
                              "expected replicates: heterozygote %s, homozygote %s"
                         % (first[0], first[1], first[5], first[4], first[2], first[3]))
        # The figure downloads as SVG (the figure itself, its three panels) and as PNG.
        svg_button, png_button = [b for b in self.browser.find_elements(By.CSS_SELECTOR, "#figures button")
                                  if b.text in ("Download SVG", "Download PNG")][::-1][:2]
        svg = xml.dom.minidom.parseString(self.downloaded("scan_1_0_1_0.5_0.01.svg", svg_button))
        self.assertEqual(len(svg.getElementsByTagName("image")), 3)
        png = self.downloaded("scan_1_0_1_0.5_0.01.png", png_button)
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", png[16:24])
        self.assertEqual((width, height), tuple(2 * int(svg.documentElement.getAttribute(side)) for side in ("width", "height")))
        self.screenshots("scan", "figures")

    def test_a_long_scan_is_cancelled_and_the_next_run_works(self):
        # A million rows: long enough to be cancelled, small enough for a browser.
        self.open()
        self.choose("scan")
        self.fill("scan", ["1", "0", "1", "0.5", "0.0007"])
        compute = self.browser.find_element(By.ID, "compute")
        for cancel in ("Escape", "button"):
            with self.subTest(cancel=cancel):
                compute.click()
                self.wait_for(lambda: float(self.browser.find_element(By.ID, "progress").get_attribute("value")) > 0)
                # The page answers while the worker computes, the focus stays
                # on Compute, and the progress says its rows and the time left.
                self.assertEqual(self.browser.execute_script("return 6 * 7"), 42)
                self.assertEqual(self.browser.switch_to.active_element, compute)
                self.assertRegex(self.browser.find_element(By.ID, "progress-text").text,
                                 r"^[\d,]+ of 1,021,735 rows(, (about \d+ (s|min)|under a second) left)?$")
                if cancel == "Escape":
                    self.screenshot("scan-running", "form-section", 1280, 800)
                    ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
                else:
                    self.browser.find_element(By.ID, "cancel").click()
                self.wait_for(lambda: self.browser.find_element(By.ID, "status").text == "Cancelled.")
                self.assertFalse(self.browser.find_element(By.ID, "working").is_displayed())
                self.assertEqual(self.browser.switch_to.active_element, compute)
        run = self.compute("6", ["0.8", "0.9", "3", "7"])
        self.assertEqual(run["report"], program_run("6", ["0.8", "0.9", "3", "7"])[2])

    def test_a_run_too_big_for_a_browser_is_refused_before_it_starts(self):
        self.open()
        self.choose("scan")
        self.fill("scan", ["1", "0", "1", "0.5", "0.0001"])
        self.browser.find_element(By.ID, "compute").click()
        status = self.wait_for(lambda: self.browser.find_element(By.ID, "status").text)
        self.assertEqual(status, "This run makes 50,015,001 rows, about 30.0 GB in this page: more than a browser holds. "
                                 "Run it with the program: ortavin_scan --csv scan.csv -- 1 0 1 0.5 0.0001")
        self.assertFalse(self.browser.find_element(By.ID, "working").is_displayed())
        self.assertEqual(self.runs(), 0)
        self.screenshot("scan-refused", "form-section", 1280, 800)

    def test_a_big_table_is_drawn_as_it_scrolls(self):
        values = ["1", "0", "1", "0.5", "0.002"]
        report = program_run("scan", values)[2]
        rows = [line.split("\t") for line in report.split("\n") if line.count("\t") == 5][1:]
        self.assertEqual(len(rows), 501 * 251)
        self.open()
        self.compute("scan", values)
        # Few rows in the page, whatever the table's size; scrolled to the
        # middle, it draws the rows there.
        self.assertLessEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#report-table tr")), SHOWN_ROWS + 3)
        self.browser.execute_script("const box = document.querySelector('#report-table').closest('.table-scroll');"
                                    "box.scrollTop = box.scrollHeight / 2;")
        self.wait_for(lambda: self.drawn_rows("report-table")[0][0] > 1000)
        for index, cells in self.drawn_rows("report-table"):
            self.assertEqual(cells, rows[index])

        def nearest(r1, r2):
            return min(range(len(rows)), key=lambda k: (abs(float(rows[k][0]) - r1) + abs(float(rows[k][1]) - r2), k))
        # The jump to a row number, or to the row nearest an R1 and R2; the
        # focus stays on Go.
        cases = [
            ({"row": str(len(rows))}, len(rows) - 1, "Row %d." % len(rows)),
            ({"row": "1"}, 0, "Row 1."),
            ({"r1": "0.5", "r2": "0.75"}, nearest(0.5, 0.75), None),
            ({"r1": "0.2011", "r2": "0.5"}, nearest(0.2011, 0.5), None),
            ({"row": "0"}, None, "Rows are 1 to %s." % format(len(rows), ",")),
            ({"r1": "0.5"}, None, "Give a row number, or both R1 and R2."),
        ]
        go = self.browser.find_element(By.CSS_SELECTOR, "#results form.jump button")
        for given, index, said in cases:
            with self.subTest(given=given):
                for field in ("row", "r1", "r2"):
                    box = self.browser.find_element(By.ID, "report-table-" + field)
                    box.clear()
                    box.send_keys(given.get(field, ""))
                go.click()
                self.assertEqual(self.browser.switch_to.active_element, go)
                found = self.browser.find_element(By.CSS_SELECTOR, "#results .jump-found").text
                if index is None:
                    self.assertEqual(found, said)
                    continue
                self.assertEqual(found, said or "Row %d: R1 %s, R2 %s." % (index + 1, rows[index][0], rows[index][1]))
                drawn = dict(self.drawn_rows("report-table"))
                self.assertEqual(drawn[index], rows[index])
                marked = self.browser.find_elements(By.CSS_SELECTOR, "#report-table tr.jumped")
                self.assertEqual([m.get_attribute("data-row") for m in marked], [str(index)])

    def test_a_20_mb_pilot_table_never_blocks_the_page(self):
        # 27,000 samples at 12 loci in 3 replicates, now and then an allele lost.
        folder = tempfile.mkdtemp(prefix="ortavin-page-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "big_pilot.csv")
        alleles = ["150", "154", "158", "162", "166"]
        with open(path, "w") as file:
            file.write("sample,locus,replicate,allele1,allele2\n")
            for sample in range(27000):
                for locus in range(12):
                    first, second = alleles[(sample * 7 + locus) % 5], alleles[(sample * 3 + locus * 2) % 5]
                    for replicate in range(1, 4):
                        lost = (sample + locus + replicate) % 17 == 0
                        file.write("S%05d,L%02d,%d,%s,%s\n" % (sample, locus, replicate, first, first if lost else second))
        self.assertGreater(os.path.getsize(path), 20e6)
        status, _, report, _, genotypes = pilot_run([("big_pilot.csv", path)], ["--per-sample"])
        self.assertEqual(status, 0)
        self.open()
        self.browser.execute_script(
            "window.longTasks = [];"
            "new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map(e => e.duration)))"
            "  .observe({type: 'longtask'});")
        run = self.run_pilot(path, None, [("per_sample", "")])
        self.assertEqual(run["report"], report)
        lines = genotypes.rstrip("\n").split("\n")[1:]
        self.assertEqual(len(lines), 27000 * 12)
        # Scrolled, and jumped to a row, it draws the rows there.
        self.browser.execute_script("const box = document.querySelector('#genotypes-table').closest('.table-scroll');"
                                    "box.scrollTop = box.scrollHeight * 0.7;")
        self.wait_for(lambda: self.drawn_rows("genotypes-table")[0][0] > 1000)
        for index, cells in self.drawn_rows("genotypes-table"):
            self.assertEqual(",".join(cells), lines[index])
        box = self.browser.find_element(By.ID, "genotypes-table-row")
        box.send_keys("250000" + Keys.ENTER)
        self.wait_for(lambda: 249999 in dict(self.drawn_rows("genotypes-table")))
        self.assertEqual(",".join(dict(self.drawn_rows("genotypes-table"))[249999]), lines[249999])
        # Two frames more, so that every task of the showing has ended.
        self.browser.execute_async_script("const done = arguments[0];"
                                          "requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)));")
        self.assertEqual([t for t in self.browser.execute_script("return window.longTasks") if t > 200], [])

    def test_a_failed_run_gets_a_fresh_worker(self):
        self.open()
        # A file that cannot be put where the run reads it ends that run in the worker.
        failed = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.ortavinPage.runInWorker('pilot', ['--', 'x.csv'], [{name: 'no/folder/x.csv', bytes: new ArrayBuffer(1)}],"
            "                               () => {}).then(done);")
        self.assertEqual(failed, {"failed": True})
        run = self.compute("6", ["0.8", "0.9", "3", "7"])
        self.assertEqual(run["report"], program_run("6", ["0.8", "0.9", "3", "7"])[2])

    def test_a_result_is_its_address(self):
        values = ["5", "20", "1", "3", "0.9", "0.95", "0.99"]
        report = program_run("2", values)[2]
        self.open("#f=2&v=" + ",".join(values))
        self.wait_for(lambda: self.runs() == 1)
        self.assertEqual(self.shown_table(), self.expected_shown(report))
        self.screenshots("function2", "form-section")
        run = self.compute("6", ["0.8", "0.9", "3", "7"])
        self.assertTrue(run)
        self.assertTrue(self.browser.current_url.endswith("#f=6&v=0.8,0.9,3,7"))
        scan = ["0.9", "0.8", "0.95", "0.9", "0.05"]
        self.open("#f=scan&v=" + ",".join(scan))
        self.wait_for(lambda: self.runs() == 1)
        self.assertEqual(self.browser.execute_script("return window.ortavinPage.lastRun.report"),
                         program_run("scan", scan)[2])

    def test_figures_of_the_thresholds_and_the_approaches(self):
        self.open()
        self.compute("1", ["1", "20", "1", "5", "0.95"])
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#figures polyline")), 10)
        self.screenshots("function1", "figures")
        self.compute("2", ["1", "30", "1", "10", "0.9", "0.95", "0.99"])
        cheapest = self.browser.find_elements(By.CSS_SELECTOR, "#figures rect.cheapest")
        self.assertEqual(len(cheapest), 1)
        caption = [t.text for t in self.browser.find_elements(By.CSS_SELECTOR, "#figures text") if "cheapest" in t.text]
        # The listing runs m up, then n up; the cheapest has the fewest replicates, then the smallest m.
        table = program_run("2", ["1", "30", "1", "10", "0.9", "0.95", "0.99"])[3]
        rows = [line.split(",") for line in table.split("\n")[1:] if line]
        best = min(rows, key=lambda row: (int(row[4]), int(row[3])))
        self.assertEqual(caption, ["Ringed: the cheapest approach, m = %s, n = %s" % (best[3], best[4])])
        self.screenshots("function2-figure", "figures")

    def test_keyboard_alone(self):
        self.open()
        body = self.browser.find_element(By.TAG_NAME, "body")
        body.click()
        # Tab to Function 5, open it, tab into its first field, type, and send with Enter.
        for _ in range(40):
            ActionChains(self.browser).send_keys(Keys.TAB).perform()
            if self.browser.switch_to.active_element.get_attribute("data-choice") == "5":
                break
        # Its focus ring stands out at 3:1 at least against the page.
        ring, page = self.browser.execute_script(
            "const style = getComputedStyle(document.activeElement);"
            "return [style.outlineColor, getComputedStyle(document.body).backgroundColor]")
        self.assertGreaterEqual(contrast(ring, page), 3)
        ActionChains(self.browser).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "field-x")
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("45").perform()
        ActionChains(self.browser).send_keys(Keys.ENTER).perform()
        self.wait_for(lambda: self.runs() == 1)
        self.assertEqual(self.browser.execute_script("return window.ortavinPage.lastRun.report"),
                         program_run("5", ["45", "50", "0.95"])[2])

    def test_no_request_leaves_the_machine(self):
        # Every earlier test ran with the network blocked; none of them, nor a
        # fresh load with a scan, asked for anything but the page itself.
        self.open("#f=scan&v=1,0.5,1,0.5,0.05")
        self.wait_for(lambda: self.runs() == 1)
        urls = []
        for entry in self.browser.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        self.assertIn(self.url, urls)
        self.assertEqual([url for url in urls if url.split(":")[0] in ("http", "https", "ws", "wss", "ftp")], [])

    def report_tables(self, report):
        """Each table of a report as the page opens it: its header line and
        its first rows."""
        tables, table = [], None
        for line in report.split("\n"):
            if "\t" not in line:
                table = None
                continue
            if table is None:
                table = [line]
                tables.append(table)
            elif len(table) <= SHOWN_ROWS:
                table.append(line)
        return tables

    def run_pilot(self, replicates, reference=None, options=()):
        """Chooses the files and options in the pilot's form and computes;
        gives back the run, or None when a message was shown."""
        self.choose("pilot")
        self.browser.find_element(By.ID, "field-replicates").send_keys(replicates)
        if reference:
            self.browser.find_element(By.ID, "field-reference").send_keys(reference)
        for field, value in options:
            box = self.browser.find_element(By.ID, "field-" + field)
            if box.get_attribute("type") == "checkbox":
                box.click()
            elif box.tag_name == "select":
                box.send_keys(value)
            else:
                box.clear()
                box.send_keys(value)
        return self.submit()

    def test_pilot_tables_of_every_layout(self):
        cases = [
            ("pilot_example.csv", None, [], []),
            ("pilot_example.csv", None, [("per_locus", ""), ("confidence", "0.9"), ("method", "Jeffreys")],
             ["--per-locus", "--confidence", "0.9", "--method", "jeffreys"]),
            ("pilot_example_export.txt", None, [("per_sample", "")], ["--per-sample"]),
            ("pilot_example_r.csv", None, [], []),
            ("pilot_example_wide.csv", None, [("delimiter", "Semicolon"), ("layout", "Wide")],
             ["--delimiter", "semicolon", "--layout", "wide"]),
            ("pilot_example.csv", "reference.csv", [], []),
        ]
        # A reference: the genotypes the pilot finds in the example, and one
        # for any sample-locus that has none.
        folder = tempfile.mkdtemp(prefix="ortavin-page-")
        self.addCleanup(shutil.rmtree, folder)
        consensus = pilot_run([("pilot_example.csv", os.path.join(DOCS, "pilot_example.csv"))], [])[4]
        with open(os.path.join(folder, "reference.csv"), "w") as file:
            file.write("sample,locus,allele1,allele2\n")
            for line in consensus.split("\n")[1:]:
                cells = line.split(",")
                if len(cells) > 7:
                    file.write(",".join(cells[:2] + (cells[2:4] if cells[2] else ["156", "164"])) + "\n")
        for name, reference, form, options in cases:
            with self.subTest(name=name, reference=reference, options=options):
                files = [(name, os.path.join(DOCS, name))]
                if reference:
                    files.append((reference, os.path.join(folder, reference)))
                    options = options + ["--reference", reference]
                status, _, report, table, genotypes = pilot_run(files, options)
                self.assertEqual(status, 0)
                self.open()
                run = self.run_pilot(os.path.abspath(files[0][1]), reference and os.path.abspath(files[1][1]), form)
                self.assertIsNotNone(run)
                self.assertEqual(run["report"], report)
                # The table is named after the file and the options, in the form's order.
                given = [option for option in options if option not in ("--reference", reference)]
                self.assertEqual(sorted(run["options"]), sorted(given))
                self.assertEqual(self.downloaded_csv("_".join(["pilot", name.rsplit(".", 1)[0]] + [
                    option.lstrip("-") for option in run["options"]]) + ".csv"), table)
                self.assertEqual(run["genotypes"], genotypes)
                lines = genotypes.rstrip("\n").split("\n")[1:]
                shown = self.drawn_rows("genotypes-table")
                self.assertEqual([k for k, _ in shown], list(range(min(SHOWN_ROWS, len(lines)))))
                self.assertEqual([",".join(cells) for _, cells in shown], lines[:SHOWN_ROWS])
                # Each table of the report: its header, then its first rows.
                tables = self.browser.execute_script(
                    "return [...document.querySelectorAll('#report-body table:not(#genotypes-table)')].map(t =>"
                    "  [...t.querySelectorAll('thead tr, tbody tr[data-row]')].map(r => [...r.cells].map(c => c.textContent).join('\\t')))")
                self.assertEqual(tables, self.report_tables(report))
                loci = len([line for line in table.split("\n")[1:] if line and not line.startswith("all,")])
                self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#figures circle.estimate")), 2 * loci)
        self.screenshots("pilot", "results")

    def test_pilot_messages_stand_beside_their_field(self):
        folder = tempfile.mkdtemp(prefix="ortavin-page-")
        try:
            unreadable = os.path.join(folder, "utf16.csv")
            with open(unreadable, "wb") as file:
                file.write("sample,locus,replicate,allele1,allele2\n".encode("utf-16"))
            nameless = os.path.join(folder, "nameless.csv")
            with open(nameless, "w") as file:
                file.write("Tube,Primer,Run,First,Second\nW01,Ma01,1,156,164\n")
            example = os.path.join(DOCS, "pilot_example.csv")
            cases = [
                (unreadable, [], [], "replicates"),
                (nameless, [], [], "replicates"),
                (example, [("confidence", "2")], ["--confidence", "2"], "confidence"),
                (example, [("columns", "sample=Nothing")], ["--columns", "sample=Nothing"], "columns"),
            ]
            self.open()
            for path, form, options, field in cases:
                with self.subTest(path=path, options=options):
                    status, message, report, _, _ = pilot_run([(os.path.basename(path), path)], options)
                    self.assertIn(status, (1, 2))
                    self.assertEqual(report, "")
                    expected = message.split("\nRun 'ortavin_pilot --help'")[0].strip()
                    if expected.startswith("ortavin_pilot: "):
                        expected = expected[len("ortavin_pilot: "):]
                    self.open()
                    self.assertIsNone(self.run_pilot(path, None, form))
                    self.assertEqual(self.browser.find_element(By.ID, "field-%s-error" % field).text, expected)
        finally:
            shutil.rmtree(folder)

    def test_a_locus_name_with_a_comma_is_drawn_from_its_own_columns(self):
        # The pilot writes such a name quoted ("Ma,01"); its row of the table
        # must be read field by field, not split at every comma.
        folder = tempfile.mkdtemp(prefix="ortavin-page-")
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "comma.csv")
        with open(os.path.join(DOCS, "pilot_example.csv")) as source, open(path, "w") as file:
            file.write(source.read().replace(",Ma01,", ',"Ma,01",'))
        status, _, _, table, _ = pilot_run([("comma.csv", path)], [])
        self.assertEqual(status, 0)
        self.assertIn('"Ma,01",', table)
        self.open()
        self.assertIsNotNone(self.run_pilot(path))
        labels = self.browser.execute_script(
            "return [...document.querySelectorAll('#figures svg text')].map(t => t.textContent)")
        self.assertIn("Ma,01", labels)
        self.assertNotIn('"Ma', labels)
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#figures circle.estimate")), 2 * 3)

    def test_pilot_file_dropped_on_the_form(self):
        self.open()
        self.choose("pilot")
        with open(os.path.join(DOCS, "pilot_example.csv")) as file:
            text = file.read()
        self.browser.execute_script(
            "const files = new DataTransfer();"
            "files.items.add(new File([arguments[0]], 'pilot_example.csv', {type: 'text/csv'}));"
            "const drop = new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true});"
            "document.getElementById('fields').dispatchEvent(drop);", text)
        self.assertEqual(self.browser.execute_script("return document.getElementById('field-replicates').files[0].name"),
                         "pilot_example.csv")
        self.browser.find_element(By.ID, "compute").click()
        self.wait_for(lambda: self.runs() == 1)
        self.assertEqual(self.browser.execute_script("return window.ortavinPage.lastRun.report"),
                         pilot_run([("pilot_example.csv", os.path.join(DOCS, "pilot_example.csv"))], [])[2])

    def test_the_scans_grey_cells_have_no_numbers_and_the_keyboard_reads_every_cell(self):
        values = ["1", "0", "1", "0.5", "0.05"]
        report = program_run("scan", values)[2]
        rows = {(row[0], row[1]): row for row in (line.split("\t") for line in report.split("\n")) if len(row) == 6}
        self.open("#f=scan&v=" + ",".join(values))
        self.wait_for(lambda: self.runs() == 1)
        area = self.browser.find_elements(By.CSS_SELECTOR, "#figures .hover-area")[0]
        self.browser.execute_script("arguments[0].scrollIntoView()", area)
        # The bottom left cell, R1 = 0 and R2 = 0.5, is grey: no approach, no numbers.
        left, bottom = self.browser.execute_script("const r = arguments[0].getBoundingClientRect(); return [r.left, r.bottom]", area)
        pointer = ActionBuilder(self.browser)
        pointer.pointer_action.move_to_location(int(left) + 2, int(bottom) - 3)
        pointer.perform()
        self.wait_for(lambda: self.browser.find_element(By.ID, "tooltip").text.startswith("R1 0.00000, R2 0.50000"))
        self.assertEqual(self.browser.find_element(By.ID, "tooltip").text, "R1 0.00000, R2 0.50000\nno approach reaches 99 %")
        self.assertTrue(any(t.text == "grey: no approach reaches 99 %" for t in self.browser.find_elements(By.CSS_SELECTOR, "#figures text")))
        # The keyboard: Tab reaches each panel, whose cell cursor starts at the
        # top left and moves with the arrow keys, its values said below.
        self.browser.find_element(By.ID, "download-csv").click()
        for _ in range(10):
            ActionChains(self.browser).send_keys(Keys.TAB).perform()
            if self.browser.switch_to.active_element == area:
                break
        self.assertEqual(self.browser.switch_to.active_element, area)

        def said():
            return self.browser.find_element(By.CSS_SELECTOR, "#figures .cell-value").text

        def cell(r1, r2):
            row = rows[(r1, r2)]
            if row[4] == "31":
                return "R1 %s, R2 %s; no approach reaches 99 %%" % (r1, r2)
            return "R1 %s, R2 %s; (ms, ns) = (%s, %s); expected replicates: heterozygote %s, homozygote %s" % (
                r1, r2, row[5], row[4], row[2], row[3])
        cases = [
            ([], ("0.00000", "1.00000")),
            ([Keys.ARROW_RIGHT], ("0.05000", "1.00000")),
            ([Keys.ARROW_DOWN, Keys.ARROW_DOWN], ("0.05000", "0.90000")),
            ([Keys.END], ("1.00000", "0.90000")),
            ([Keys.PAGE_DOWN], ("1.00000", "0.50000")),
            ([Keys.ARROW_DOWN, Keys.ARROW_RIGHT], ("1.00000", "0.50000")),  # held at the edges
            ([Keys.HOME], ("0.00000", "0.50000")),
        ]
        for keys, (r1, r2) in cases:
            with self.subTest(keys=keys):
                if keys:
                    ActionChains(self.browser).send_keys(*keys).perform()
                self.assertEqual(said(), "Expected replicates, heterozygote: " + cell(r1, r2))

    def figure_faults(self):
        """What is wrong with the figures as drawn: texts outside their
        figure's box, key entries, loci's names or ticks on one another, attributes that are not
        numbers, whole-number axes with ticks that are not whole."""
        return self.browser.execute_script("""
            const faults = [];
            const boxOf = (e) => e.getBoundingClientRect();
            const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
            for (const svg of document.querySelectorAll('#figures svg')) {
              const box = boxOf(svg);
              for (const text of svg.querySelectorAll('text')) {
                const r = boxOf(text);
                if (r.left < box.left - 0.5 || r.right > box.right + 0.5 || r.top < box.top - 0.5 || r.bottom > box.bottom + 0.5)
                  faults.push('outside: ' + text.textContent);
              }
              for (const kind of ['text.legend', 'text.locus', 'text.tick-x', 'text.tick-y']) {
                const boxes = [...svg.querySelectorAll(kind)].map(boxOf);
                boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => { if (!apart(a, b)) faults.push(kind + ' on one another'); }));
              }
              for (const element of svg.querySelectorAll('*'))
                for (const attribute of element.attributes)
                  if (/NaN|Infinity|undefined/.test(attribute.value)) faults.push(element.tagName + ' ' + attribute.name + '=' + attribute.value);
              // The scan's, the pilot's and the plan's levels and rates are not whole.
              if (!['Heat maps of the scan', 'Estimates of R1 and R2 per locus with their lower limits',
                    'The cost of the plan against the level and the loci it calls wrongly'].includes(svg.getAttribute('aria-label')))
                for (const tick of svg.querySelectorAll('text.tick-x'))
                  if (!/^\\d+$/.test(tick.textContent)) faults.push('tick ' + tick.textContent);
            }
            return faults;""")

    def test_figures_are_whole_at_a_desktops_and_a_phones_width(self):
        cases = [
            ("scan", "#f=scan&v=1,0,1,0.5,0.01", 3),
            ("scan, none reaches 99 %", "#f=scan&v=0.2,0,0.6,0.5,0.1", 3),
            ("thresholds of 30 m", "#f=1&v=1,30,1,30,0.95", 30),
            ("thresholds over 5 to 20", "#f=3&v=5,20,1,3,0.99", 3),
            ("approaches", "#f=2&v=1,30,1,10,0.9,0.95,0.99", 0),
            ("approaches over 5 to 20", "#f=4&v=5,20,1,3,0.9,0.95,0.99", 0),
            ("no approach", "#f=4&v=5,20,1,3,0.3,0.6,0.99", 0),
            ("plan", "#f=plan&o=--r1,0.8,--r2,0.95,--loci,10,--heterozygosity,0.7", 0),
            ("plan of many loci and costs", "#f=plan&o=--r1,0.5,--r2,0.8,--loci,40,--heterozygosity,0.8,--samples,400,"
             "--cost-per-pcr,12.5,--level,0.95", 0),
            ("no plan reaches the level", "#f=plan&o=--r1,0.5,--r2,0.8,--loci,40,--heterozygosity,0.8,--level,0.999", 0),
            ("no plan reaches any level", "#f=plan&o=--r1,0.2,--r2,0.5,--loci,40,--heterozygosity,0.8,--level,0.999", 0),
        ]
        # A pilot of 30 loci with long names, whose names cannot stand side by side.
        folder = tempfile.mkdtemp(prefix="ortavin-page-")
        self.addCleanup(shutil.rmtree, folder)
        many_loci = os.path.join(folder, "many_loci.csv")
        with open(many_loci, "w") as file:
            file.write("sample,locus,replicate,allele1,allele2\n")
            for sample in range(12):
                for locus in range(30):
                    for replicate in range(1, 4):
                        second = "164" if (sample + locus) % 2 else "156"
                        file.write("S%02d,Microsatellite_%02d,%d,156,%s\n" % (sample, locus, replicate,
                                                                          "156" if (sample + locus + replicate) % 9 == 0 else second))
        try:
            for width, height in ((1280, 800), (390, 844)):
                self.set_viewport(width, height, width < 700)
                for name, address, keys in cases:
                    with self.subTest(name=name, width=width):
                        self.open(address)
                        self.wait_for(lambda: self.runs() == 1)
                        self.assertEqual(self.figure_faults(), [])
                        if name.startswith("thresholds"):
                            self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#figures text.legend")), keys)
                        if name.startswith("plan") or name.startswith("no plan"):
                            marks = len(self.browser.find_elements(By.CSS_SELECTOR, "#figures polygon.plan-mark"))
                            self.assertEqual(marks, 0 if name.startswith("no plan") else 1)
                            self.screenshot(name.replace(" ", "-"), "figures", width, height)
                        if name.startswith("scan"):
                            self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#figures text.none-reached")),
                                             3 if "none" in name else 0)
                # The caller's and the matcher's examples: their figures drawn, each part there.
                for task, drawn in (("call", "rect.call-confirmed"), ("match", "circle.identity-PIsib")):
                    with self.subTest(name=task + "'s example", width=width):
                        self.open()
                        self.choose(task)
                        self.browser.find_element(By.ID, "example").click()
                        self.wait_for(lambda: self.runs() == 1)
                        self.assertEqual(self.figure_faults(), [])
                        self.assertGreater(len(self.browser.find_elements(By.CSS_SELECTOR, "#figures " + drawn)), 0)
                        self.screenshot(task + "-example", "figures", width, height)
                for pilot in (os.path.join(DOCS, "pilot_example.csv"), many_loci):
                    with self.subTest(name=os.path.basename(pilot), width=width):
                        self.open()
                        self.assertIsNotNone(self.run_pilot(pilot))
                        self.assertEqual(self.figure_faults(), [])
                        if pilot == many_loci:
                            self.screenshot("pilot-30-loci", "figures", width, height)
        finally:
            self.set_viewport(1280, 800)

    def test_every_task_is_accessible_and_shown_at_both_sizes(self):
        if not os.path.exists(AXE_CORE):
            self.fail("%s is missing: run .ci/install-dependencies --web" % AXE_CORE)
        with open(AXE_CORE) as file:
            axe = file.read()
        tasks = ["1", "2", "3", "4", "5", "6", "scan", "pilot", "plan", "call", "match"]
        try:
            for width, height in ((1280, 800), (390, 844)):
                self.set_viewport(width, height, width < 700)
                for task in tasks:
                    with self.subTest(task=task, width=width):
                        self.open()
                        if task == "pilot":
                            self.assertIsNotNone(self.run_pilot(os.path.join(DOCS, "pilot_example.csv")))
                        elif task == "plan":
                            self.open("#f=plan&o=--r1,0.8,--r2,0.95,--loci,10,--heterozygosity,0.7")
                            self.wait_for(lambda: self.runs() == 1)
                        elif task in ("call", "match"):
                            self.choose(task)
                            self.browser.find_element(By.ID, "example").click()
                            self.wait_for(lambda: self.runs() == 1)
                        else:
                            self.choose(task)
                            self.assertIsNotNone(self.submit())
                        # axe-core, put into this page by the test alone.
                        self.browser.execute_script(axe)
                        violations = self.browser.execute_async_script(
                            "const done = arguments[arguments.length - 1];"
                            "axe.run(document, {resultTypes: ['violations']}).then((result) => done(result.violations"
                            "  .filter((v) => v.impact === 'serious' || v.impact === 'critical')"
                            "  .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))));")
                        self.assertEqual(violations, [])
                        for shown in ("form-section", "results"):
                            self.screenshot("%s-%s" % (task, shown), shown, width, height)
        finally:
            self.set_viewport(1280, 800)

    def screenshot(self, name, shown, width, height):
        """The page as it is, scrolled to the element shown."""
        self.browser.execute_script("document.getElementById(arguments[0]).scrollIntoView()", shown)
        shot = self.browser.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        with open(os.path.join(SCREENSHOTS, "page-%s-%dx%d.png" % (name, width, height)), "wb") as file:
            file.write(base64.b64decode(shot["data"]))

    def screenshots(self, name, shown="results"):
        """The page at a desktop's size and a phone's, scrolled to the element shown."""
        for width, height, mobile in ((1280, 800, False), (390, 844, True)):
            self.set_viewport(width, height, mobile)
            self.browser.execute_script("window.dispatchEvent(new Event('resize'))")
            self.screenshot(name, shown, width, height)
        self.set_viewport(1280, 800)


if __name__ == "__main__":
    unittest.main(verbosity=2)
