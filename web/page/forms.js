// The forms: one per function, the scan and the pilot, with the fields the
// programs ask for, the messages beside them, and the address of every result
// (#f=2&v=5,20,1,3,...).
"use strict";

// ---- The functions and their fields ----------------------------------------

const TERMS = {
  nmin: ["nmin", "whole", "The fewest replicates n of the approaches walked"],
  nmax: ["nmax", "whole", "The most replicates n of the approaches walked"],
  mmin: ["mmin", "whole", "The smallest threshold m: an allele counts when it shows in at least m replicates"],
  mmax: ["mmax", "whole", "The largest threshold m"],
  confidence: ["Confidence level", "real", "The probability that P(E1) and P(E2) must reach, as a probability (0.99, not 99)"],
  r1: ["R1", "real", "The probability that one replicate of a heterozygote shows both alleles; 1 - R1 is the dropout rate"],
  r2: ["R2", "real", "The probability that one replicate of a homozygote shows no false allele"],
  x: ["x", "whole", "The successes: replicates that gave the right call"],
  n: ["n", "whole", "The trials: replicates typed"],
  ms: ["ms", "whole", "The multiple-step method confirms an allele once it has shown in ms replicates"],
  ns: ["ns", "whole", "The most replicates the multiple-step method types"],
  r1_max: ["R1_max", "real", "The first R1 of the scan, walked down from here"],
  r1_min: ["R1_min", "real", "The last R1 of the scan"],
  r2_max: ["R2_max", "real", "The first R2 walked for each R1"],
  r2_min: ["R2_min", "real", "The last R2 of the scan"],
  step: ["Step interval", "real", "The step of both walks"],
};

// A field's help: its words, then the range the programs accept it in
// (ENGINE_TABLES.ranges, the programs' own table).
function helpWithRange(words, rangeKey) {
  const range = ENGINE_TABLES.ranges[rangeKey];
  return words + " (" + range.lowest + " to " + range.highest + (range.besides ? ", " + range.besides : "") + ").";
}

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
  confidence: { label: "Confidence level", kind: "text", value: ENGINE_TABLES.pilotLevel, option: "--confidence",
                help: "The level of the lower limits, between 0 and 1 (" + ENGINE_TABLES.pilotLevel + ")." },
  // The programs' methods, the pilot's default first.
  method: { label: "Method", kind: "select", option: "--method", help: "The method of the lower limits, as in Function 5.",
            choices: [...ENGINE_TABLES.methods].sort((a, b) => (b.id === ENGINE_TABLES.pilotMethod) - (a.id === ENGINE_TABLES.pilotMethod))
              .map((method) => [method.id, method.label]) },
  per_locus: { label: "Plan per locus", kind: "check", option: "--per-locus", help: "A plan for each locus at its own limits as well." },
  per_sample: { label: "Per sample", kind: "check", option: "--per-sample", help: "R1 and R2 of each sample too, to find bad samples." },
  delimiter: { label: "Delimiter", kind: "select", option: "--delimiter", help: "How the fields are separated (by default the one the header shows most).",
               choices: [["", "As the header shows"], ["comma", "Comma"], ["tab", "Tab"], ["semicolon", "Semicolon"]] },
  layout: { label: "Layout", kind: "select", option: "--layout", help: "Long (a locus column) or wide (two columns per locus); by default long when there is a locus column.",
            choices: [["", "As the header shows"], ["long", "Long"], ["wide", "Wide"]] },
  missing: { label: "Missing codes", kind: "text", value: "", option: "--missing", help: "The codes of a missing allele, comma-separated (empty: " + ENGINE_TABLES.missingCodes.join(",") + "); an empty field is always missing." },
  columns: { label: "Columns", kind: "text", value: "", option: "--columns", help: "Optional: the columns by hand, \"sample=Tube,locus=Primer,replicate=Run,allele1=First,allele2=Second\"." },
};

const CHOICE_ORDER = ["1", "2", "3", "4", "5", "6", "scan", "pilot"];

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
    const helpText = helpWithRange(help, field === "confidence" && (key === "1" || key === "3") ? "confidence_half" : field);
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
function pilotMessageField(said) {
  const message = said.replace(/^ortavin_pilot: /, "");
  for (const [field, definition] of Object.entries(PILOT_FIELDS))
    if (definition.option && (message.startsWith(definition.option + ":") || message.includes("(from " + definition.option + " ")))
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
