// The page: a run from the form or from the address, each task's last
// result, and the start.
"use strict";

// ---- A run ----------------------------------------------------------------------

let lastRun = null; // the result shown: {key, values, options, input, form, report, table, genotypes, figure, columns}
const taskRuns = {}; // each task's last result

let running = false;

const PROGRAMS = { scan: "scan", pilot: "pilot", plan: "plan", call: "call", match: "match" };

async function compute() {
  if (running) return; // the form's Compute waits for the run under way
  const key = current;
  clearErrors();
  $("address-notice").hidden = true;
  if (!checkFields()) { refused(key); focusFirstProblem(); return; }
  const form = formState();
  let values, files = [], options = null, input = null;
  if (FUNCTIONS[key].options) {
    const request = key === "pilot" ? await pilotRequest() : await optionRequest();
    if (request.missing) { refused(key); showStatus(request.missing); return; }
    ({ values, files, options, input } = request);
  } else {
    values = formValues();
  }
  const program = PROGRAMS[key] || "calculator";
  const tooBig = refusalOfSize(program, values, files);
  if (tooBig) { refused(key); $("status").replaceChildren(tooBig.said, element("code", { text: tooBig.command })); return; }
  // Compute keeps the focus through the run: it is marked busy, not disabled.
  running = true;
  $("compute").setAttribute("aria-disabled", "true");
  $("working").hidden = false;
  $("progress").value = 0;
  $("progress-text").textContent = "";
  showStatus("Computing...");
  const started = performance.now();
  if (FUNCTIONS[key].options) $("progress").removeAttribute("value"); // no measure of their progress: the bar runs
  const run = await runInWorker(program, program === "calculator" ? [key, ...values] : values, files, (done, total) => {
    $("progress").value = total > 0 ? done / total : 0;
    $("progress-text").textContent = progressText(done, total, (performance.now() - started) / 1000);
  });
  const cancelling = document.activeElement === $("cancel");
  $("working").hidden = true;
  running = false;
  $("compute").removeAttribute("aria-disabled");
  if (cancelling) $("compute").focus();
  if (run === null) { showStatus("Cancelled."); return; }
  if (run.failed) { refused(key); showStatus("The computation stopped in this browser (it may have lacked memory); nothing was shown."); return; }
  if (run.status !== 0 && !run.report) {
    refused(key);
    showStatus("");
    showRejection(run.message);
    return;
  }
  showStatus("Showing the result...");
  const shown = { key, values, options, input, form, report: run.report, table: run.table, genotypes: run.genotypes,
                  nextRound: run.nextRound, figure: run.figure, columns: run.columns, from: chosenSource() };
  taskRuns[key] = shown;
  if (current === key) {
    writeAddress(addressOf(key, options || values, shown.from));
    showRun(shown);
  }
  // Done once the result is drawn: after the frame that shows it.
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  showStatus("Done in " + ((performance.now() - started) / 1000).toFixed(2) + " s.");
  document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
}

function showStatus(text) {
  $("status").textContent = text;
}

// A refused run leaves no result of the task on the screen, and the address
// holds the task alone, not values it refused.
function refused(key) {
  delete taskRuns[key];
  showTaskResults();
}

function focusFirstProblem() {
  const first = $("fields").querySelector('[aria-invalid="true"]');
  if (first) first.focus();
}

function writeAddress(address) {
  addressWritten = address;
  if (location.hash !== address) history.replaceState(null, "", address);
  $("result-link").href = address;
}

function showRun(run) {
  lastRun = run;
  $("results").classList.remove("stale");
  $("stale-notice").hidden = true;
  $("result-link").href = addressOf(run.key, run.options || run.values, run.from);
  showResults(run);
}

// The results of the task open: its last run, or none.
function showTaskResults() {
  const run = taskRuns[current];
  writeAddress(run ? addressOf(run.key, run.options || run.values, run.from) : "#f=" + current);
  if (run) { if (run !== lastRun) showRun(run); formChanged(); return; }
  lastRun = null;
  $("results").hidden = true;
  $("report-head").replaceChildren();
  $("report-body").replaceChildren();
  $("figures").replaceChildren();
}

// An input changed: the results shown are marked as not for the form's
// values until they are again, and the changed field is checked.
function formChanged(event) {
  if (event && event.target && FUNCTIONS[current].fields && event.target.name) {
    const texts = {};
    FUNCTIONS[current].fields.forEach((field) => { texts[field] = $("field-" + field).value.trim(); });
    for (const field of FUNCTIONS[current].fields)
      if (field === event.target.name || $("field-" + field).getAttribute("aria-invalid") === "true" || RANGE_PARTNERS[field])
        showFieldProblem(field, fieldProblem(current, field, texts));
  }
  showChosenFields();
  if (!lastRun || lastRun.key !== current) return;
  const stale = !sameForm(lastRun.form, formState());
  $("results").classList.toggle("stale", stale);
  $("stale-notice").hidden = !stale;
}

function sameForm(a, b) {
  return Object.keys(b).every((name) => a[name] && a[name].value === b[name].value && a[name].checked === b[name].checked &&
    sameFiles(a[name].files, b[name].files));
}

function sameFiles(a, b) {
  const list = (files) => files ? [...files].map((file) => file.name + "/" + file.size + "/" + file.lastModified).join() : "";
  return list(a) === list(b);
}

// ---- The example of each task -----------------------------------------------------

// A function's example values, or an option form's example: its files (from
// inside the page) and values, the other fields as they start.
function loadExample() {
  const example = FUNCTIONS[current].example || {};
  typed[current] = undefined;
  choose(current, exampleValues(current));
  for (const [field, name] of Object.entries(example.files || {})) {
    const files = new DataTransfer();
    files.items.add(new File([EXAMPLE_FILES[name]], name, { type: "text/csv" }));
    $("field-" + field).files = files.files;
  }
  for (const [field, value] of Object.entries(example.values || {})) $("field-" + field).value = value;
  compute();
}

// ---- Downloads and copies ---------------------------------------------------------------

// The name of a run's file, after its values: scan_1_0_1_0.5_0.01.csv.
function runFileName(run, kind, extension) {
  const stem = (name) => name.replace(/\.[^.]*$/, "");
  let words;
  if (FUNCTIONS[run.key].options)
    words = [run.key, ...(run.input ? [stem(run.input)] : []), ...run.options.map((option) => /\.csv$/.test(option) ? stem(option) : option)];
  else words = [run.key === "scan" ? "scan" : "function" + run.key, ...run.values];
  if (kind) words.splice(1, 0, kind);
  const name = words.map((word) => word.replace(/^--/, "").replace(/[^A-Za-z0-9._+-]+/g, "-")).filter((word) => word !== "").join("_");
  return name.slice(0, 120) + "." + extension;
}

async function copyText(text, button) {
  try {
    await navigator.clipboard.writeText(text);
  } catch (error) { // no clipboard for the page (an old browser, or no permission): the older way
    const area = element("textarea", { "aria-hidden": "true", class: "copy-area" });
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand("copy");
    area.remove();
    button.focus();
  }
  showStatus(button.dataset.copied);
}

// The report's first table as tab-separated lines, for a spreadsheet.
function tableText(run) {
  return run.report.split("\n").filter((line) => line.includes("\t")).join("\n") + "\n";
}

// ---- Start ------------------------------------------------------------------------

function runFromAddress() {
  if (location.hash === addressWritten) return;
  const address = readAddress();
  if (!address) return;
  if (address.key) choose(address.key, address.values && address.values.length ? address.values : undefined);
  if (address.from) { $("field-" + controlField(address.key)[0]).value = address.from; showChosenFields(); }
  if (address.problem) {
    $("address-notice").textContent = address.problem;
    $("address-notice").hidden = false;
    return;
  }
  $("address-notice").hidden = true;
  if (!address.values) return; // the task's form alone
  const source = address.from && (controlField(address.key)[1].sources || {})[address.from];
  if (source) showStatus("Compute " + FUNCTIONS[source.task].label + " first: the address holds the options, not its result.");
  else if (address.key === "plan" || !FUNCTIONS[address.key].options) compute();
  else showStatus("Choose the " + (address.key === "match" ? "genotypes" : "replicates") + " file: the address holds the options, not the files.");
}

$("version").textContent = ENGINE_TABLES.version;
buildChoices();
startWorker();
$("run-form").addEventListener("submit", (event) => { event.preventDefault(); compute(); });
$("fields").addEventListener("input", formChanged);
$("fields").addEventListener("change", formChanged);
$("form-section").addEventListener("dragover", (event) => {
  if (current !== "pilot") return;
  event.preventDefault();
  $("form-section").classList.add("dropping");
});
$("form-section").addEventListener("dragleave", () => $("form-section").classList.remove("dropping"));
$("form-section").addEventListener("drop", dropFile);
$("cancel").addEventListener("click", cancelRun);
document.addEventListener("keydown", (event) => { if (event.key === "Escape" && running) cancelRun(); });
$("example").addEventListener("click", loadExample);
$("download-csv").addEventListener("click", () => lastRun && downloadText(runFileName(lastRun, "", "csv"), "text/csv", lastRun.table));
$("download-report").addEventListener("click", () => lastRun && downloadText(runFileName(lastRun, "", "txt"), "text/plain", lastRun.report));
$("copy-link").addEventListener("click", () => lastRun && copyText($("result-link").href, $("copy-link")));
$("copy-table").addEventListener("click", () => lastRun && copyText(tableText(lastRun), $("copy-table")));
window.addEventListener("hashchange", runFromAddress);
// A figure is laid out for the width it is drawn at: narrow screens get its
// panels one below the other.
let drawnNarrow = window.innerWidth < 700;
window.addEventListener("resize", () => {
  const narrow = window.innerWidth < 700;
  if (narrow === drawnNarrow) return;
  drawnNarrow = narrow;
  if (lastRun) drawFigures(lastRun, reportParts(lastRun.report));
});
if (readAddress()) runFromAddress();
else choose("2");
window.ortavinPage = { get lastRun() { return lastRun; }, cancelRun, runInWorker };
