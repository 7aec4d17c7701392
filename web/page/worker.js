// The page's worker: the engine (createOrtavinEngine, above in the same
// source) runs every computation here, so that the page never waits on it.
// Messages in: {id, program: "calculator" | "scan" | "pilot", values: [texts],
// files: [{name, bytes}]}, the pilot's files put in the engine's pilot folder
// for the run and removed after it.
// Messages out: {type: "ready"}, {type: "progress", id, done, total} and
// {type: "result", id, status, message, report, table}.
"use strict";
const engineReady = createOrtavinEngine({ print: () => {}, printErr: () => {} });
engineReady.then(() => postMessage({ type: "ready" }));

self.onmessage = async (event) => {
  const { id, program, values, files } = event.data;
  const engine = await engineReady;
  const texts = new engine.Texts();
  for (const value of values) texts.push_back(String(value));
  const folder = engine.pilotFolder;
  if (files && files.length) {
    if (!engine.FS.analyzePath(folder).exists) engine.FS.mkdir(folder);
    for (const file of files) engine.FS.writeFile(folder + "/" + file.name, new Uint8Array(file.bytes));
  }
  let run;
  if (program === "scan")
    run = engine.runScan(texts, (done, total) => postMessage({ type: "progress", id, done, total }));
  else if (program === "pilot")
    run = engine.runPilot(texts);
  else
    run = engine.runCalculator(texts);
  texts.delete();
  for (const file of files || []) engine.FS.unlink(folder + "/" + file.name);
  postMessage({ type: "result", id, status: run.status, message: run.message, report: run.report, table: run.table,
                genotypes: run.genotypes });
};
