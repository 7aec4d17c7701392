// The page: one form per function, the run in a worker, the report as a table,
// its CSV, its figures, and the address of every result (#f=2&v=5,20,1,3,...).
"use strict";

// ---- The functions and their fields ----------------------------------------

const TERMS = {
  nmin: ["nmin", "whole", "The fewest replicates n of the approaches walked (1 to 100; at most nmax)."],
  nmax: ["nmax", "whole", "The most replicates n of the approaches walked (nmin to 100)."],
  mmin: ["mmin", "whole", "The smallest threshold m: an allele counts when it shows in at least m replicates (1 to 30)."],
  mmax: ["mmax", "whole", "The largest threshold m (mmin to 30)."],
  confidence: ["Confidence level", "real", "The probability that P(E1) and P(E2) must reach, as a probability (0.99, not 99)."],
  r1: ["R1", "real", "The probability that one replicate of a heterozygote shows both alleles; 1 - R1 is the dropout rate (0 to 1)."],
  r2: ["R2", "real", "The probability that one replicate of a homozygote shows no false allele (0.5 to 1)."],
  x: ["x", "whole", "The successes: replicates that gave the right call (1 to n)."],
  n: ["n", "whole", "The trials: replicates typed (31 or more)."],
  ms: ["ms", "whole", "The multiple-step method confirms an allele once it has shown in ms replicates (1 to ns)."],
  ns: ["ns", "whole", "The most replicates the multiple-step method types (ms to 20)."],
  r1_max: ["R1_max", "real", "The first R1 of the scan, walked down from here (R1_min to 1)."],
  r1_min: ["R1_min", "real", "The last R1 of the scan (0 to R1_max)."],
  r2_max: ["R2_max", "real", "The first R2 walked for each R1 (R2_min to 1)."],
  r2_min: ["R2_min", "real", "The last R2 of the scan (0.5 to R2_max)."],
  step: ["Step interval", "real", "The step of both walks (0.0001 to 0.1)."],
};

const CONFIDENCE_HALF = "The probability that P(E1) and P(E2) must reach, as a probability (0.5 to 1; 0.99, not 99).";

const FUNCTIONS = {
  "1": { name: "Function 1", title: "Minimum R1 and R2 of each approach",
         summary: "For every approach (m, n) in the ranges, the smallest R1 at which P(E1) and the smallest R2 at which P(E2) reach the confidence level.",
         fields: ["nmin", "nmax", "mmin", "mmax", "confidence"], defaults: ["5", "20", "1", "3", "0.99"], figure: "thresholds" },
  "2": { name: "Function 2", title: "Approaches that reach a confidence level",
         summary: "The approaches (m, n) in the ranges at which both P(E1) and P(E2) reach the confidence level for the given R1 and R2, with the two probabilities.",
         fields: ["nmin", "nmax", "mmin", "mmax", "r1", "r2", "confidence"], defaults: ["5", "20", "1", "3", "0.9", "0.95", "0.99"], figure: "approaches" },
  "3": { name: "Function 3", title: "Minimum R1 and R2, P(E1) by equation (4)",
         summary: "Function 1 with P(E1) from the binomial form, equation (4): at least m of the n replicates show both alleles.",
         fields: ["nmin", "nmax", "mmin", "mmax", "confidence"], defaults: ["5", "20", "1", "3", "0.99"], figure: "thresholds" },
  "4": { name: "Function 4", title: "Approaches, P(E1) by equation (4)",
         summary: "Function 2 with P(E1) from the binomial form, equation (4).",
         fields: ["nmin", "nmax", "mmin", "mmax", "r1", "r2", "confidence"], defaults: ["5", "20", "1", "3", "0.9", "0.95", "0.99"], figure: "approaches" },
  "5": { name: "Function 5", title: "Lower confidence limits of a proportion",
         summary: "The lower limit L of the one-sided confidence interval [L, 1] of a success probability, x successes in n trials, by the Jeffreys, Wald, score (Wilson), second-order and Clopper-Pearson methods.",
         fields: ["x", "n", "confidence"], defaults: ["40", "50", "0.95"] },
  "6": { name: "Function 6", title: "Multiple-step method",
         summary: "The expected number of replicates that the multiple-step method types, replicate after replicate until the call is decided, and its reliability, for a homozygote and a heterozygote.",
         fields: ["r1", "r2", "ms", "ns"], defaults: ["0.8", "0.9", "3", "7"] },
  "scan": { name: "Scan", title: "Multi-step scan over R1 and R2",
            summary: "For every grid point (R1, R2) the approach with the fewest replicates that reaches 99% (ns and ms; 31 and 31 where none does) and the expected numbers of replicates that the multiple-step method then types.",
            fields: ["r1_max", "r1_min", "r2_max", "r2_min", "step"], defaults: ["1", "0", "1", "0.5", "0.01"], figure: "scan" },
};

// The pilot: a replicates file read by ortavin_pilot, with its options. Its
// fields are of other kinds than numbers alone.
FUNCTIONS.pilot = {
  name: "Pilot", title: "R1 and R2 from a pilot study",
  summary: "From the PCR replicates of a pilot study (a table in the long, wide, export or R layout): R1 and R2 with their lower confidence limits, for all loci and each locus, the approach they call for and the check of each sample-locus's genotype.",
  figure: "pilot",
  fields: ["replicates", "reference", "confidence", "method", "per_locus", "per_sample", "delimiter", "layout", "missing", "columns"],
};

const PILOT_FIELDS = {
  replicates: { label: "Replicates file", kind: "file", help: "The table of replicates (CSV, tab- or semicolon-separated; choose it, or drop it on this form). It is read in this page and goes nowhere." },
  reference: { label: "Reference file", kind: "file", help: "Optional: the known genotype of each sample and locus; without it, the consensus of each sample's replicates." },
  confidence: { label: "Confidence level", kind: "text", value: "0.95", option: "--confidence", help: "The level of the lower limits, between 0 and 1 (0.95)." },
  method: { label: "Method", kind: "select", option: "--method", help: "The method of the lower limits, as in Function 5.",
            choices: [["clopper_pearson", "Clopper-Pearson"], ["jeffreys", "Jeffreys"], ["wald", "Wald"], ["score", "Score (Wilson)"], ["second_order", "Second-order"]] },
  per_locus: { label: "Plan per locus", kind: "check", option: "--per-locus", help: "A plan for each locus at its own limits as well." },
  per_sample: { label: "Per sample", kind: "check", option: "--per-sample", help: "R1 and R2 of each sample too, to find bad samples." },
  delimiter: { label: "Delimiter", kind: "select", option: "--delimiter", help: "How the fields are separated (by default the one the header shows most).",
               choices: [["", "As the header shows"], ["comma", "Comma"], ["tab", "Tab"], ["semicolon", "Semicolon"]] },
  layout: { label: "Layout", kind: "select", option: "--layout", help: "Long (a locus column) or wide (two columns per locus); by default long when there is a locus column.",
            choices: [["", "As the header shows"], ["long", "Long"], ["wide", "Wide"]] },
  missing: { label: "Missing codes", kind: "text", value: "", option: "--missing", help: "The codes of a missing allele, comma-separated (empty: 0,-9,-99,?,NA,.,-); an empty field is always missing." },
  columns: { label: "Columns", kind: "text", value: "", option: "--columns", help: "Optional: the columns by hand, \"sample=Tube,locus=Primer,replicate=Run,allele1=First,allele2=Second\"." },
};

const CHOICE_ORDER = ["1", "2", "3", "4", "5", "6", "scan", "pilot"];

// ---- Small helpers ----------------------------------------------------------

const $ = (id) => document.getElementById(id);

function element(tag, attributes, ...children) {
  const made = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes || {})) {
    if (key === "text") made.textContent = value;
    else made.setAttribute(key, value);
  }
  for (const child of children) made.append(child);
  return made;
}

function downloadText(name, type, content) {
  const url = URL.createObjectURL(new Blob([content], { type }));
  const link = element("a", { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// ---- The worker --------------------------------------------------------------

const engineSource = document.getElementById("engine-source").textContent;
let worker = null;
let workerReady = null;
let runCounter = 0;
let pending = null; // {id, resolve, onProgress}

function startWorker() {
  const url = URL.createObjectURL(new Blob([engineSource], { type: "text/javascript" }));
  worker = new Worker(url);
  URL.revokeObjectURL(url);
  workerReady = new Promise((resolve) => {
    worker.onmessage = (event) => {
      const message = event.data;
      if (message.type === "ready") { resolve(); return; }
      if (!pending || message.id !== pending.id) return;
      if (message.type === "progress") pending.onProgress(message.done, message.total);
      else if (message.type === "result") { const done = pending; pending = null; done.resolve(message); }
      else if (message.type === "failed") replaceFailedWorker();
    };
  });
  worker.onerror = (event) => {
    event.preventDefault();
    replaceFailedWorker();
  };
}

// A worker whose run failed (out of memory, say) is replaced, and its run
// ends with a message.
function replaceFailedWorker() {
  const failed = pending;
  pending = null;
  worker.terminate();
  startWorker();
  if (failed) failed.resolve({ failed: true });
}

async function runInWorker(program, values, files, onProgress) {
  await workerReady;
  return new Promise((resolve) => {
    pending = { id: ++runCounter, resolve, onProgress };
    worker.postMessage({ id: pending.id, program, values, files });
  });
}

function cancelRun() {
  if (!pending) return;
  const cancelled = pending;
  pending = null;
  worker.terminate();
  startWorker();
  cancelled.resolve(null);
}

// ---- The form -----------------------------------------------------------------

let current = "2";

function buildChoices() {
  const list = $("choices");
  for (const key of CHOICE_ORDER) {
    const button = element("button", { type: "button", "data-choice": key, text: FUNCTIONS[key].name });
    button.addEventListener("click", () => { choose(key); $("fields").querySelector("input").focus(); });
    list.append(element("li", {}, button));
  }
}

function choose(key, values) {
  current = key;
  const definition = FUNCTIONS[key];
  for (const button of document.querySelectorAll("#choices button"))
    button.setAttribute("aria-current", button.dataset.choice === key ? "true" : "false");
  $("form-title").textContent = definition.name + ": " + definition.title;
  $("form-summary").textContent = definition.summary;
  const fields = $("fields");
  fields.replaceChildren();
  if (key === "pilot") {
    buildPilotFields(fields);
    $("status").textContent = "";
    return;
  }
  definition.fields.forEach((field, index) => {
    const [label, kind, help] = TERMS[field];
    const id = "field-" + field;
    const input = element("input", {
      id, name: field, type: "text", inputmode: kind === "whole" ? "numeric" : "decimal",
      autocomplete: "off", spellcheck: "false", "aria-describedby": id + "-help " + id + "-error",
    });
    input.value = values && index < values.length ? values[index] : definition.defaults[index];
    const helpText = field === "confidence" && (key === "1" || key === "3") ? CONFIDENCE_HALF : help;
    fields.append(element("div", { class: "field" },
      element("label", { for: id, text: label }), input,
      element("span", { class: "help", id: id + "-help", text: helpText }),
      element("span", { class: "error", id: id + "-error", "aria-live": "polite" })));
  });
  $("status").textContent = "";
}

function buildPilotFields(fields) {
  for (const [field, definition] of Object.entries(PILOT_FIELDS)) {
    const id = "field-" + field;
    const described = { "aria-describedby": id + "-help " + id + "-error" };
    let input;
    if (definition.kind === "file") input = element("input", { id, name: field, type: "file", ...described });
    else if (definition.kind === "check") input = element("input", { id, name: field, type: "checkbox", ...described });
    else if (definition.kind === "select") {
      input = element("select", { id, name: field, ...described });
      for (const [value, text] of definition.choices) input.append(element("option", { value, text }));
    } else {
      input = element("input", { id, name: field, type: "text", autocomplete: "off", spellcheck: "false", ...described });
      input.value = definition.value;
    }
    fields.append(element("div", { class: "field field-" + definition.kind },
      element("label", { for: id, text: definition.label }), input,
      element("span", { class: "help", id: id + "-help", text: definition.help }),
      element("span", { class: "error", id: id + "-error", "aria-live": "polite" })));
  }
}

// A dropped file goes to the replicates field (the reference's, with the
// Shift key held).
function dropFile(event) {
  if (current !== "pilot" || !event.dataTransfer || event.dataTransfer.files.length === 0) return;
  event.preventDefault();
  $(event.shiftKey ? "field-reference" : "field-replicates").files = event.dataTransfer.files;
  $("form-section").classList.remove("dropping");
}

// The pilot's arguments, as the program takes them, and its files' contents.
async function pilotRequest() {
  const replicates = $("field-replicates").files[0];
  if (!replicates) return { missing: true };
  const reference = $("field-reference").files[0];
  const files = [{ name: replicates.name, bytes: await replicates.arrayBuffer() }];
  const values = [];
  for (const [field, definition] of Object.entries(PILOT_FIELDS)) {
    const input = $("field-" + field);
    if (definition.kind === "check" && input.checked) values.push(definition.option);
    else if ((definition.kind === "select" || definition.kind === "text") && input.value.trim() !== "" &&
             !(field === "confidence" && input.value.trim() === definition.value))
      values.push(definition.option, input.value.trim());
  }
  if (reference) {
    const name = reference.name === replicates.name ? "reference-" + reference.name : reference.name;
    files.push({ name, bytes: await reference.arrayBuffer() });
    values.push("--reference", name);
  }
  values.push("--", replicates.name);
  return { values, files };
}

function formValues() {
  return FUNCTIONS[current].fields.map((field) => $("field-" + field).value.trim());
}

function clearErrors() {
  for (const input of $("fields").querySelectorAll("input")) {
    input.removeAttribute("aria-invalid");
    $(input.id + "-error").textContent = "";
  }
}

// The field a program's message is about: its first word ("R1 should range
// ...", "Confidence level should ...", "ortavin: nmax should be a whole number ...").
function messageField(message) {
  if (current === "pilot") return pilotMessageField(message);
  const first = message.replace(/^ortavin(_scan)?: /, "").split(/[ \n]/)[0].toLowerCase();
  return FUNCTIONS[current].fields.includes(first) ? first : null;
}

// The pilot's usage errors name their option ("ortavin_pilot: --confidence:
// ..."), a column map that does not fit says it comes "from --columns", and
// any other message is about the file it begins with.
function pilotMessageField(message) {
  for (const [field, definition] of Object.entries(PILOT_FIELDS))
    if (definition.option && (message.startsWith("ortavin_pilot: " + definition.option + ":") || message.includes("(from " + definition.option + " ")))
      return field;
  const reference = $("field-reference").files[0];
  const referenceName = reference && (reference.name === $("field-replicates").files[0].name ? "reference-" : "") + (reference && reference.name);
  return reference && message.startsWith(referenceName) ? "reference" : "replicates";
}

function showRejection(message) {
  const text = message.replace(/^ortavin(_scan|_pilot)?: /, "").replace(/\nRun 'ortavin(_scan|_pilot)? --help' for usage\.\n$/, "").trim();
  const field = messageField(message);
  if (field) {
    const input = $("field-" + field);
    input.setAttribute("aria-invalid", "true");
    $(input.id + "-error").textContent = text;
    input.focus();
  } else {
    $("status").textContent = text;
  }
}

// ---- The address of a result ----------------------------------------------------

function addressOf(key, values) {
  return "#f=" + key + "&v=" + values.map(encodeURIComponent).join(",");
}

function readAddress() {
  const parameters = new URLSearchParams(location.hash.replace(/^#/, ""));
  const key = parameters.get("f");
  if (!key || !FUNCTIONS[key]) return null;
  const values = (parameters.get("v") || "").split(",");
  return { key, values };
}

let addressWritten = "";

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

// ---- The report -----------------------------------------------------------------

const PAGE_ROWS = 500;

// A report in parts: the lines before its first table (head); a report
// without a table as a list; the first table (columns, rows), and what
// follows it (after: lines and further tables, in order).
function reportParts(report) {
  const lines = report.split("\n");
  if (lines[lines.length - 1] === "") lines.pop();
  if (lines.length && /^-{80}$/.test(lines[lines.length - 1])) lines.pop();
  const firstTab = lines.findIndex((line) => line.includes("\t"));
  if (firstTab < 0) return { head: [], list: lines, columns: null, rows: [], after: [] };
  let end = firstTab + 1;
  while (end < lines.length && lines[end].includes("\t")) end++;
  const after = [];
  for (let i = end; i < lines.length; i++) {
    if (!lines[i].includes("\t")) { if (lines[i] !== "") after.push({ line: lines[i] }); continue; }
    let last = i;
    while (last + 1 < lines.length && lines[last + 1].includes("\t")) last++;
    after.push({ columns: lines[i].split("\t"), rows: lines.slice(i + 1, last + 1).map((line) => line.split("\t")) });
    i = last;
  }
  return {
    head: lines.slice(0, firstTab).filter((line) => line !== ""),
    list: null,
    columns: lines[firstTab].split("\t"),
    rows: lines.slice(firstTab + 1, end).map((line) => line.split("\t")),
    after,
  };
}

function tableElement(columns, rows, attributes) {
  const table = element("table", { class: "report", ...attributes });
  table.append(element("thead", {}, element("tr", {}, ...columns.map((c) => element("th", { scope: "col", text: c })))));
  const tbody = element("tbody");
  for (const row of rows) tbody.append(element("tr", {}, ...row.map((cell) => element("td", { text: cell }))));
  table.append(tbody);
  return element("div", { class: "table-wrap" }, table);
}

// The pilot's genotypes table (its CSV) as a table, with its own download.
function showGenotypes(run) {
  const lines = run.genotypes.split("\n").filter((line) => line !== "");
  const block = element("section", { id: "genotypes", "aria-labelledby": "genotypes-title" });
  const download = element("button", { type: "button", text: "Download genotypes CSV" });
  download.addEventListener("click", () => downloadText("genotypes.csv", "text/csv", run.genotypes));
  block.append(element("h3", { id: "genotypes-title", text: "Genotypes of the sample-loci" }),
    element("div", { class: "actions" }, download),
    tableElement(lines[0].split(","), lines.slice(1).map(csvCells), { id: "genotypes-table" }));
  $("report-body").append(block);
}

// The fields of one CSV line (quoted fields as the tables write them).
function csvCells(line) {
  const cells = [];
  let cell = "", quoted = false;
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (quoted) {
      if (c === '"' && line[i + 1] === '"') { cell += '"'; i++; }
      else if (c === '"') quoted = false;
      else cell += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") { cells.push(cell); cell = ""; }
    else cell += c;
  }
  cells.push(cell);
  return cells;
}

function showResults(run) {
  $("results").hidden = false;
  const parts = reportParts(run.report);
  $("report-head").replaceChildren(...parts.head.map((line) => element("p", { text: line })));
  const body = $("report-body");
  body.replaceChildren();
  if (parts.list) {
    body.append(element("ul", { class: "report", id: "report-list" }, ...parts.list.filter((l) => l !== "").map((line) => element("li", { text: line }))));
  } else {
    showTablePage(parts, 0);
  }
  for (const part of parts.after)
    body.append(part.line !== undefined ? element("p", { class: "report-line", text: part.line }) : tableElement(part.columns, part.rows, {}));
  if (run.genotypes) showGenotypes(run);
  drawFigures(run, parts);
}

function showTablePage(parts, page) {
  const body = $("report-body");
  const pages = Math.max(1, Math.ceil(parts.rows.length / PAGE_ROWS));
  let pager = null;
  if (pages > 1) {
    pager = element("div", { class: "pager" });
    const previous = element("button", { type: "button", text: "Previous rows" });
    const next = element("button", { type: "button", text: "Next rows" });
    previous.disabled = page === 0;
    next.disabled = page === pages - 1;
    previous.addEventListener("click", () => showTablePage(parts, page - 1));
    next.addEventListener("click", () => showTablePage(parts, page + 1));
    const first = page * PAGE_ROWS + 1, last = Math.min(parts.rows.length, (page + 1) * PAGE_ROWS);
    pager.append(previous, element("span", { text: "Rows " + first + " to " + last + " of " + parts.rows.length }), next);
  }
  const wrap = tableElement(parts.columns, parts.rows.slice(page * PAGE_ROWS, (page + 1) * PAGE_ROWS), { id: "report-table" });
  const old = $("report-table");
  if (old) old.parentElement.replaceWith(wrap);
  else body.prepend(wrap);
  const oldPager = body.querySelector(".pager");
  if (oldPager) oldPager.remove();
  if (pager) body.prepend(pager);
}

function csvName(run) {
  return run.key === "scan" || run.key === "pilot" ? run.key + ".csv" : "function" + run.key + ".csv";
}

// ---- Figures ----------------------------------------------------------------------

const SVG = "http://www.w3.org/2000/svg";

function svgElement(tag, attributes, text) {
  const made = document.createElementNS(SVG, tag);
  for (const [key, value] of Object.entries(attributes || {})) made.setAttribute(key, value);
  if (text !== undefined) made.textContent = text;
  return made;
}

// viridis, from dark violet to yellow, at eleven evenly spaced stops.
const VIRIDIS = ["#440154", "#482475", "#414487", "#355f8d", "#2a788e", "#21918c", "#22a884", "#44bf70", "#7ad151", "#bddf26", "#fde725"];

function viridis(t) {
  const clamped = Math.min(1, Math.max(0, Number.isFinite(t) ? t : 0));
  const position = clamped * (VIRIDIS.length - 1);
  const index = Math.min(VIRIDIS.length - 2, Math.floor(position));
  const fraction = position - index;
  const from = parseInt(VIRIDIS[index].slice(1), 16), to = parseInt(VIRIDIS[index + 1].slice(1), 16);
  const channel = (shift) => Math.round(((from >> shift) & 255) * (1 - fraction) + ((to >> shift) & 255) * fraction);
  return [channel(16), channel(8), channel(0)];
}

// The smallest and the largest of many numbers (spreading half a million of
// them into Math.min's arguments would overflow the stack).
const least = (values) => values.reduce((a, b) => (b < a ? b : a), Infinity);
const most = (values) => values.reduce((a, b) => (b > a ? b : a), -Infinity);

const rgb = (c) => "rgb(" + c.join(",") + ")";

function niceTicks(low, high, count) {
  if (!(high > low)) return [low];
  const raw = (high - low) / count;
  const magnitude = Math.pow(10, Math.floor(Math.log10(raw)));
  const step = [1, 2, 2.5, 5, 10].map((f) => f * magnitude).find((s) => s >= raw);
  const ticks = [];
  for (let v = Math.ceil(low / step - 1e-9) * step; v <= high + step * 1e-9; v += step) ticks.push(Number(v.toFixed(10)));
  return ticks;
}

function figureBlock(title, svg, baseName) {
  const block = element("figure", { class: "figure" });
  const actions = element("div", { class: "actions" });
  const png = element("button", { type: "button", text: "Download PNG" });
  const svgButton = element("button", { type: "button", text: "Download SVG" });
  png.addEventListener("click", () => downloadPng(svg, baseName + ".png"));
  svgButton.addEventListener("click", () => downloadText(baseName + ".svg", "image/svg+xml", svgText(svg)));
  actions.append(png, svgButton);
  block.append(svg, actions, element("figcaption", { text: title }));
  return block;
}

function svgText(svg) {
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg);
}

function downloadPng(svg, name) {
  const width = Number(svg.getAttribute("width")), height = Number(svg.getAttribute("height"));
  const image = new Image();
  image.onload = () => {
    const canvas = element("canvas", { width: String(width * 2), height: String(height * 2) });
    const context = canvas.getContext("2d");
    context.fillStyle = "#fff";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    canvas.toBlob((blob) => downloadText(name, "image/png", blob), "image/png");
  };
  image.src = URL.createObjectURL(new Blob([svgText(svg)], { type: "image/svg+xml" }));
}

// A panel frame: axes with ticks and labels, inside box {x, y, w, h}.
function drawAxes(svg, box, xRange, yRange, xLabel, yLabel, xTicks, yTicks) {
  const sx = (v) => box.x + (xRange[1] === xRange[0] ? 0.5 : (v - xRange[0]) / (xRange[1] - xRange[0])) * box.w;
  const sy = (v) => box.y + box.h - (yRange[1] === yRange[0] ? 0.5 : (v - yRange[0]) / (yRange[1] - yRange[0])) * box.h;
  svg.append(svgElement("rect", { x: box.x, y: box.y, width: box.w, height: box.h, fill: "none", stroke: "#333" }));
  for (const t of xTicks) {
    svg.append(svgElement("line", { x1: sx(t), x2: sx(t), y1: box.y + box.h, y2: box.y + box.h + 5, stroke: "#333" }));
    svg.append(svgElement("text", { x: sx(t), y: box.y + box.h + 19, "text-anchor": "middle", "font-size": 13 }, String(t)));
  }
  for (const t of yTicks) {
    svg.append(svgElement("line", { x1: box.x - 5, x2: box.x, y1: sy(t), y2: sy(t), stroke: "#333" }));
    svg.append(svgElement("text", { x: box.x - 8, y: sy(t) + 4, "text-anchor": "end", "font-size": 13 }, String(t)));
  }
  svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y + box.h + 38, "text-anchor": "middle", "font-size": 14 }, xLabel));
  svg.append(svgElement("text", { x: box.x - 44, y: box.y + box.h / 2, "text-anchor": "middle", "font-size": 14,
    transform: "rotate(-90 " + (box.x - 44) + " " + (box.y + box.h / 2) + ")" }, yLabel));
  return { sx, sy };
}

function colourBar(svg, box, low, high, label) {
  const id = "bar" + Math.random().toString(36).slice(2, 8);
  const gradient = svgElement("linearGradient", { id, x1: 0, y1: 1, x2: 0, y2: 0 });
  VIRIDIS.forEach((colour, i) => gradient.append(svgElement("stop", { offset: i / (VIRIDIS.length - 1), "stop-color": colour })));
  const defs = svgElement("defs");
  defs.append(gradient);
  svg.append(defs, svgElement("rect", { x: box.x, y: box.y, width: box.w, height: box.h, fill: "url(#" + id + ")", stroke: "#333" }));
  const ticks = niceTicks(low, high, 4);
  for (const t of ticks) {
    const y = box.y + box.h - (high === low ? 0.5 : (t - low) / (high - low)) * box.h;
    svg.append(svgElement("line", { x1: box.x + box.w, x2: box.x + box.w + 4, y1: y, y2: y, stroke: "#333" }));
    svg.append(svgElement("text", { x: box.x + box.w + 7, y: y + 4, "font-size": 12 }, String(t)));
  }
  const longest = most(ticks.map((t) => String(t).length));
  const labelX = box.x + box.w + 16 + 7 * longest, labelY = box.y + box.h / 2;
  svg.append(svgElement("text", { x: labelX, y: labelY, "text-anchor": "middle", "font-size": 12,
    transform: "rotate(90 " + labelX + " " + labelY + ")" }, label));
}

// A figure's title, on as many lines as its width needs, broken after commas.
function titleText(svg, text, width, y) {
  const most = Math.floor(width / 8.5);
  const lines = [];
  for (const piece of text.split(/(?<=, )/)) {
    if (lines.length && (lines[lines.length - 1] + piece).length <= most) lines[lines.length - 1] += piece;
    else lines.push(piece);
  }
  lines.forEach((line, i) => svg.append(svgElement("text", { x: width / 2, y: y + i * 18, "text-anchor": "middle",
    "font-size": 15, "font-weight": "bold" }, line.trim())));
  return lines.length;
}

function newSvg(width, height, label) {
  return svgElement("svg", { xmlns: SVG, width, height, viewBox: "0 0 " + width + " " + height, role: "img", "aria-label": label,
    "font-family": "DejaVu Sans, Arial, sans-serif" });
}

function parseCsv(table) {
  const lines = table.split("\n").filter((line) => line !== "");
  const header = lines[0].split(",");
  return lines.slice(1).map((line) => {
    const cells = line.split(",");
    const row = {};
    header.forEach((name, i) => { row[name] = cells[i] === "NA" ? NaN : (isNaN(Number(cells[i])) ? cells[i] : Number(cells[i])); });
    return row;
  });
}

function drawFigures(run, parts) {
  const figures = $("figures");
  figures.replaceChildren();
  const kind = FUNCTIONS[run.key].figure;
  if (!kind) return;
  const rows = parseCsv(run.table);
  if (kind === "scan") drawScan(figures, run, rows, parts);
  else if (kind === "pilot") drawPilot(figures, rows);
  else if (kind === "thresholds") drawThresholds(figures, run, rows);
  else drawApproaches(figures, run, rows);
}

// The scan's three heat maps over R1 (across) and R2 (up). The cells are drawn
// as one image per panel, a pixel per grid point, inside the SVG; the two
// panels of expected replicates share one colour scale.
function drawScan(figures, run, rows, parts) {
  if (rows.length === 0) return;
  const r2Count = rows.findIndex((row, i) => i > 0 && row.r1 !== rows[0].r1);
  const columnsR2 = r2Count < 0 ? rows.length : r2Count;
  const columnsR1 = rows.length / columnsR2;
  const r1s = rows.filter((_, i) => i % columnsR2 === 0).map((row) => row.r1);
  const r2s = rows.slice(0, columnsR2).map((row) => row.r2);
  const r1Range = [least(r1s), most(r1s)], r2Range = [least(r2s), most(r2s)];
  const expected = rows.flatMap((row) => [row.het_expected_replicates, row.hom_expected_replicates]).filter(Number.isFinite);
  const eLow = least(expected), eHigh = most(expected);
  const ns = rows.map((row) => row.ns).filter(Number.isFinite);
  const nLow = least(ns), nHigh = most(ns);
  const panels = [
    { title: "Expected replicates, heterozygote", value: (row) => row.het_expected_replicates, low: eLow, high: eHigh, label: "replicates" },
    { title: "Expected replicates, homozygote", value: (row) => row.hom_expected_replicates, low: eLow, high: eHigh, label: "replicates" },
    { title: "n of the cheapest approach", value: (row) => row.ns, low: nLow, high: nHigh, label: "n" },
  ];
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 250 : 300, panelH = narrow ? 210 : 260;
  const width = narrow ? 390 : 3 * (panelW + 150) + 20, top = narrow ? 96 : 70;
  const height = narrow ? 3 * (panelH + 100) + top - 30 : panelH + 160;
  const svg = newSvg(width, height, "Heat maps of the scan");
  svg.append(svgElement("rect", { x: 0, y: 0, width, height, fill: "#fff" }));
  titleText(svg, parts.head.length > 1 ? parts.head[1] : "Scan", width, 24);
  panels.forEach((panel, p) => {
    const box = narrow ? { x: 70, y: top + p * (panelH + 100), w: panelW, h: panelH } : { x: 70 + p * (panelW + 150), y: top, w: panelW, h: panelH };
    svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y - 10, "text-anchor": "middle", "font-size": 14 }, panel.title));
    const canvas = element("canvas", { width: String(columnsR1), height: String(columnsR2) });
    const context = canvas.getContext("2d");
    const pixels = context.createImageData(columnsR1, columnsR2);
    rows.forEach((row, k) => {
      const i = Math.floor(k / columnsR2), j = k % columnsR2;
      const column = r1s[0] >= r1s[r1s.length - 1] ? columnsR1 - 1 - i : i;
      const line = r2s[0] >= r2s[r2s.length - 1] ? j : columnsR2 - 1 - j;
      const value = panel.value(row);
      const colour = Number.isFinite(value) ? viridis(panel.high > panel.low ? (value - panel.low) / (panel.high - panel.low) : 0.5) : [190, 190, 190];
      const at = (line * columnsR1 + column) * 4;
      pixels.data.set([...colour, 255], at);
    });
    context.putImageData(pixels, 0, 0);
    svg.append(svgElement("image", { x: box.x, y: box.y, width: box.w, height: box.h, preserveAspectRatio: "none",
      href: canvas.toDataURL("image/png"), style: "image-rendering: pixelated", "data-panel": p }));
    drawAxes(svg, box, r1Range, r2Range, "R1", "R2", niceTicks(r1Range[0], r1Range[1], 4), niceTicks(r2Range[0], r2Range[1], 4));
    colourBar(svg, { x: box.x + box.w + 18, y: box.y + 10, w: 14, h: box.h - 20 }, panel.low, panel.high, panel.label);
    const hover = svgElement("rect", { x: box.x, y: box.y, width: box.w, height: box.h, fill: "transparent", class: "hover-area" });
    hover.addEventListener("mousemove", (event) => {
      const bounds = hover.getBoundingClientRect();
      const column = Math.min(columnsR1 - 1, Math.max(0, Math.floor((event.clientX - bounds.left) / bounds.width * columnsR1)));
      const line = Math.min(columnsR2 - 1, Math.max(0, Math.floor((event.clientY - bounds.top) / bounds.height * columnsR2)));
      const i = r1s[0] >= r1s[r1s.length - 1] ? columnsR1 - 1 - column : column;
      const j = r2s[0] >= r2s[r2s.length - 1] ? line : columnsR2 - 1 - line;
      const printed = parts.rows[i * columnsR2 + j];
      if (!printed) return;
      const tip = $("tooltip");
      tip.textContent = "R1 " + printed[0] + ", R2 " + printed[1] + "\n(m, n) = (" + printed[5] + ", " + printed[4] + "), (ms, ns) = (" +
        printed[5] + ", " + printed[4] + ")\nexpected replicates: heterozygote " + printed[2] + ", homozygote " + printed[3];
      tip.hidden = false;
      const left = Math.min(event.clientX + 14, window.innerWidth - tip.offsetWidth - 4);
      tip.style.left = Math.max(4, left) + "px";
      tip.style.top = event.clientY + 14 + "px";
    });
    hover.addEventListener("mouseleave", () => { $("tooltip").hidden = true; });
    svg.append(hover);
  });
  figures.append(figureBlock("The scan: expected replicates of the multiple-step method and the n of the cheapest approach at 99% (grey: no approach reaches it).", svg, "scan"));
}

// Functions 1 and 3: the R1 and R2 thresholds against n, one line per m.
function drawThresholds(figures, run, rows) {
  if (rows.length === 0) return;
  const ms = [...new Set(rows.map((row) => row.m))];
  const nRange = [least(rows.map((r) => r.n)), most(rows.map((r) => r.n))];
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 290 : 440, panelH = 260;
  const width = narrow ? 400 : 2 * (panelW + 110) + 110, height = narrow ? 2 * (panelH + 100) + 60 : panelH + 150;
  const svg = newSvg(width, height, "Thresholds of R1 and R2 against n");
  svg.append(svgElement("rect", { x: 0, y: 0, width, height, fill: "#fff" }));
  const equation = run.key === "3" ? ", P(E1) by equation (4)" : "";
  titleText(svg, "Minimum R1 and R2 at the " + (rows[0].confidence * 100).toFixed(2) + "% confidence level" + equation, width, 24);
  ["r1_threshold", "r2_threshold"].forEach((column, p) => {
    const box = narrow ? { x: 70, y: 70 + p * (panelH + 100), w: panelW, h: panelH } : { x: 70 + p * (panelW + 110), y: 60, w: panelW, h: panelH };
    const values = rows.map((r) => r[column]).filter(Number.isFinite);
    const yRange = [least(values), most(values)];
    const axes = drawAxes(svg, box, nRange, yRange, "n", p === 0 ? "R1 threshold" : "R2 threshold",
      niceTicks(nRange[0], nRange[1], 6), niceTicks(yRange[0], yRange[1], 5));
    ms.forEach((m, k) => {
      const colour = rgb(viridis(ms.length > 1 ? k / (ms.length - 1) : 0.5));
      const points = rows.filter((r) => r.m === m).map((r) => axes.sx(r.n).toFixed(2) + "," + axes.sy(r[column]).toFixed(2));
      svg.append(svgElement("polyline", { points: points.join(" "), fill: "none", stroke: colour, "stroke-width": 2 }));
      if (points.length === 1) {
        const [x, y] = points[0].split(",");
        svg.append(svgElement("circle", { cx: x, cy: y, r: 3, fill: colour }));
      }
    });
  });
  const legendX = narrow ? 70 : width - 90, legendY = narrow ? height - 40 : 70;
  ms.slice(0, 30).forEach((m, k) => {
    const colour = rgb(viridis(ms.length > 1 ? k / (ms.length - 1) : 0.5));
    const x = narrow ? legendX + (k % 8) * 40 : legendX, y = narrow ? legendY + Math.floor(k / 8) * 16 : legendY + k * 16;
    svg.append(svgElement("line", { x1: x, x2: x + 14, y1: y, y2: y, stroke: colour, "stroke-width": 3 }));
    svg.append(svgElement("text", { x: x + 18, y: y + 4, "font-size": 12 }, "m = " + m));
  });
  figures.append(figureBlock("The thresholds of R1 and R2 against n, one line per m.", svg, "thresholds"));
}

// Functions 2 and 4: the approaches that reach the level, n across and m up,
// coloured by the smaller of P(E1) and P(E2); the cheapest (fewest
// replicates, then the smallest m) is ringed.
function drawApproaches(figures, run, rows) {
  const [nmin, nmax, mmin, mmax] = run.values.map(Number);
  const narrow = window.innerWidth < 700;
  const width = narrow ? 390 : 780, height = narrow ? 340 : 420;
  const box = { x: 70, y: 60, w: width - 190, h: height - 130 };
  const svg = newSvg(width, height, "Approaches that reach the confidence level");
  svg.append(svgElement("rect", { x: 0, y: 0, width, height, fill: "#fff" }));
  const equation = run.key === "4" ? ", P(E1) by equation (4)" : "";
  titleText(svg, "Approaches at R1 = " + run.values[4] + ", R2 = " + run.values[5] + ", confidence " + run.values[6] + equation, width, 24);
  const nLow = Math.max(1, nmin) - 0.5, nHigh = nmax + 0.5, mLow = mmin - 0.5, mHigh = mmax + 0.5;
  const axes = drawAxes(svg, box, [nLow, nHigh], [mLow, mHigh], "n", "m",
    niceTicks(Math.ceil(nLow), Math.floor(nHigh), 6).filter(Number.isInteger), niceTicks(Math.ceil(mLow), Math.floor(mHigh), 5).filter(Number.isInteger));
  if (rows.length === 0) {
    svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y + box.h / 2, "text-anchor": "middle", "font-size": 15 }, "No approach in the ranges reaches the level"));
  } else {
    const smaller = rows.map((r) => Math.min(r.p_e1, r.p_e2));
    const low = least(smaller), high = most(smaller);
    const cellW = box.w / (nHigh - nLow), cellH = box.h / (mHigh - mLow);
    rows.forEach((row, k) => {
      const colour = rgb(viridis(high > low ? (smaller[k] - low) / (high - low) : 0.5));
      svg.append(svgElement("rect", { x: axes.sx(row.n - 0.5), y: axes.sy(row.m + 0.5), width: cellW, height: cellH, fill: colour }));
    });
    const cheapest = rows.reduce((best, row) => (row.n < best.n || (row.n === best.n && row.m < best.m) ? row : best));
    svg.append(svgElement("rect", { x: axes.sx(cheapest.n - 0.5) - 2, y: axes.sy(cheapest.m + 0.5) - 2, width: cellW + 4, height: cellH + 4,
      fill: "none", stroke: "#d62728", "stroke-width": 3, class: "cheapest" }));
    svg.append(svgElement("text", { x: box.x, y: height - 12, "font-size": 13 }, "Ringed: the cheapest approach, m = " + cheapest.m + ", n = " + cheapest.n));
    colourBar(svg, { x: box.x + box.w + 18, y: box.y + 10, w: 14, h: box.h - 20 }, low, high, "min(P(E1), P(E2))");
  }
  figures.append(figureBlock("The approaches that reach the level, coloured by the smaller of P(E1) and P(E2).", svg, "approaches"));
}

// The pilot: per locus, R1 and R2 side by side, a point at the estimate and a
// bar down to its lower limit (no bar where a locus has no limit).
function drawPilot(figures, rows) {
  const loci = rows.filter((row) => row.locus !== "all");
  if (loci.length === 0) return;
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 290 : 440, panelH = 240;
  const width = narrow ? 390 : 2 * (panelW + 110) + 20, height = narrow ? 2 * (panelH + 100) + 60 : panelH + 130;
  const svg = newSvg(width, height, "Estimates of R1 and R2 per locus with their lower limits");
  svg.append(svgElement("rect", { x: 0, y: 0, width, height, fill: "#fff" }));
  const lines = titleText(svg, "Estimates per locus, bars down to the lower limits, " + rows[0].method + ", level " + rows[0].level, width, 24);
  const top = 42 + 18 * lines;
  [["r1", "R1"], ["r2", "R2"]].forEach(([key, label], p) => {
    const box = narrow ? { x: 70, y: top + p * (panelH + 100), w: panelW, h: panelH } : { x: 70 + p * (panelW + 110), y: top, w: panelW, h: panelH };
    const values = loci.flatMap((row) => [row[key + "_estimate"], row[key + "_lower_limit"]]).filter(Number.isFinite);
    const low = Math.max(0, Math.floor((least(values) - 0.05) * 10) / 10), high = 1;
    const axes = drawAxes(svg, box, [0, loci.length + 1], [low, high], "locus", label, [], niceTicks(low, high, 5));
    loci.forEach((row, i) => {
      const x = axes.sx(i + 1);
      const estimate = row[key + "_estimate"], limit = row[key + "_lower_limit"];
      svg.append(svgElement("text", { x, y: box.y + box.h + 19, "text-anchor": "middle", "font-size": 12 }, String(row.locus)));
      if (Number.isFinite(limit) && Number.isFinite(estimate))
        svg.append(svgElement("line", { x1: x, x2: x, y1: axes.sy(estimate), y2: axes.sy(limit), stroke: rgb(viridis(0.25)), "stroke-width": 3, class: "limit-bar" }));
      if (Number.isFinite(estimate))
        svg.append(svgElement("circle", { cx: x, cy: axes.sy(estimate), r: 5, fill: rgb(viridis(0.7)), stroke: "#222", class: "estimate" }));
    });
  });
  figures.append(figureBlock("The estimates of R1 and R2 per locus, each with a bar down to its lower limit.", svg, "pilot"));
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
