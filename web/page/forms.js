// The tasks: what a user wants to know, each with its form (the fields the
// programs ask for), every field checked as it is typed against the range the
// programs accept, each task's values kept while another is open, and the
// address of every result (#f=2&v=5,20,1,3,...).
"use strict";

// ---- The tasks and their fields ----------------------------------------------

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

// Words of a field that differ in one task from the rest.
const TASK_HELP = {
  "5": { confidence: "The level of the one-sided interval [L, 1]: the probability that it holds the true rate" },
};

// The range key of a task's field: Functions 1 and 3 take a level from 0.5.
function rangeKey(key, field) {
  return field === "confidence" && (key === "1" || key === "3") ? "confidence_half" : field;
}

// A field's help: its words, then the range the programs accept it in
// (ENGINE_TABLES.ranges, the programs' own table).
function helpWithRange(words, key) {
  const range = ENGINE_TABLES.ranges[key];
  return words + " (" + range.lowest + " to " + range.highest + (range.besides ? ", " + range.besides : "") + ").";
}

// Each task: its words on the button (task), the number the paper and the
// programs give it (label), the form's title and summary, its fields with the
// values of its example.
const FUNCTIONS = {
  "1": { task: "Thresholds for an approach", label: "Function 1", title: "The least R1 and R2 each approach needs",
         summary: "For every approach (m, n) in the ranges, the smallest R1 at which P(E1) and the smallest R2 at which P(E2) reach the confidence level.",
         fields: ["nmin", "nmax", "mmin", "mmax", "confidence"], defaults: ["5", "20", "1", "3", "0.99"], figure: "thresholds" },
  "2": { task: "Approaches for given rates", label: "Function 2", title: "The approaches that reach a confidence level",
         summary: "The approaches (m, n) in the ranges at which both P(E1) and P(E2) reach the confidence level for the given R1 and R2, with the two probabilities.",
         fields: ["nmin", "nmax", "mmin", "mmax", "r1", "r2", "confidence"], defaults: ["5", "20", "1", "3", "0.9", "0.95", "0.99"], figure: "approaches" },
  "3": { task: "Thresholds, binomial P(E1)", label: "Function 3", title: "The least R1 and R2, P(E1) by equation (4)",
         summary: "The thresholds of each approach with P(E1) from the binomial form, equation (4): at least m of the n replicates show both alleles.",
         fields: ["nmin", "nmax", "mmin", "mmax", "confidence"], defaults: ["5", "20", "1", "3", "0.99"], figure: "thresholds" },
  "4": { task: "Approaches, binomial P(E1)", label: "Function 4", title: "The approaches, P(E1) by equation (4)",
         summary: "The approaches for given R1 and R2 with P(E1) from the binomial form, equation (4).",
         fields: ["nmin", "nmax", "mmin", "mmax", "r1", "r2", "confidence"], defaults: ["5", "20", "1", "3", "0.9", "0.95", "0.99"], figure: "approaches" },
  "5": { task: "Lower limits of a rate", label: "Function 5", title: "Lower confidence limits of a proportion",
         summary: "The lower limit L of the one-sided confidence interval [L, 1] of a success probability, x successes in n trials, by the Jeffreys, Wald, score (Wilson), second-order and Clopper-Pearson methods.",
         fields: ["x", "n", "confidence"], defaults: ["40", "50", "0.95"] },
  "6": { task: "The multiple-step method", label: "Function 6", title: "The multiple-step method at given rates",
         summary: "The expected number of replicates that the multiple-step method types, replicate after replicate until the call is decided, and its reliability, for a homozygote and a heterozygote.",
         fields: ["r1", "r2", "ms", "ns"], defaults: ["0.8", "0.9", "3", "7"] },
  "scan": { task: "The best approach at every rate", label: "the scan", title: "The multiple-step method over all R1 and R2",
            summary: "For every grid point (R1, R2) the approach with the fewest replicates that reaches 99% (ns and ms; 31 and 31 where none does) and the expected numbers of replicates that the multiple-step method then types.",
            fields: ["r1_max", "r1_min", "r2_max", "r2_min", "step"], defaults: ["1", "0", "1", "0.5", "0.01"], figure: "scan" },
};

// The pilot and the planner take options, as their programs do: fields of
// other kinds than numbers alone, each with the option it gives.
FUNCTIONS.pilot = {
  task: "A pilot's rates", label: "the pilot", title: "R1 and R2 from a pilot study",
  summary: "From the PCR replicates of a pilot study (a table in the long, wide, export or R layout): R1 and R2 with their lower confidence limits, for all loci and each locus, the approach they call for and the check of each sample-locus's genotype.",
  figure: "pilot", options: true, example: { files: { replicates: "pilot_example.csv" } },
};

FUNCTIONS.call = {
  task: "Calls of a study", label: "the caller", title: "The genotypes of a study, called by the multiple-step method",
  summary: "From the replicates typed so far: each sample-locus confirmed (with its genotype and, with the pilot's R1 and R2, how sure it is), to be typed more or failed, and the PCRs of the next round.",
  figure: "call", options: true, example: { files: { replicates: "call_example.csv" }, values: { ms: "3", ns: "6", batch: "2", min_loci: "2" } },
};

FUNCTIONS.match = {
  task: "Samples of one individual", label: "the matcher", title: "Which samples come from one individual",
  summary: "From the genotypes of the samples: how well the loci tell individuals apart (PI and PIsib), the likelihood ratio of every pair of samples, and the samples grouped into individuals.",
  figure: "match", options: true,
  example: { files: { genotypes: "match_example.csv", estimates: "match_example_estimates.csv" }, values: { max_mismatch: "1" } },
};

FUNCTIONS.plan = {
  task: "A study plan", label: "the planner", title: "The plan of a study of many loci",
  summary: "For each locus the (ms, ns) of the multiple-step method that together give the fewest expected PCRs per sample while the whole profile is called correctly with at least the level's probability; the loci all alike, or each as the pilot just computed found it.",
  figure: "plan", options: true,
};

const PILOT_FIELDS = {
  replicates: { label: "Replicates file", kind: "file", help: "The table of replicates (CSV, tab- or semicolon-separated; choose it, or drop it on this form). It is read in this page and goes nowhere." },
  reference: { label: "Reference file", kind: "file", help: "Optional: the known genotype of each sample and locus; without it, the consensus of each sample's replicates." },
  // The program's defaults are implied: the options and the address leave them out.
  confidence: { label: "Confidence level", kind: "text", value: ENGINE_TABLES.pilotLevel, implied: true, option: "--confidence",
                help: "The level of the lower limits, between 0 and 1 (" + ENGINE_TABLES.pilotLevel + ")." },
  // The programs' methods, the pilot's default first.
  method: { label: "Method", kind: "select", value: ENGINE_TABLES.pilotMethod, implied: true, option: "--method", help: "The method of the lower limits, as in the lower limits of a rate.",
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

// The planner's fields; those marked "alike" go with loci all alike, those
// marked "pilot" with the pilot's table.
// A field may give another task's last result as a file (source): the
// table of its CSV, or its genotypes, under the name of its download, for an
// option or as the file the program reads. A select that controls shows the
// fields whose "only" is its value.
const PLAN_FIELDS = {
  loci_from: { label: "Loci", kind: "select", controls: true, help: "All alike (the values below), or each locus as the pilot computed in this page found it.",
               choices: [["alike", "All alike"], ["pilot", "The pilot's, just computed"]],
               sources: { pilot: { task: "pilot", part: "table", option: "--estimates" } } },
  r1: { label: "R1", kind: "text", value: "0.8", option: "--r1", only: "alike", help: "R1 of every locus, 0 to 1." },
  r2: { label: "R2", kind: "text", value: "0.95", option: "--r2", only: "alike", help: "R2 of every locus, 0.5 to 1." },
  loci: { label: "Loci typed", kind: "text", value: "10", option: "--loci", only: "alike", help: "The number of loci, 1 to 100." },
  heterozygosity: { label: "Hetero\u00adzygosity", kind: "text", value: "0.7", option: "--heterozygosity", only: "alike",
                    help: "The share of heterozygous samples at every locus, 0 to 1." },
  assurance: { label: "Assurance", kind: "text", value: "", option: "--assurance", only: "pilot",
               help: "The posterior probability that the plan reaches the level, between 0 and 1 (empty: 0.95)." },
  at_lower_limits: { label: "At lower limits", kind: "check", option: "--at-lower-limits", only: "pilot",
                     help: "Plan every locus at its lower limits of R1 and R2 instead." },
  failure: { label: "Failed PCRs", kind: "text", value: "", option: "--failure",
             help: "The share of PCRs that fail to amplify, 0 to below 1 (empty: 0, or each locus's share in the pilot)." },
  samples: { label: "Samples", kind: "text", value: "1", implied: true, option: "--samples", help: "The number of samples of the study, 1 or more." },
  cost_per_pcr: { label: "Cost per PCR", kind: "text", value: "1", implied: true, option: "--cost-per-pcr", help: "The cost of one PCR, 0 or more." },
  level: { label: "Level", kind: "text", value: "0.99", implied: true, option: "--level",
           help: "The probability that the whole profile is called correctly, between 0 and 1." },
  uniform: { label: "One approach", kind: "check", option: "--uniform", help: "The cheapest plan that gives every locus the same (ms, ns)." },
};

const CALL_FIELDS = {
  replicates: { label: "Replicates file", kind: "file", required: "Choose the study's replicates file.",
                help: "The study's replicates typed so far, in any layout the pilot reads. It is read in this page and goes nowhere." },
  approach_from: { label: "Approach", kind: "select", controls: true, help: "The same (ms, ns) at every locus, or each locus's from the plan computed in this page.",
                   choices: [["alike", "The same at every locus"], ["plan", "The plan's, just computed"]],
                   sources: { plan: { task: "plan", part: "table", option: "--plan" } } },
  ms: { label: "ms", kind: "text", value: "3", option: "--ms", only: "alike", help: "An allele is confirmed once it shows in ms replicates." },
  ns: { label: "ns", kind: "text", value: "7", option: "--ns", only: "alike", help: "At most ns replicates amplified, 1 to 30." },
  estimates: { label: "The pilot's R1 and R2", kind: "check", source: { task: "pilot", part: "table", option: "--estimates" },
               help: "How sure each confirmed genotype is, from the R1 and R2 of the pilot computed in this page." },
  batch: { label: "Batch", kind: "text", value: "", option: "--batch", help: "At least this many replicates per sample-locus in a round (empty: 1)." },
  min_loci: { label: "Fewest loci", kind: "text", value: "", option: "--min-loci", help: "Samples with fewer confirmed loci are flagged (empty: 0)." },
};

const MATCH_FIELDS = {
  genotypes_from: { label: "Genotypes", kind: "select", controls: true, help: "A file of genotypes, one row per sample and two columns per locus, or the calls computed in this page.",
                    choices: [["file", "A file"], ["call", "The calls just computed"]],
                    sources: { call: { task: "call", part: "genotypes" } } },
  genotypes: { label: "Genotypes file", kind: "file", only: "file", required: "Choose the genotypes file.",
               help: "The genotypes of the samples (CSV). It is read in this page and goes nowhere." },
  estimates: { label: "Error rates", kind: "file", option: "--estimates", only: "file",
               help: "Optional: each locus's dropout and false-allele rates, the table of the pilot (its CSV)." },
  pilot_estimates: { label: "The pilot's R1 and R2", kind: "check", only: "call", source: { task: "pilot", part: "table", option: "--estimates" },
                     help: "Each locus's dropout and false-allele rates from the pilot computed in this page." },
  reliability: { label: "How sure each call is", kind: "check", only: "call", source: { task: "call", part: "table", option: "--reliability" },
                 help: "The posterior of each genotype, from the calls computed in this page." },
  lr: { label: "LR", kind: "text", value: "", option: "--lr", help: "The likelihood ratio of one individual against two unrelated ones at which two samples are one, 1 or more (empty: 1e5)." },
  sibling_lr: { label: "Sibling LR", kind: "text", value: "", option: "--sibling-lr", help: "The ratio against two full siblings they must reach too, 1 or more (empty: 10)." },
  max_mismatch: { label: "Mis\u00admatches", kind: "text", value: "", option: "--max-mismatch", help: "Optional: pairs that differ at this many loci or fewer are one individual, by count." },
};

const OPTION_FIELDS = { pilot: PILOT_FIELDS, plan: PLAN_FIELDS, call: CALL_FIELDS, match: MATCH_FIELDS };

// The name under which another task's result is given to a program: the
// name of its download, so that the program with the downloaded table says
// the same.
function sourceName(source) {
  const run = taskRuns[source.task];
  return run ? runFileName(run, source.part === "genotypes" ? "genotypes" : "", "csv") : source.task + ".csv";
}

const CHOICE_ORDER = ["1", "2", "5", "6", "scan", "pilot", "plan", "call", "match", "3", "4"];

// ---- The form -----------------------------------------------------------------

let current = "2";
const typed = {}; // each task's fields as last left: {field: {value, checked, files}}

function buildChoices() {
  const list = $("choices");
  for (const key of CHOICE_ORDER) {
    const button = element("button", { type: "button", "data-choice": key },
      element("span", { class: "task", text: FUNCTIONS[key].task }),
      element("span", { class: "label", text: FUNCTIONS[key].label }));
    button.addEventListener("click", () => { choose(key); $("fields").querySelector("input, select").focus(); });
    list.append(element("li", {}, button));
  }
}

function fieldBlock(id, kind, label, input, help) {
  return element("div", { class: "field field-" + kind },
    element("label", { for: id, text: label }), input,
    element("span", { class: "help", id: id + "-help", text: help }),
    element("span", { class: "error", id: id + "-error", "aria-live": "polite" }));
}

// Opens the task key's form with values (from an address), or with what the
// user last typed in it, or with its example.
function choose(key, values) {
  if ($("fields").querySelector("input, select")) typed[current] = formState();
  current = key;
  const definition = FUNCTIONS[key];
  for (const button of document.querySelectorAll("#choices button"))
    button.setAttribute("aria-current", button.dataset.choice === key ? "true" : "false");
  $("form-title").textContent = definition.title;
  $("form-label").textContent = definition.label;
  $("form-summary").textContent = definition.summary;
  const fields = $("fields");
  fields.replaceChildren();
  if (definition.options) buildOptionFields(fields, OPTION_FIELDS[key]);
  else {
    definition.fields.forEach((field) => {
      const [label, kind, words] = TERMS[field];
      const id = "field-" + field;
      const input = element("input", {
        id, name: field, type: "text", inputmode: kind === "whole" ? "numeric" : "decimal",
        autocomplete: "off", spellcheck: "false", "aria-describedby": id + "-help " + id + "-error",
      });
      const help = helpWithRange((TASK_HELP[key] || {})[field] || words, rangeKey(key, field));
      fields.append(fieldBlock(id, "text", label, input, help));
    });
  }
  if (values) setFormValues(values);
  else if (typed[key]) restoreFormState(typed[key]);
  else setFormValues(exampleValues(key));
  showChosenFields();
  $("status").textContent = "";
  showTaskResults();
}

function buildOptionFields(fields, definitions) {
  for (const [field, definition] of Object.entries(definitions)) {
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
    fields.append(fieldBlock(id, definition.kind, definition.label, input, definition.help));
  }
}

// The value of the select that controls an option form ("alike"), or null.
function chosenSource() {
  const control = controlField(current);
  return control ? $("field-" + control[0]).value : null;
}

// An option form shows the fields that go with its controlling choice.
function showChosenFields() {
  const from = chosenSource();
  for (const [field, definition] of Object.entries(OPTION_FIELDS[current] || {}))
    if (definition.only) $("field-" + field).closest(".field").hidden = definition.only !== from;
}

// The field of an option form that gives option, with the choice of a
// select that gives it: {field, choice}; null when none does. Another task's
// result comes first: a file for the same option is never in an address.
function optionField(definitions, option) {
  for (const [field, definition] of Object.entries(definitions)) {
    if (definition.source && definition.source.option === option) return { field };
    for (const [choice, source] of Object.entries(definition.sources || {}))
      if (source.option === option) return { field, choice };
  }
  const field = Object.keys(definitions).find((name) => definitions[name].option === option);
  return field ? { field } : null;
}

// Whether option takes a value after it.
function optionTakesValue(definitions, option) {
  const found = optionField(definitions, option);
  return !!found && (found.choice !== undefined || definitions[found.field].kind !== "check" || !!definitions[found.field].source);
}

// The values of a task's example: a function's as the programs' examples
// have them; an option form's are its fields' own (and its example's).
function exampleValues(key) {
  return FUNCTIONS[key].options ? [] : FUNCTIONS[key].defaults;
}

function formState() {
  const state = {};
  for (const input of $("fields").querySelectorAll("input, select"))
    state[input.name] = { value: input.type === "file" ? "" : input.value, checked: input.checked, files: input.files };
  return state;
}

function restoreFormState(state) {
  for (const input of $("fields").querySelectorAll("input, select")) {
    const kept = state[input.name];
    if (!kept) continue;
    if (input.type === "file") { if (kept.files) input.files = kept.files; }
    else if (input.type === "checkbox") input.checked = kept.checked;
    else input.value = kept.value;
  }
}

// A function's values in the order of its fields; the pilot's and the
// planner's as options (["--level", "0.9", "--uniform"]).
function setFormValues(values) {
  if (!FUNCTIONS[current].options) {
    FUNCTIONS[current].fields.forEach((field, index) => {
      $("field-" + field).value = index < values.length ? values[index] : FUNCTIONS[current].defaults[index];
    });
    return;
  }
  const definitions = OPTION_FIELDS[current];
  for (let i = 0; i < values.length; i++) {
    const { field, choice } = optionField(definitions, values[i]);
    const input = $("field-" + field);
    const value = optionTakesValue(definitions, values[i]) ? values[++i] : undefined;
    if (choice !== undefined) input.value = choice;
    else if (definitions[field].kind === "check") input.checked = true;
    else input.value = value === undefined ? "" : value;
  }
}

function formValues() {
  return FUNCTIONS[current].fields.map((field) => $("field-" + field).value.trim());
}

// ---- The checks as typed ----------------------------------------------------------

// A user's text as a message shows it: cut after the engine's length.
function messageText(text) {
  const characters = [...text];
  return characters.length <= ENGINE_TABLES.messageTextMost ? text : characters.slice(0, ENGINE_TABLES.messageTextMost).join("") + "...";
}

const REAL_TEXT = /^[+-]?((\d+\.?\d*|\.\d+)([eE][+-]?\d+)?|inf(inity)?)$/i;
const WHOLE_TEXT = /^[+-]?\d+$/;

function numberOf(text) {
  return /inf/i.test(text) ? (text.startsWith("-") ? -Infinity : Infinity) : Number(text);
}

// The fields whose range speaks of another ("not below nmin"): the other.
const RANGE_PARTNERS = { nmax: ["nmin", 1], mmin: ["mmax", -1], ns: ["ms", 1], r1_max: ["r1_min", 1], r2_max: ["r2_min", 1] };

// What is wrong with a field of a function's or the scan's form, in the
// programs' words, or "": its text read as the programs read it, then its
// range, then its order with the field its range speaks of.
function fieldProblem(key, field, texts) {
  const text = texts[field];
  const range = ENGINE_TABLES.ranges[rangeKey(key, field)];
  const whole = TERMS[field][1] === "whole";
  if (!(whole ? WHOLE_TEXT : REAL_TEXT).test(text))
    return range.name + " should be " + (whole ? "a whole number" : "a number") + ", not '" + messageText(text) + "'.";
  const value = numberOf(text);
  let highest = Number(range.highest);
  if (range.highest === "n") {
    if (fieldProblem(key, "n", texts)) return "";
    highest = Number(texts.n);
  }
  if (!(value >= Number(range.lowest) && value <= highest)) return range.sentence;
  // The order with the other holds whenever the other is a number, in its
  // range or not: ns = 7 is below ms = 25 as much as below ms = 8.
  const partner = RANGE_PARTNERS[field];
  const other = partner && texts[partner[0]];
  if (other !== undefined && (TERMS[partner[0]][1] === "whole" ? WHOLE_TEXT : REAL_TEXT).test(other) &&
      (value - numberOf(other)) * partner[1] < 0)
    return range.sentence;
  return "";
}

// Checks every field of the form and shows each problem beside its own
// field; true when there is none. The pilot's and the planner's values are
// checked by their programs.
function checkFields() {
  if (FUNCTIONS[current].options) return true;
  const texts = {};
  FUNCTIONS[current].fields.forEach((field) => { texts[field] = $("field-" + field).value.trim(); });
  let good = true;
  for (const field of FUNCTIONS[current].fields) {
    const problem = fieldProblem(current, field, texts);
    showFieldProblem(field, problem);
    good = good && !problem;
  }
  return good;
}

function showFieldProblem(field, problem) {
  const input = $("field-" + field);
  if (problem) input.setAttribute("aria-invalid", "true");
  else input.removeAttribute("aria-invalid");
  $(input.id + "-error").textContent = problem;
}

function clearErrors() {
  for (const input of $("fields").querySelectorAll("input, select")) {
    input.removeAttribute("aria-invalid");
    $(input.id + "-error").textContent = "";
  }
}

// The field a program's message is about: its first word ("R1 should lie
// ...", "ortavin: nmax should be a whole number ...").
function messageField(message) {
  if (FUNCTIONS[current].options) return optionMessageField(message);
  const first = message.replace(/^ortavin(_scan)?: /, "").split(/[ \n]/)[0].toLowerCase();
  return FUNCTIONS[current].fields.includes(first) ? first : null;
}

// The pilot's and the planner's messages name their option ("--confidence:
// ...", "Could not convert: --confidence = 0,95", "(from --columns ...)");
// the pilot's other messages are about the file they begin with.
function optionMessageField(said) {
  const message = said.replace(/^ortavin_(pilot|plan): /, "");
  const definitions = OPTION_FIELDS[current];
  const named = (option) => message.startsWith(option + ":") || message.includes("(from " + option + " ") ||
    message.includes(" " + option + " = ");
  for (const [field, definition] of Object.entries(definitions))
    if (definition.option && named(definition.option)) return field;
  for (const [field, definition] of Object.entries(definitions))
    if (Object.values(definition.sources || {}).some((source) => source.option && message.includes(source.option))) return field;
  if (current !== "pilot") return null;
  const reference = $("field-reference").files[0];
  const referenceName = reference && (reference.name === $("field-replicates").files[0].name ? "reference-" : "") + reference.name;
  return reference && message.startsWith(referenceName) ? "reference" : "replicates";
}

// A program's refusal, beside the field it is about, the field focused.
function showRejection(message) {
  const text = message.replace(/^ortavin(_scan|_pilot|_plan)?: /, "").replace(/\nRun 'ortavin(_scan|_pilot|_plan)? --help' for usage\.\n$/, "").trim();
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

// A dropped file goes to the replicates field (the reference's, with the
// Shift key held).
function dropFile(event) {
  if (current !== "pilot" || !event.dataTransfer || event.dataTransfer.files.length === 0) return;
  event.preventDefault();
  $(event.shiftKey ? "field-reference" : "field-replicates").files = event.dataTransfer.files;
  $("form-section").classList.remove("dropping");
  formChanged();
}

// ---- The pilot's and the planner's arguments ----------------------------------------

// The options of an option form, as the program takes them (its files
// aside), another task's result named as its download names it.
function formOptions() {
  const options = [];
  const definitions = OPTION_FIELDS[current];
  const from = chosenSource();
  for (const [field, definition] of Object.entries(definitions)) {
    const input = $("field-" + field);
    if (definition.only && definition.only !== from) continue;
    const source = definition.source || (definition.sources || {})[input.value];
    if (source && (definition.kind !== "check" || input.checked)) { if (source.option) options.push(source.option, sourceName(source)); }
    else if (!definition.option || definition.kind === "file") continue;
    else if (definition.kind === "check") { if (input.checked) options.push(definition.option); }
    else if (input.value.trim() !== "" && !(definition.implied && input.value.trim() === definition.value))
      options.push(definition.option, input.value.trim());
  }
  return options;
}

// The pilot's arguments, as the program takes them, and its files' contents.
async function pilotRequest() {
  const replicates = $("field-replicates").files[0];
  if (!replicates) return { missing: "Choose the replicates file of the pilot." };
  const reference = $("field-reference").files[0];
  const files = [{ name: replicates.name, bytes: await replicates.arrayBuffer() }];
  const options = formOptions();
  const values = [...options];
  if (reference) {
    const name = reference.name === replicates.name ? "reference-" + reference.name : reference.name;
    files.push({ name, bytes: await reference.arrayBuffer() });
    values.push("--reference", name);
  }
  values.push("--", replicates.name);
  return { values, files, options, input: replicates.name };
}

// The arguments of the planner, the caller or the matcher and the files
// they read: the files chosen, and the results of other tasks they take.
async function optionRequest() {
  const definitions = OPTION_FIELDS[current];
  const from = chosenSource();
  const options = formOptions();
  const values = [...options];
  const files = [];
  let input = null;
  const add = (name, bytes) => {
    const unique = files.some((file) => file.name === name) ? "2-" + name : name;
    files.push({ name: unique, bytes });
    return unique;
  };
  for (const [field, definition] of Object.entries(definitions)) {
    if (definition.only && definition.only !== from) continue;
    const box = $("field-" + field);
    const source = definition.source || (definition.sources || {})[box.value];
    if (source && (definition.kind !== "check" || box.checked)) {
      const run = taskRuns[source.task];
      if (!run) return { missing: "Compute " + FUNCTIONS[source.task].label + " first (" + FUNCTIONS[source.task].task + "): this takes its result." };
      const name = add(sourceName(source), new TextEncoder().encode(run[source.part]).buffer);
      if (!source.option) input = name;
    } else if (definition.kind === "file") {
      const file = box.files[0];
      if (!file) { if (definition.required) return { missing: definition.required }; continue; }
      const name = add(file.name, await file.arrayBuffer());
      if (definition.option) values.push(definition.option, name);
      else input = name;
    }
  }
  if (input) values.push("--", input);
  return { values, files, options, input };
}

// ---- The address of a result ----------------------------------------------------

// A function's values (v=) or an option form's options (o=), each value
// encoded, so that a comma in one stays in it; an option form's controlling
// choice where it is not the first (from=call: the genotypes of the calls).
function addressOf(key, values, from) {
  if (!FUNCTIONS[key].options) return "#f=" + key + "&v=" + values.map(encodeURIComponent).join(",");
  const control = controlField(key);
  const chosen = control && from && from !== control[1].choices[0][0] ? "&from=" + encodeURIComponent(from) : "";
  return "#f=" + key + chosen + (values.length ? "&o=" + values.map(encodeURIComponent).join(",") : "");
}

// The select that controls task key's option form: [field, definition], or null.
function controlField(key) {
  return Object.entries(OPTION_FIELDS[key] || {}).find(([, definition]) => definition.controls) || null;
}

function decoded(text) {
  try { return decodeURIComponent(text); } catch (error) { return null; }
}

// The address read: {key, values} of a run, with problem set when it cannot
// be computed as it stands (said to the user), or null when it holds none.
function readAddress() {
  const hash = location.hash.replace(/^#/, "");
  if (hash === "") return null;
  const parts = {};
  for (const piece of hash.split("&")) {
    const at = piece.indexOf("=");
    parts[at < 0 ? piece : piece.slice(0, at)] = at < 0 ? "" : piece.slice(at + 1);
  }
  const unknown = Object.keys(parts).filter((name) => !["f", "v", "o", "from"].includes(name));
  const key = parts.f === undefined ? null : decoded(parts.f);
  if (key === null || !FUNCTIONS[key])
    return { problem: "This address names no task of this page (" + messageText(key === null ? "#" + hash : "f=" + key) + "); nothing was computed." };
  const list = (text) => text === undefined || text === "" ? [] : text.split(",").map(decoded);
  const definition = FUNCTIONS[key];
  if (!definition.options && parts.v === undefined && !unknown.length) return { key, values: null }; // the form alone
  const values = list(definition.options ? parts.o : parts.v);
  const name = definition.task + " (" + definition.label + ")";
  if (values.includes(null)) return { key, values: [], problem: "This address holds a value that cannot be read; nothing was computed." };
  if (unknown.length) return { key, values, problem: "This address holds what this page does not know (" + messageText(unknown.join(", ")) + "); nothing was computed." };
  if (definition.options) {
    const fields = OPTION_FIELDS[key];
    const from = parts.from === undefined ? null : decoded(parts.from);
    const control = controlField(key);
    if (from !== null && !(control && control[1].choices.some(([choice]) => choice === from)))
      return { key, values: [], problem: "This address holds a choice this page does not know (from=" + messageText(String(from)) + "); nothing was computed." };
    for (let i = 0; i < values.length; i++) {
      const found = optionField(fields, values[i]);
      if (!found) return { key, values: [], problem: "This address holds an option this page does not know (" + messageText(values[i]) + "); nothing was computed." };
      if (optionTakesValue(fields, values[i])) i++;
    }
    return { key, values, from };
  }
  if (values.length !== definition.fields.length)
    return { key, values, problem: "This address holds " + values.length + " of the " + definition.fields.length + " values of " + name +
      " (" + definition.fields.map((field) => TERMS[field][0]).join(", ") + "); nothing was computed." };
  return { key, values };
}

let addressWritten = "";
