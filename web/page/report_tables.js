// The report as the programs write it, its tables, and the one reader of the
// CSV tables the programs write.
"use strict";

// ---- The report -----------------------------------------------------------------

// A report in parts: the lines before its first table (head); a report
// without a table as a list; the first table (columns, rows), and what
// follows it (after: lines and further tables, in order). A table's rows stay
// the report's lines, split into cells only when drawn (tabCells), so that a
// report of a million rows costs one split of its text.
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
    after.push({ columns: tabCells(lines[i]), rows: lines.slice(i + 1, last + 1) });
    i = last;
  }
  return {
    head: lines.slice(0, firstTab).filter((line) => line !== ""),
    list: null,
    columns: tabCells(lines[firstTab]),
    rows: lines.slice(firstTab + 1, end),
    after,
  };
}

const tabCells = (line) => line.split("\t");

// ---- Tables drawn as they scroll ------------------------------------------------

// The rows a table shows at once, and the most pixels its scrolled height
// takes: past that, a pixel of scrolling stands for more than one row.
const SHOWN_ROWS = 16;
const TALLEST_SPACE = 4000000;

// A table of any number of rows in constant time: a scrolled box of
// SHOWN_ROWS rows of one fixed height, holding a spacer row above and below
// the rows in view, which alone are drawn (cellsOf(line) gives their cells).
// Its columns are as wide as the widest cell of the rows sampled at both ends,
// so that they keep their width as the table scrolls. Above it, a jump to a
// row number, and to an (R1, R2) where the table's first columns are those.
function tableElement(columns, lines, cellsOf, attributes, label) {
  const table = element("table", { class: "report virtual", "aria-rowcount": String(lines.length + 1), ...attributes });
  const widths = columns.map((column) => Math.min(24, Math.max(4, ...column.split(" ").map((word) => word.length))));
  for (const line of lines.slice(0, 200).concat(lines.slice(-200)))
    cellsOf(line).forEach((cell, i) => { if (i < widths.length) widths[i] = Math.max(widths[i], cell.length); });
  table.append(element("colgroup", {}, ...widths.map((w) => element("col", { style: "width: " + (w + 2) + "ch" }))));
  table.append(element("thead", {}, element("tr", { "aria-rowindex": "1" },
    ...columns.map((c) => element("th", { scope: "col", text: c })))));
  const tbody = element("tbody");
  table.append(tbody);
  const box = element("div", { class: "table-scroll", tabindex: "0", role: "region", "aria-label": label + ", " + grouped(lines.length) + " rows" }, table);
  const view = { first: -1, rowHeight: 0, marked: -1 };
  const space = () => Math.min(lines.length * view.rowHeight, TALLEST_SPACE);
  // The first row in view for the box's scroll position.
  const firstAt = (scrollTop) => {
    const last = Math.max(0, lines.length - SHOWN_ROWS);
    if (scrollTop > 0 && scrollTop >= box.scrollHeight - box.clientHeight - 1) return last; // scrolled to the end
    const room = space() - SHOWN_ROWS * view.rowHeight;
    return room <= 0 ? 0 : Math.min(last, Math.floor(scrollTop / room * last));
  };
  const spacer = (height) => { const row = element("tr", { class: "spacer", "aria-hidden": "true" }); row.style.height = height + "px"; return row; };
  const draw = (first) => {
    view.first = first;
    const shown = lines.slice(first, first + SHOWN_ROWS).map((line, k) =>
      element("tr", { "aria-rowindex": String(first + k + 2), "data-row": String(first + k), ...(first + k === view.marked ? { class: "jumped" } : {}) },
        ...cellsOf(line).map((cell) => element("td", { text: cell }))));
    const room = space() - SHOWN_ROWS * view.rowHeight;
    const above = room <= 0 ? first * view.rowHeight : Math.round(first / Math.max(1, lines.length - SHOWN_ROWS) * room);
    tbody.replaceChildren(spacer(above), ...shown, spacer(Math.max(0, space() - above - shown.length * view.rowHeight)));
  };
  let queued = false;
  box.addEventListener("scroll", () => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => { queued = false; const first = firstAt(box.scrollTop); if (first !== view.first) draw(first); });
  });
  // Scrolls the box to the row (counted from 0) and marks it.
  const jump = (row) => {
    const room = space() - SHOWN_ROWS * view.rowHeight;
    const last = Math.max(0, lines.length - SHOWN_ROWS);
    const first = Math.min(last, Math.max(0, row - Math.floor(SHOWN_ROWS / 2)));
    view.marked = row;
    box.scrollTop = Math.ceil(room <= 0 ? first * view.rowHeight : first / Math.max(1, last) * room);
    draw(first);
  };
  // The row height is the drawn one, measured once the table is in the page.
  requestAnimationFrame(() => {
    tbody.replaceChildren(element("tr", {}, element("td", { text: "0" })));
    view.rowHeight = tbody.firstChild.getBoundingClientRect().height || 22;
    // A table of more rows than it shows scrolls within a box of its header and SHOWN_ROWS rows.
    if (lines.length > SHOWN_ROWS) {
      box.classList.add("tall");
      box.style.height = table.tHead.getBoundingClientRect().height + SHOWN_ROWS * view.rowHeight + (box.offsetHeight - box.clientHeight) + 2 + "px";
    }
    draw(firstAt(box.scrollTop));
  });
  const wrap = element("div", { class: "table-wrap" });
  if (lines.length > SHOWN_ROWS) wrap.append(jumpControls(columns, lines, cellsOf, jump, attributes.id));
  wrap.append(box);
  return wrap;
}

// The jump to a row number, and to the row nearest an (R1, R2) in a table
// whose first two columns are R1 and R2; what was found said beside them.
function jumpControls(columns, lines, cellsOf, jump, name) {
  const form = element("form", { class: "jump", "aria-label": "Find a row" });
  const said = element("span", { class: "jump-found", role: "status" });
  const field = (id, label, size) => {
    const input = element("input", { id: name + "-" + id, type: "text", inputmode: "decimal", size: String(size), autocomplete: "off" });
    return [element("label", { for: input.id, text: label }), input];
  };
  const [rowLabel, rowInput] = field("row", "Row", 8);
  form.append(rowLabel, rowInput);
  const byRates = columns[0] === "R1" && columns[1] === "R2";
  let r1Input = null, r2Input = null;
  if (byRates) {
    let r1Label, r2Label;
    [r1Label, r1Input] = field("r1", "or R1", 6);
    [r2Label, r2Input] = field("r2", "R2", 6);
    form.append(r1Label, r1Input, r2Label, r2Input);
  }
  form.append(element("button", { type: "submit", text: "Go" }), said);
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    const row = Number(rowInput.value.trim());
    if (rowInput.value.trim() !== "") {
      if (!Number.isInteger(row) || row < 1 || row > lines.length) { said.textContent = "Rows are 1 to " + grouped(lines.length) + "."; return; }
      jump(row - 1);
      said.textContent = "Row " + row + ".";
      return;
    }
    if (!byRates) { said.textContent = "Give a row number."; return; }
    const r1 = Number(r1Input.value.trim()), r2 = Number(r2Input.value.trim());
    if (r1Input.value.trim() === "" || r2Input.value.trim() === "" || !Number.isFinite(r1) || !Number.isFinite(r2)) {
      said.textContent = "Give a row number, or both R1 and R2.";
      return;
    }
    let best = 0, distance = Infinity;
    lines.forEach((line, i) => {
      const cells = cellsOf(line), d = Math.abs(Number(cells[0]) - r1) + Math.abs(Number(cells[1]) - r2);
      if (d < distance) { best = i; distance = d; }
    });
    jump(best);
    const cells = cellsOf(lines[best]);
    said.textContent = "Row " + (best + 1) + ": R1 " + cells[0] + ", R2 " + cells[1] + ".";
  });
  return form;
}

// The pilot's genotypes table (its CSV) as a table, with its own download.
function showGenotypes(run) {
  const lines = run.genotypes.split("\n");
  if (lines[lines.length - 1] === "") lines.pop();
  const block = element("section", { id: "genotypes", "aria-labelledby": "genotypes-title" });
  const download = element("button", { type: "button", text: "Download genotypes CSV" });
  download.addEventListener("click", () => downloadText(runFileName(run, "genotypes", "csv"), "text/csv", run.genotypes));
  const downloads = [download];
  if (run.nextRound) { // the caller's PCRs of the next round, as its --next writes them
    const next = element("button", { type: "button", id: "download-next", text: "Download next round CSV" });
    next.addEventListener("click", () => downloadText(runFileName(run, "next", "csv"), "text/csv", run.nextRound));
    downloads.push(next);
  }
  const title = run.key === "call" ? "The confirmed genotypes, one row per sample" : "Genotypes of the sample-loci";
  block.append(element("h3", { id: "genotypes-title", text: title }),
    element("div", { class: "actions" }, ...downloads),
    tableElement(csvCells(lines[0]), lines.slice(1), csvCells, { id: "genotypes-table" }, title));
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
    body.append(tableElement(parts.columns, parts.rows, tabCells, { id: "report-table" }, "The report's table"));
  }
  parts.after.forEach((part, k) => body.append(part.line !== undefined ? element("p", { class: "report-line", text: part.line })
    : tableElement(part.columns, part.rows, tabCells, { id: "report-table-" + (k + 2) }, "Table " + (k + 2) + " of the report")));
  if (run.genotypes) showGenotypes(run);
  // The figures in a task of their own, after the tables (and before the
  // frame that shows them both).
  $("figures").replaceChildren();
  setTimeout(() => { if (lastRun === run) drawFigures(run, parts); }, 0);
}

// The rows of a CSV table as objects by column name, numbers as numbers and NA
// as NaN; quoted fields (a locus "Ma,01") read as csvCells reads them, a line
// without quotes split at its commas at once (half a million rows of a scan).
function parseCsv(table) {
  const lines = table.split("\n").filter((line) => line !== "");
  const header = csvCells(lines[0]);
  return lines.slice(1).map((line) => {
    const cells = line.includes('"') ? csvCells(line) : line.split(",");
    const row = {};
    header.forEach((name, i) => {
      const cell = cells[i], number = Number(cell);
      row[name] = cell === "NA" ? NaN : (Number.isNaN(number) ? cell : number);
    });
    return row;
  });
}
