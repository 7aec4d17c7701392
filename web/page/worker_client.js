// The worker client: every run is computed in a Web Worker, which can be
// cancelled and is replaced when it fails.
"use strict";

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
