// The page's worker: the engine (createOrtavinEngine, above in the same
// source) runs every computation here, so that the page never waits on it.
// Messages in: {id, program: "calculator" | "scan", values: [texts]}.
// Messages out: {type: "ready"}, {type: "progress", id, done, total} and
// {type: "result", id, status, message, report, table}.
"use strict";
const engineReady = createOrtavinEngine({ print: () => {}, printErr: () => {} });
engineReady.then(() => postMessage({ type: "ready" }));

self.onmessage = async (event) => {
  const { id, program, values } = event.data;
  const engine = await engineReady;
  const texts = new engine.Texts();
  for (const value of values) texts.push_back(String(value));
  let run;
  if (program === "scan")
    run = engine.runScan(texts, (done, total) => postMessage({ type: "progress", id, done, total }));
  else
    run = engine.runCalculator(texts);
  texts.delete();
  postMessage({ type: "result", id, status: run.status, message: run.message, report: run.report, table: run.table });
};
