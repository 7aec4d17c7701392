"""The page's tasks in headless Chromium, as a user has them: each task named
in words with its example, the study plan held byte for byte against
ortavin_plan, every field checked as it is typed, each task's values and
results kept apart, results that no longer fit the form marked, addresses
read value by value and every one that cannot be computed said, downloads
named after their values, the copy buttons and the print style.

    python3 test_page_tasks.py PAGE PROGRAM_FOLDER SCREENSHOT_FOLDER
"""
import os
import random
import shutil
import subprocess
import tempfile
import unittest

import test_page
from test_page import DOCS, FIELDS, PageTest, pilot_run, program_run
from selenium.webdriver.common.by import By

EXAMPLE_PILOT = os.path.join(DOCS, "pilot_example.csv")
TASKS = ["1", "2", "3", "4", "5", "6", "scan", "pilot", "plan", "call", "match"]


def tool_run(program, options, files=()):
    """The program (plan, call or match) in a fresh folder holding the files
    (name, text): (status, stderr, output.txt, the CSV table, the genotypes
    table where the program writes one)."""
    folder = tempfile.mkdtemp(prefix="ortavin-page-")
    try:
        for name, text in files:
            with open(os.path.join(folder, name), "w") as file:
                file.write(text)
        extra = ["--genotypes", "genotypes.csv", "--next", "next.csv"] if program == "call" else []
        done = subprocess.run([os.path.join(test_page.PROGRAMS, program, "ortavin_" + program), "--csv", "table.csv"] +
                              extra + options, cwd=folder, capture_output=True)
        return (done.returncode, done.stderr.decode(), test_page.read_text(folder, "output.txt"),
                test_page.read_text(folder, "table.csv"), test_page.read_text(folder, "genotypes.csv"),
                test_page.read_text(folder, "next.csv"))
    finally:
        shutil.rmtree(folder)


def plan_run(options, files=()):
    return tool_run("plan", options, files)[:4]


def docs_file(name):
    with open(os.path.join(DOCS, name)) as file:
        return (name, file.read())


class TaskTest(PageTest):
    # ---- helpers

    def script(self, text, *arguments):
        return self.browser.execute_script(text, *arguments)

    def set_field(self, field, value):
        """Types value into a field at once (a select's value, a box ticked
        or not), as the input event of a user's typing tells it."""
        self.script("const box = document.getElementById('field-' + arguments[0]);"
                    "if (box.type === 'checkbox') box.checked = arguments[1]; else box.value = arguments[1];"
                    "box.dispatchEvent(new Event('input', {bubbles: true}));"
                    "box.dispatchEvent(new Event('change', {bubbles: true}));", field, value)

    def errors(self):
        """Each field's message, for the fields that have one."""
        return self.script("const said = {};"
                           "for (const e of document.querySelectorAll('.field .error')) if (e.textContent)"
                           "  said[e.id.replace(/^field-/, '').replace(/-error$/, '')] = e.textContent;"
                           "return said;")

    def shown(self, element_id):
        return self.browser.find_element(By.ID, element_id).is_displayed()

    def compute_plan(self, form, task="plan", chosen=False):
        """The planner's form (or another option form, chosen already or not)
        filled (field: value) and computed: the run, or None when a message
        was shown."""
        if not chosen:
            self.choose(task)
        for field, value in form:
            self.set_field(field, value)
        before = self.runs()
        self.browser.find_element(By.ID, "compute").click()
        self.wait_for(lambda: self.runs() > before or any(self.errors().values()) or
                      self.browser.find_element(By.ID, "status").text not in ("", "Computing...", "Showing the result..."))
        return self.script("return window.ortavinPage.lastRun") if self.runs() > before else None

    # ---- the tests

    def test_tasks_are_named_in_words_and_each_loads_its_example(self):
        self.open()
        buttons = self.browser.find_elements(By.CSS_SELECTOR, "#choices button")
        self.assertEqual(sorted(b.get_attribute("data-choice") for b in buttons), sorted(TASKS))
        for button in buttons:
            task = button.find_element(By.CSS_SELECTOR, ".task").text
            label = button.find_element(By.CSS_SELECTOR, ".label").text
            self.assertNotRegex(task, r"^(Function|Scan|Pilot)\b")
            if button.get_attribute("data-choice").isdigit():
                self.assertEqual(label, "Function " + button.get_attribute("data-choice"))
        header = self.browser.find_element(By.TAG_NAME, "header").text
        self.assertNotIn("ortavin_scan", header)
        version = subprocess.run([test_page.CALCULATOR, "--version"], capture_output=True, text=True).stdout.split()[-1]
        self.assertEqual(self.browser.find_element(By.ID, "version").text, version)
        footer = self.browser.find_element(By.TAG_NAME, "footer").text
        for reference in ("Clopper", "Wilson", "Brown", "Cai"):
            self.assertIn(reference, footer)
        examples = {key: program_run(key, values)[2] for key, values in test_page_examples().items()}
        examples["pilot"] = pilot_run([("pilot_example.csv", EXAMPLE_PILOT)], [])[2]
        examples["plan"] = plan_run(["--r1", "0.8", "--r2", "0.95", "--loci", "10", "--heterozygosity", "0.7"])[2]
        examples["call"] = tool_run("call", ["--ms", "3", "--ns", "6", "--batch", "2", "--min-loci", "2", "call_example.csv"],
                                    [docs_file("call_example.csv")])[2]
        examples["match"] = tool_run("match", ["--estimates", "match_example_estimates.csv", "--max-mismatch", "1",
                                               "match_example.csv"],
                                     [docs_file("match_example.csv"), docs_file("match_example_estimates.csv")])[2]
        for key in TASKS:
            with self.subTest(task=key):
                self.choose(key)
                before = self.runs()
                self.browser.find_element(By.ID, "example").click()
                self.wait_for(lambda: self.runs() > before)
                self.assertEqual(self.script("return window.ortavinPage.lastRun.report"), examples[key])
                self.screenshots("task-" + key, "form-section")
                # On a phone nothing is wider than the screen but the tables, which scroll.
                self.set_viewport(390, 844, True)
                self.assertLessEqual(self.script("return document.documentElement.scrollWidth"), 390)
                self.set_viewport(1280, 800)

    def test_labels_file_names_and_lists_are_whole(self):
        self.open()
        for width, height in ((1280, 800), (390, 844)):
            self.set_viewport(width, height, width < 500)
            for key in TASKS:
                with self.subTest(task=key, width=width):
                    self.choose(key)
                    if key == "pilot":
                        self.browser.find_element(By.ID, "field-replicates").send_keys(EXAMPLE_PILOT)
                        self.set_field("method", "clopper_pearson")
                    cut = self.script(
                        "const canvas = document.createElement('canvas').getContext('2d');"
                        "const cut = [];"
                        "for (const label of document.querySelectorAll('#fields label, #choices button span'))"
                        "  if (label.scrollWidth > label.clientWidth + 1) cut.push(label.textContent);"
                        "for (const select of document.querySelectorAll('#fields select')) {"
                        "  canvas.font = getComputedStyle(select).font;"
                        "  const widest = Math.max(...[...select.options].map(o => canvas.measureText(o.text).width));"
                        "  if (select.clientWidth < widest + 30) cut.push(select.name);"
                        "}"
                        "for (const file of document.querySelectorAll('#fields input[type=file]')) {"
                        "  canvas.font = getComputedStyle(file).font;"
                        "  const name = file.files.length ? file.files[0].name : 'No file chosen';"
                        "  if (file.clientWidth < canvas.measureText(name).width + 120) cut.push(file.name);"
                        "}"
                        "return cut;")
                    self.assertEqual(cut, [])
        self.set_viewport(1280, 800)

    def test_plans_are_the_planners_own(self):
        generator = random.Random(38)
        cases = []
        for _ in range(50):
            form = [("r1", "%.3f" % generator.uniform(0.3, 1)), ("r2", "%.3f" % generator.uniform(0.5, 1)),
                    ("loci", str(generator.randint(1, 25))), ("heterozygosity", "%.2f" % generator.uniform(0, 1)),
                    ("level", generator.choice(["0.9", "0.95", "0.99", "0.999"]))]
            if generator.random() < 0.3:
                form.append(("failure", "%.2f" % generator.uniform(0, 0.5)))
            if generator.random() < 0.3:
                form += [("samples", str(generator.randint(1, 500))), ("cost_per_pcr", "%.2f" % generator.uniform(0, 20))]
            if generator.random() < 0.3:
                form.append(("uniform", True))
            cases.append(form)
        option = {"r1": "--r1", "r2": "--r2", "loci": "--loci", "heterozygosity": "--heterozygosity", "level": "--level",
                  "failure": "--failure", "samples": "--samples", "cost_per_pcr": "--cost-per-pcr", "uniform": "--uniform"}
        defaults = {"samples": "1", "cost_per_pcr": "1", "level": "0.99"}
        self.open()
        for form in cases:
            with self.subTest(form=form):
                self.choose("plan")
                for field in ("failure", "samples", "cost_per_pcr", "uniform"):  # the last case's values go
                    self.set_field(field, defaults.get(field, False if field == "uniform" else ""))
                options = []
                for field, value in form:
                    options += [option[field]] if value is True else [option[field], value]
                status, _, report, table = plan_run(options)
                self.assertEqual(status, 0)
                run = self.compute_plan(form)
                self.assertIsNotNone(run)
                self.assertEqual(run["report"], report)
        self.assertEqual(run["table"], table)
        self.assertEqual(self.downloaded(run_file(run, "csv"), self.browser.find_element(By.ID, "download-csv")).decode(),
                         table)
        self.screenshots("plan", "results")
        # From the pilot just computed: its table, as ortavin_plan reads it
        # under the name of its download.
        pilot = pilot_run([("pilot_example.csv", EXAMPLE_PILOT)], [])
        for form, options in (([], []), ([("at_lower_limits", True)], ["--at-lower-limits"]),
                              ([("assurance", "0.8"), ("level", "0.95")], ["--assurance", "0.8", "--level", "0.95"])):
            with self.subTest(options=options):
                self.open()
                self.assertIsNone(self.compute_plan([("loci_from", "pilot")]))
                self.assertIn("pilot first", self.browser.find_element(By.ID, "status").text)
                self.assertIsNotNone(self.run_pilot(EXAMPLE_PILOT))
                status, _, report, _ = plan_run(options + ["--estimates", "pilot_pilot_example.csv"],
                                                [("pilot_pilot_example.csv", pilot[3])])
                self.assertEqual(status, 0)
                run = self.compute_plan([("loci_from", "pilot")] + form)
                self.assertEqual(run["report"], report)
        self.screenshots("plan-from-pilot", "results")

    def test_a_study_from_pilot_to_matches_in_the_page(self):
        """Each task takes the last one's result under the name of its
        download, and says what the programs say with the downloaded files."""
        self.open()
        self.assertIsNone(self.compute_task("call", [("approach_from", "plan")], {"replicates": "call_example.csv"}))
        self.assertIn("the planner first", self.browser.find_element(By.ID, "status").text)
        self.assertIsNotNone(self.run_pilot(EXAMPLE_PILOT))
        pilot = pilot_run([("pilot_example.csv", EXAMPLE_PILOT)], [])
        files = [("pilot_pilot_example.csv", pilot[3])]
        plan = self.compute_task("plan", [("loci_from", "pilot")])
        native = tool_run("plan", ["--estimates", "pilot_pilot_example.csv"], files)
        self.assertEqual(plan["report"], native[2])
        # The plan sure enough at each level: its figure names the assurance.
        self.assertEqual(self.figure_faults(), [])
        self.assertGreater(plan["figure"]["assurance"], 0)
        self.screenshots("plan-from-pilot-figure", "figures")
        files.append(("plan_estimates_pilot_pilot_example.csv", native[3]))
        call = self.compute_task("call", [("approach_from", "plan"), ("estimates", True)], {"replicates": "call_example.csv"})
        native = tool_run("call", ["--plan", files[1][0], "--estimates", files[0][0], "call_example.csv"],
                          files + [docs_file("call_example.csv")])
        self.assertEqual(native[0], 0)
        self.assertEqual(call["report"], native[2])
        self.assertEqual(call["genotypes"], native[4])
        self.assertIn("sample,locus,replicates", native[5])
        self.assertEqual(self.downloaded("_".join(["call", "next", "call_example", "plan", files[1][0][:-4], "estimates",
                                                   "pilot_pilot_example"])[:120] + ".csv",
                                         self.browser.find_element(By.ID, "download-next")).decode(), native[5])
        self.screenshots("call", "results")
        # With the pilot's rates every confirmed genotype has a posterior, in the figure's last panel.
        self.assertEqual(self.figure_faults(), [])
        self.assertEqual(sum(call["figure"]["classes"]), call["figure"]["posteriors"])
        self.assertGreater(call["figure"]["posteriors"], 0)
        self.screenshots("call-figure", "figures")
        # A download's name is cut after 120 characters.
        words = ["call_example", "plan", files[1][0][:-4], "estimates", "pilot_pilot_example"]
        files += [("_".join(["call"] + words)[:120] + ".csv", native[3]),
                  ("_".join(["call", "genotypes"] + words)[:120] + ".csv", native[4])]
        match = self.compute_task("match", [("genotypes_from", "call"), ("pilot_estimates", True), ("reliability", True)])
        native = tool_run("match", ["--estimates", files[0][0], "--reliability", files[2][0], files[3][0]], files)
        self.assertEqual(native[0], 0)
        self.assertEqual(match["report"], native[2])
        self.screenshots("match", "results")

    def compute_task(self, task, form, files=None):
        """An option form's fields set, its files chosen (field: a file of
        docs/), and computed: the run, or None when a message was shown."""
        self.choose(task)
        for field, name in (files or {}).items():
            self.browser.find_element(By.ID, "field-" + field).send_keys(os.path.join(DOCS, name))
        return self.compute_plan(form, task, chosen=True)

    def test_every_field_is_checked_as_it_is_typed(self):
        self.open()
        self.choose("2")
        # Each problem beside its own field as soon as it is typed, in the
        # programs' words: the range they accept, not the dialogue's old text.
        for field, value in (("nmin", "0"), ("r1", "abc"), ("confidence", "2")):
            self.set_field(field, value)
        expected = {}
        for field, value in (("nmin", "0"), ("r1", "abc"), ("confidence", "2")):
            values = ["5", "20", "1", "3", "0.9", "0.95", "0.99"]
            values[FIELDS["2"].index(field)] = value
            expected[field] = program_run("2", values)[1].split("\n")[0].replace("ortavin: ", "")
        self.assertEqual(self.errors(), expected)
        self.assertEqual(expected["nmin"], "nmin should lie between 1 and 100.")
        # Computing shows them all, computes nothing and focuses the first.
        self.browser.find_element(By.ID, "compute").click()
        self.assertEqual(self.errors(), expected)
        self.assertEqual(self.runs(), 0)
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "field-nmin")
        # A problem is gone once the field is right; a range that speaks of
        # another field is checked when either changes.
        self.set_field("nmin", "5")
        self.assertNotIn("nmin", self.errors())
        self.set_field("nmax", "4")
        self.assertEqual(self.errors()["nmax"], "nmax should lie between 1 and 100, and not below nmin.")
        self.set_field("nmin", "3")
        self.assertNotIn("nmax", self.errors())
        # The help of a field says the range its messages say; Function 5's
        # level speaks of its interval.
        self.choose("1")
        self.assertIn("(1 to 100)", self.browser.find_element(By.ID, "field-nmin-help").text)
        self.set_field("nmin", "0")
        self.assertEqual(self.errors(), {"nmin": "nmin should lie between 1 and 100."})
        self.choose("5")
        self.assertNotIn("P(E1)", self.browser.find_element(By.ID, "field-confidence-help").text)
        # A long paste is cut in its message, as the programs cut it.
        long = "7" * 100 + "x" * 199900
        self.choose("6")
        self.set_field("r1", long)
        said = self.errors()["r1"]
        self.assertLess(len(said), 200)
        # (The program is given the paste's first 100000 characters, all a
        # command line takes: its message shows fewer.)
        self.assertEqual(said, program_run("6", [long[:100000], "0.9", "3", "7"])[1].split("\n")[0].replace("ortavin: ", ""))

    def test_every_bad_value_is_said_beside_its_own_field(self):
        # Each field of every function and the scan given a bad text, the
        # others their example's: the page says what the program says, beside
        # the field the program's message names, and says nothing where the
        # program computes.
        texts = ["", "abc", "0,5", "-1", "0", "0.4", "1.5", "25", "101", "1e9", "nan", "inf", " 7 "]
        self.open()
        for function, values in test_page_examples().items():
            self.choose(function)
            for index, field in enumerate(FIELDS[function]):
                for text in texts:
                    with self.subTest(function=function, field=field, text=text):
                        given = list(values)
                        given[index] = text
                        status, message, _, _ = program_run(function, [value.strip() for value in given])
                        for name, value in zip(FIELDS[function], given):
                            self.set_field(name, value)
                        said = self.errors()
                        if status == 0:
                            self.assertEqual(said, {})
                            continue
                        line = message.split("\n")[0].split(": ", 1)[1]
                        self.assertEqual(said.get(line.split(" ")[0].lower()), line)

    def test_the_programs_refusals_are_shown_as_such(self):
        cases = [("confidence", "0,95", ["--confidence", "0,95"]), ("confidence", "abc", ["--confidence", "abc"]),
                 ("columns", "sample=a,sample=b", ["--columns", "sample=a,sample=b"])]
        for field, value, options in cases:
            with self.subTest(value=value):
                status, message, _, _, _ = pilot_run([("pilot_example.csv", EXAMPLE_PILOT)], options)
                self.assertEqual(status, 2)
                expected = message.split("\nRun 'ortavin_pilot --help'")[0].replace("ortavin_pilot: ", "")
                self.open()
                self.assertIsNone(self.run_pilot(EXAMPLE_PILOT, None, [(field, value)]))
                self.assertEqual(self.errors(), {field: expected})
                self.assertNotIn("memory", self.browser.find_element(By.ID, "status").text)
        # The planner's refusals stand beside their fields too.
        self.open()
        self.assertIsNone(self.compute_plan([("r2", "0.4")]))
        self.assertEqual(self.errors(), {"r2": "--r2: R2 should lie between 0.5 and 1."})

    def test_each_task_keeps_its_values_and_its_results(self):
        self.open()
        two = ["5", "20", "1", "3", "0.85", "0.95", "0.99"]
        run = self.compute("2", two)
        self.assertEqual(run["report"], program_run("2", two)[2])
        self.choose("5")
        self.assertFalse(self.shown("results"))
        self.set_field("x", "45")
        self.choose("2")
        self.assertEqual([self.browser.find_element(By.ID, "field-" + f).get_attribute("value") for f in FIELDS["2"]], two)
        self.assertTrue(self.shown("results"))
        self.assertEqual(self.script("return window.ortavinPage.lastRun.report"), program_run("2", two)[2])
        self.assertTrue(self.browser.current_url.endswith("#f=2&v=" + ",".join(two)))
        self.choose("5")
        self.assertEqual(self.browser.find_element(By.ID, "field-x").get_attribute("value"), "45")
        # A change marks the results as not for the form's values, until the
        # form holds them again.
        self.choose("2")
        self.set_field("r1", "0.9")
        self.assertTrue(self.shown("stale-notice"))
        self.assertIn("stale", self.browser.find_element(By.ID, "results").get_attribute("class"))
        self.set_field("r1", "0.85")
        self.assertFalse(self.shown("stale-notice"))
        # A refused run leaves no result, and neither the address nor the
        # link holds the refused values.
        self.assertIsNone(self.compute("2", ["5", "20", "1", "3", "0.85", "0.4", "0.99"]))
        self.assertFalse(self.shown("results"))
        self.assertTrue(self.browser.current_url.endswith("#f=2"))

    def test_addresses_are_read_value_by_value_and_said_when_they_cannot_be_computed(self):
        # A comma inside a value stays in it: the values after it do not shift.
        self.open("#f=2&v=5,20,1,3,0%2C9,0.95,0.99")
        self.wait_for(lambda: self.errors())
        self.assertEqual(self.browser.find_element(By.ID, "field-r1").get_attribute("value"), "0,9")
        self.assertEqual(self.browser.find_element(By.ID, "field-r2").get_attribute("value"), "0.95")
        self.assertEqual(self.errors(), {"r1": "R1 should be a number, not '0,9'."})
        for address, said in (("#f=2&v=5,20", "holds 2 of the 7 values"), ("#f=7", "names no task"),
                              ("#f=", "names no task"), ("#v=1,2", "names no task"),
                              ("#f=2&v=5,20,1,3,0.9,0.95,0.99&w=1", "does not know (w)"),
                              ("#f=pilot&o=--per-loci", "option this page does not know (--per-loci)"),
                              ("#f=match&from=nowhere", "choice this page does not know (from=nowhere)"),
                              ("#f=5&v=40,50,%E0%A4%A", "cannot be read")):
            with self.subTest(address=address):
                self.open(address)
                self.wait_for(lambda: self.shown("address-notice"))
                self.assertIn(said, self.browser.find_element(By.ID, "address-notice").text)
                self.assertEqual(self.runs(), 0)
        # The pilot's link holds its options; opening it sets them.
        self.open()
        self.assertIsNotNone(self.run_pilot(EXAMPLE_PILOT, None, [("per_locus", ""), ("confidence", "0.9")]))
        address = self.browser.current_url.split("#")[1]
        self.assertEqual(address, "f=pilot&o=--confidence,0.9,--per-locus")
        self.open("#" + address)
        self.assertTrue(self.browser.find_element(By.ID, "field-per_locus").is_selected())
        self.assertEqual(self.browser.find_element(By.ID, "field-confidence").get_attribute("value"), "0.9")
        self.assertIn("replicates file", self.browser.find_element(By.ID, "status").text)
        # A match of the calls computed: its link keeps that choice, and asks for the calls.
        self.open()
        self.assertIsNotNone(self.compute_task("call", [], {"replicates": "call_example.csv"}))
        self.assertIsNotNone(self.compute_task("match", [("genotypes_from", "call"), ("max_mismatch", "1")]))
        address = self.browser.current_url.split("#")[1]
        self.assertEqual(address, "f=match&from=call&o=--max-mismatch,1")
        self.open("#" + address)
        self.assertEqual(self.browser.find_element(By.ID, "field-genotypes_from").get_attribute("value"), "call")
        self.assertEqual(self.browser.find_element(By.ID, "field-max_mismatch").get_attribute("value"), "1")
        self.assertIn("the caller first", self.browser.find_element(By.ID, "status").text)
        # A plan's link computes it again.
        options = ["--r1", "0.9", "--r2", "0.95", "--loci", "5", "--heterozygosity", "0.5", "--uniform"]
        self.open("#f=plan&o=" + ",".join(options))
        self.wait_for(lambda: self.runs() == 1)
        self.assertEqual(self.script("return window.ortavinPage.lastRun.report"), plan_run(options)[2])

    def test_downloads_are_named_after_their_values_and_copies(self):
        self.open()
        values = ["1", "0", "1", "0.5", "0.01"]
        _, _, report, table = program_run("scan", values)
        self.compute("scan", values)
        self.assertEqual(self.downloaded("scan_1_0_1_0.5_0.01.csv", self.browser.find_element(By.ID, "download-csv")).decode(), table)
        self.assertEqual(self.downloaded("scan_1_0_1_0.5_0.01.txt", self.browser.find_element(By.ID, "download-report")).decode(), report)
        self.script("window.copied = []; navigator.clipboard.writeText = async (text) => { window.copied.push(text); };")
        self.browser.find_element(By.ID, "copy-link").click()
        self.browser.find_element(By.ID, "copy-table").click()
        copied = self.wait_for(lambda: len(self.script("return window.copied")) == 2 and self.script("return window.copied"))
        self.assertTrue(copied[0].endswith("ortavin.html#f=scan&v=1,0,1,0.5,0.01"))
        self.assertEqual(copied[1], "\n".join(line for line in report.split("\n") if "\t" in line) + "\n")
        self.assertIn("copied", self.browser.find_element(By.ID, "status").text)
        self.assertIsNotNone(self.run_pilot(EXAMPLE_PILOT, None, [("per_locus", "")]))
        genotypes = [b for b in self.browser.find_elements(By.CSS_SELECTOR, "#genotypes button")][0]
        self.downloaded("pilot_genotypes_pilot_example_per-locus.csv", genotypes)
        self.downloaded("pilot_pilot_example_per-locus.csv", self.browser.find_element(By.ID, "download-csv"))

    def test_print_style(self):
        self.open("#f=2&v=5,20,1,3,0.9,0.95,0.99")
        self.wait_for(lambda: self.runs() == 1)
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            self.assertFalse(self.browser.find_element(By.TAG_NAME, "nav").is_displayed())
            self.assertFalse(self.shown("compute"))
            self.assertFalse(self.shown("download-csv"))
            self.assertTrue(self.shown("report-table"))
            self.assertTrue(self.shown("form-title"))
        finally:
            self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


def test_page_examples():
    """The values of each function's and the scan's example, as the page's forms have them."""
    return {"1": ["5", "20", "1", "3", "0.99"], "2": ["5", "20", "1", "3", "0.9", "0.95", "0.99"],
            "3": ["5", "20", "1", "3", "0.99"], "4": ["5", "20", "1", "3", "0.9", "0.95", "0.99"],
            "5": ["40", "50", "0.95"], "6": ["0.8", "0.9", "3", "7"], "scan": ["1", "0", "1", "0.5", "0.01"]}


def run_file(run, extension):
    """The name the page gives a plan's file: plan_ then its options."""
    words = ["plan"] + [option.lstrip("-") for option in run["options"]]
    return "_".join(words) + "." + extension


def load_tests(loader, tests, pattern):
    # This file's tests alone, not the ones it borrows its helpers from.
    return unittest.TestSuite(TaskTest(name) for name in sorted(vars(TaskTest)) if name.startswith("test_"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
