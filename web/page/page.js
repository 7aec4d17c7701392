// The page: a run from the form or from the address, and the start.
"use strict";

// ---- A run ----------------------------------------------------------------------

let lastRun = null; // {key, values, report, table, genotypes, columns}

let running = false;

async function compute() {
  if (running) return; // the form's Compute waits for the run under way
  const key = current;
  clearErrors();
  let values, files = [];
  if (key === "pilot") {
    const request = await pilotRequest();
    if (request.missing) { showRejection("Choose the replicates file of the pilot."); return; }
    ({ values, files } = request);
  } else {
    values = formValues();
  }
  const program = key === "scan" || key === "pilot" ? key : "calculator";
  const refused = refusalOfSize(program, values, files);
  if (refused) { $("status").replaceChildren(refused.said, element("code", { text: refused.command })); return; }
  addressWritten = key === "pilot" ? "#f=pilot" : addressOf(key, values);
  if (location.hash !== addressWritten) history.replaceState(null, "", addressWritten);
  $("result-link").href = addressWritten;
  // Compute keeps the focus through the run: it is marked busy, not disabled.
  running = true;
  $("compute").setAttribute("aria-disabled", "true");
  $("working").hidden = false;
  $("progress").value = 0;
  $("progress-text").textContent = "";
  $("status").textContent = "Computing...";
  const started = performance.now();
  if (key === "pilot") $("progress").removeAttribute("value"); // no measure of its progress: the bar runs
  const run = await runInWorker(program, program === "calculator" ? [key, ...values] : values, files, (done, total) => {
    $("progress").value = total > 0 ? done / total : 0;
    $("progress-text").textContent = progressText(done, total, (performance.now() - started) / 1000);
  });
  const cancelling = document.activeElement === $("cancel");
  $("working").hidden = true;
  running = false;
  $("compute").removeAttribute("aria-disabled");
  if (cancelling) $("compute").focus();
  if (run === null) { $("status").textContent = "Cancelled."; return; }
  if (run.failed) { $("status").textContent = "The computation failed in this browser (out of memory?); nothing was shown."; return; }
  if (run.status !== 0 && !run.report) {
    $("status").textContent = "";
    showRejection(run.message);
    return;
  }
  $("status").textContent = "Showing the result...";
  lastRun = { key, values, report: run.report, table: run.table, genotypes: run.genotypes, columns: run.columns };
  showResults(lastRun);
  // Done once the result is drawn: after the frame that shows it.
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  $("status").textContent = "Done in " + ((performance.now() - started) / 1000).toFixed(2) + " s.";
  document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
}

// ---- Start ------------------------------------------------------------------------

function runFromAddress() {
  const address = readAddress();
  if (!address || location.hash === addressWritten) return;
  choose(address.key, address.values);
  if (address.key !== "pilot") compute(); // a pilot's file is not in its address
}

buildChoices();
startWorker();
$("run-form").addEventListener("submit", (event) => { event.preventDefault(); compute(); });
$("form-section").addEventListener("dragover", (event) => {
  if (current !== "pilot") return;
  event.preventDefault();
  $("form-section").classList.add("dropping");
});
$("form-section").addEventListener("dragleave", () => $("form-section").classList.remove("dropping"));
$("form-section").addEventListener("drop", dropFile);
$("cancel").addEventListener("click", cancelRun);
document.addEventListener("keydown", (event) => { if (event.key === "Escape" && running) cancelRun(); });
$("download-csv").addEventListener("click", () => lastRun && downloadText(csvName(lastRun), "text/csv", lastRun.table));
$("download-report").addEventListener("click", () => lastRun && downloadText("output.txt", "text/plain", lastRun.report));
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
