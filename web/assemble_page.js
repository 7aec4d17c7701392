// Makes the one self-contained page: the template with its style, its script,
// and the worker's source (the engine, then worker.js) as a text that the
// page starts its worker from.
//   node assemble_page.js TEMPLATE STYLE SCRIPT ENGINE WORKER OUTPUT
"use strict";
const fs = require("fs");
const [template, style, script, engine, worker, output] = process.argv.slice(2);
const read = (name) => fs.readFileSync(name, "utf8");
// Inside a script element the text may not close it.
const inScript = (text) => text.replace(/<\/script/gi, "<\\/script");
const workerSource = read(engine) + "\n" + read(worker);
let page = read(template);
page = page.replace("/*@STYLE@*/", () => read(style));
page = page.replace("<script>\n/*@SCRIPT@*/\n</script>", () =>
  '<script type="text/plain" id="engine-source">' + inScript(workerSource) + "</script>\n<script>\n" + inScript(read(script)) + "\n</script>");
fs.writeFileSync(output, page);
