// Makes the one self-contained page: the template with its style, its scripts
// (the example pilot's file as PILOT_EXAMPLE, the tables written from the
// engine, then each part of the page, in the order given), and the worker's
// source (the engine, then worker.js) as a text that the page starts its
// worker from.
//   node assemble_page.js TEMPLATE STYLE ENGINE WORKER EXAMPLE OUTPUT SCRIPT...
"use strict";
const fs = require("fs");
const path = require("path");
const [template, style, engine, worker, example, output, ...scripts] = process.argv.slice(2);
const read = (name) => fs.readFileSync(name, "utf8");
// Inside a script element the text may not close it.
const inScript = (text) => text.replace(/<\/script/gi, "<\\/script");
const workerSource = read(engine) + "\n" + read(worker);
const exampleScript = "const PILOT_EXAMPLE = " + JSON.stringify({ name: path.basename(example), text: read(example) }) + ";";
const script = [exampleScript, ...scripts.map(read)].join("\n");
let page = read(template);
page = page.replace("/*@STYLE@*/", () => read(style));
page = page.replace("<script>\n/*@SCRIPT@*/\n</script>", () =>
  '<script type="text/plain" id="engine-source">' + inScript(workerSource) + "</script>\n<script>\n" + inScript(script) + "\n</script>");
fs.writeFileSync(output, page);
