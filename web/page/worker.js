// The page's worker: the engine (createOrtavinEngine, above in the same
// source) runs every computation here, so that the page never waits on it.
// Messages in: {id, program: "calculator" | "scan" | "pilot" | "plan" | "call" | "match", values: [texts],
// files: [{name, bytes}]}, the files the run reads put in the engine's pilot folder
// for the run and removed after it.
// Messages out: {type: "ready"}, {type: "progress", id, done, total},
// {type: "result", id, status, message, report, table, genotypes, nextRound, figure, columns}
// (figure: the planner's figure's numbers, as the run gives them; columns: a
// scan's table as the numbers its figure draws, read here so that the page
// need not) and
// {type: "failed", id, message} when the run ended the module.
"use strict";
const engineReady = createOrtavinEngine({ print: () => {}, printErr: () => {} });
engineReady.then(() => postMessage({ type: "ready" }));

self.onmessage = async (event) => {
  const { id, program, values, files } = event.data;
  const engine = await engineReady;
  const texts = new engine.Texts();
  for (const value of values) texts.push_back(String(value));
  const folder = engine.pilotFolder;
  let run;
  try {
    if (files && files.length && !engine.FS.analyzePath(folder).exists) engine.FS.mkdir(folder);
    for (const file of files || []) engine.FS.writeFile(folder + "/" + file.name, new Uint8Array(file.bytes));
    if (program === "scan")
      run = engine.runScan(texts, (done, total) => postMessage({ type: "progress", id, done, total }));
    else if (program === "pilot")
      run = engine.runPilot(texts);
    else if (program === "plan")
      run = engine.runPlan(texts);
    else if (program === "call")
      run = engine.runCall(texts);
    else if (program === "match")
      run = engine.runMatch(texts);
    else
      run = engine.runCalculator(texts);
  } catch (error) { // the run ended the module (it lacked memory, say): the page starts another
    postMessage({ type: "failed", id, message: String(error) });
    return;
  }
  texts.delete();
  for (const file of files || []) engine.FS.unlink(folder + "/" + file.name);
  const columns = program === "scan" && run.table ? scanColumns(run.table) : null;
  postMessage({ type: "result", id, status: run.status, message: run.message, report: run.report, table: run.table,
                genotypes: run.genotypes, nextRound: run.nextRound,
                figure: run.figure ? JSON.parse(run.figure) : null, columns }, columns ? Object.values(columns).map((column) => column.buffer) : []);
};

// The scan's CSV table as the columns its figure draws, one number a row
// each (NA is NaN): read in the worker, the page's thread given them whole.
function scanColumns(table) {
  const lines = table.split("\n");
  if (lines[lines.length - 1] === "") lines.pop();
  const header = lines[0].split(",");
  const names = { r1: "r1", r2: "r2", het: "het_expected_replicates", hom: "hom_expected_replicates", ns: "ns" };
  const columns = {};
  for (const key of Object.keys(names)) columns[key] = new Float64Array(lines.length - 1);
  const at = Object.entries(names).map(([key, name]) => [columns[key], header.indexOf(name)]);
  for (let k = 1; k < lines.length; k++) {
    const cells = lines[k].split(",");
    for (const [column, index] of at) column[k - 1] = Number(cells[index]);
  }
  return columns;
}

