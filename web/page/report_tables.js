// The report as the programs write it, its tables, and the one reader of the
// CSV tables the programs write.
"use strict";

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
  download.addEventListener("click", () => downloadText(runFileName(run, "genotypes", "csv"), "text/csv", run.genotypes));
  const title = run.key === "call" ? "The confirmed genotypes, one row per sample" : "Genotypes of the sample-loci";
  block.append(element("h3", { id: "genotypes-title", text: title }),
    element("div", { class: "actions" }, download),
    tableElement(csvCells(lines[0]), lines.slice(1).map(csvCells), { id: "genotypes-table" }));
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

// The rows of a CSV table as objects by column name, numbers as numbers and NA
// as NaN; quoted fields (a locus "Ma,01") read as csvCells reads them.
function parseCsv(table) {
  const lines = table.split("\n").filter((line) => line !== "");
  const header = csvCells(lines[0]);
  return lines.slice(1).map((line) => {
    const cells = csvCells(line);
    const row = {};
    header.forEach((name, i) => { row[name] = cells[i] === "NA" ? NaN : (isNaN(Number(cells[i])) ? cells[i] : Number(cells[i])); });
    return row;
  });
}
