// Makes the one self-contained page: the template with its style, its scripts
// (the examples' files as EXAMPLE_FILES, name: text, the tables written
// from the engine, then each part of the page, in the order given), and the
// worker's source (the engine, then worker.js) as a text that the page
// starts its worker from. EXAMPLES is a list of files separated by ";".
//   node assemble_page.js TEMPLATE STYLE ENGINE WORKER EXAMPLES OUTPUT SCRIPT...
"use strict";
const fs = require("fs");
const path = require("path");
const [template, style, engine, worker, examples, output, ...scripts] = process.argv.slice(2);
const read = (name) => fs.readFileSync(name, "utf8");
// Inside a script element the text may not close it.
const inScript = (text) => text.replace(/<\/script/gi, "<\\/script");
const workerSource = read(engine) + "\n" + read(worker);
const exampleFiles = Object.fromEntries(examples.split(";").map((name) => [path.basename(name), read(name)]));
const exampleScript = "const EXAMPLE_FILES = " + JSON.stringify(exampleFiles) + ";";
const script = [exampleScript, ...scripts.map(read)].join("\n");
let page = read(template);
page = page.replace("/*@STYLE@*/", () => read(style));
page = page.replace("<script>\n/*@SCRIPT@*/\n</script>", () =>
  '<script type="text/plain" id="engine-source">' + inScript(workerSource) + "</script>\n<script>\n" + inScript(script) + "\n</script>");
fs.writeFileSync(output, page);
