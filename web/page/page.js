// The page: a run from the form or from the address, and the start.
"use strict";

// ---- A run ----------------------------------------------------------------------

let lastRun = null; // {key, values, report, table}

async function compute() {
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
  addressWritten = key === "pilot" ? "#f=pilot" : addressOf(key, values);
  if (location.hash !== addressWritten) history.replaceState(null, "", addressWritten);
  $("result-link").href = addressWritten;
  $("compute").disabled = true;
  $("working").hidden = false;
  $("progress").value = 0;
  $("status").textContent = "Computing...";
  const started = performance.now();
  if (key === "pilot") $("progress").removeAttribute("value"); // no measure of its progress: the bar runs
  const program = key === "scan" || key === "pilot" ? key : "calculator";
  const run = await runInWorker(program, program === "calculator" ? [key, ...values] : values, files,
    (done, total) => { $("progress").value = total > 0 ? done / total : 0; });
  $("working").hidden = true;
  $("compute").disabled = false;
  if (run === null) { $("status").textContent = "Cancelled."; return; }
  if (run.failed) { $("status").textContent = "The computation failed in this browser (out of memory?); nothing was shown."; return; }
  if (run.status !== 0 && !run.report) {
    $("status").textContent = "";
    showRejection(run.message);
    return;
  }
  const seconds = (performance.now() - started) / 1000;
  $("status").textContent = "Done in " + seconds.toFixed(2) + " s.";
  lastRun = { key, values, report: run.report, table: run.table, genotypes: run.genotypes };
  showResults(lastRun);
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
