// What every figure is drawn with: SVG elements, the viridis colours, axes,
// colour bars, titles and downloads, and the choice of the figures of a run.
"use strict";

// ---- Figures ----------------------------------------------------------------------

const SVG = "http://www.w3.org/2000/svg";

function svgElement(tag, attributes, text) {
  const made = document.createElementNS(SVG, tag);
  for (const [key, value] of Object.entries(attributes || {})) made.setAttribute(key, value);
  if (text !== undefined) made.textContent = text;
  return made;
}

// viridis, from dark violet to yellow, at eleven evenly spaced stops.
// The programs' viridis colours (figures/viridis.h).
const VIRIDIS = ENGINE_TABLES.viridis;

function viridis(t) {
  const clamped = Math.min(1, Math.max(0, Number.isFinite(t) ? t : 0));
  const position = clamped * (VIRIDIS.length - 1);
  const index = Math.min(VIRIDIS.length - 2, Math.floor(position));
  const fraction = position - index;
  const from = parseInt(VIRIDIS[index].slice(1), 16), to = parseInt(VIRIDIS[index + 1].slice(1), 16);
  const channel = (shift) => Math.round(((from >> shift) & 255) * (1 - fraction) + ((to >> shift) & 255) * fraction);
  return [channel(16), channel(8), channel(0)];
}

// The smallest and the largest of many numbers (spreading half a million of
// them into Math.min's arguments would overflow the stack).
const least = (values) => values.reduce((a, b) => (b < a ? b : a), Infinity);
const most = (values) => values.reduce((a, b) => (b > a ? b : a), -Infinity);

const rgb = (c) => "rgb(" + c.join(",") + ")";

function niceTicks(low, high, count) {
  if (!(high > low)) return [low];
  const raw = (high - low) / count;
  const magnitude = Math.pow(10, Math.floor(Math.log10(raw)));
  const step = [1, 2, 2.5, 5, 10].map((f) => f * magnitude).find((s) => s >= raw);
  const ticks = [];
  for (let v = Math.ceil(low / step - 1e-9) * step; v <= high + step * 1e-9; v += step) ticks.push(Number(v.toFixed(10)));
  return ticks;
}

// Ticks of a whole-number axis: whole numbers in whole steps of 1, 2 or 5
// times a power of ten, about count of them between low and high.
function wholeTicks(low, high, count) {
  const from = Math.ceil(low), to = Math.floor(high);
  if (!(to > from)) return [from];
  const raw = Math.max(1, (to - from) / count);
  const magnitude = Math.pow(10, Math.floor(Math.log10(raw)));
  const step = [1, 2, 5, 10].map((f) => f * magnitude).find((s) => s >= raw);
  const ticks = [];
  for (let v = Math.ceil(from / step) * step; v <= to; v += step) ticks.push(v);
  return ticks;
}

// The width in pixels of a text in the figures' font, measured as the
// browser will draw it.
const measuring = document.createElement("canvas").getContext("2d");
function textWidth(text, size, bold) {
  measuring.font = (bold ? "bold " : "") + size + "px DejaVu Sans, Arial, sans-serif";
  return measuring.measureText(text).width;
}

// A key of small swatches with their names, laid out in as many columns as
// the width holds, rows downward from y; gives the height it took.
// entries: [{colour, text, line}] (line: a stroke, else a square).
function legend(svg, entries, x, y, width) {
  const size = 12, gap = 18, rowHeight = 18;
  const widest = most(entries.map((entry) => textWidth(entry.text, size)));
  const columnWidth = widest + 20 + gap;
  const columns = Math.max(1, Math.floor((width + gap) / columnWidth));
  entries.forEach((entry, k) => {
    const left = x + (k % columns) * columnWidth, middle = y + Math.floor(k / columns) * rowHeight + rowHeight / 2;
    svg.append(entry.line
      ? svgElement("line", { x1: left, x2: left + 14, y1: middle, y2: middle, stroke: entry.colour, "stroke-width": 3 })
      : svgElement("rect", { x: left, y: middle - 6, width: 14, height: 12, fill: entry.colour, stroke: "#333" }));
    svg.append(svgElement("text", { x: left + 20, y: middle + 4, "font-size": size, class: "legend" }, entry.text));
  });
  return Math.ceil(entries.length / columns) * rowHeight;
}

function figureBlock(title, svg, baseName) {
  const block = element("figure", { class: "figure" });
  const actions = element("div", { class: "actions" });
  const png = element("button", { type: "button", text: "Download PNG" });
  const svgButton = element("button", { type: "button", text: "Download SVG" });
  // Named after the run's values, as its tables are: scan_1_0_1_0.5_0.01.png.
  const name = (extension) => lastRun ? runFileName(lastRun, baseName === lastRun.key ? "" : baseName, extension) : baseName + "." + extension;
  png.addEventListener("click", () => downloadPng(svg, name("png")));
  svgButton.addEventListener("click", () => downloadText(name("svg"), "image/svg+xml", svgText(svg)));
  actions.append(png, svgButton);
  block.append(svg, actions, element("figcaption", { text: title }));
  return block;
}

function svgText(svg) {
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg);
}

function downloadPng(svg, name) {
  const width = Number(svg.getAttribute("width")), height = Number(svg.getAttribute("height"));
  const image = new Image();
  image.onload = () => {
    const canvas = element("canvas", { width: String(width * 2), height: String(height * 2) });
    const context = canvas.getContext("2d");
    context.fillStyle = "#fff";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    canvas.toBlob((blob) => downloadText(name, "image/png", blob), "image/png");
  };
  image.src = URL.createObjectURL(new Blob([svgText(svg)], { type: "image/svg+xml" }));
}

// A panel frame: axes with ticks and labels, inside box {x, y, w, h}.
function drawAxes(svg, box, xRange, yRange, xLabel, yLabel, xTicks, yTicks) {
  const sx = (v) => box.x + (xRange[1] === xRange[0] ? 0.5 : (v - xRange[0]) / (xRange[1] - xRange[0])) * box.w;
  const sy = (v) => box.y + box.h - (yRange[1] === yRange[0] ? 0.5 : (v - yRange[0]) / (yRange[1] - yRange[0])) * box.h;
  svg.append(svgElement("rect", { x: box.x, y: box.y, width: box.w, height: box.h, fill: "none", stroke: "#333" }));
  for (const t of xTicks) {
    svg.append(svgElement("line", { x1: sx(t), x2: sx(t), y1: box.y + box.h, y2: box.y + box.h + 5, stroke: "#333" }));
    svg.append(svgElement("text", { x: sx(t), y: box.y + box.h + 19, "text-anchor": "middle", "font-size": 13, class: "tick-x" }, String(t)));
  }
  for (const t of yTicks) {
    svg.append(svgElement("line", { x1: box.x - 5, x2: box.x, y1: sy(t), y2: sy(t), stroke: "#333" }));
    svg.append(svgElement("text", { x: box.x - 8, y: sy(t) + 4, "text-anchor": "end", "font-size": 13, class: "tick-y" }, String(t)));
  }
  svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y + box.h + 38, "text-anchor": "middle", "font-size": 14 }, xLabel));
  svg.append(svgElement("text", { x: box.x - 44, y: box.y + box.h / 2, "text-anchor": "middle", "font-size": 14,
    transform: "rotate(-90 " + (box.x - 44) + " " + (box.y + box.h / 2) + ")" }, yLabel));
  return { sx, sy };
}

// A colour bar from low to high beside a panel; whole: a whole-number scale.
function colourBar(svg, box, low, high, label, whole) {
  const id = "bar" + Math.random().toString(36).slice(2, 8);
  const gradient = svgElement("linearGradient", { id, x1: 0, y1: 1, x2: 0, y2: 0 });
  VIRIDIS.forEach((colour, i) => gradient.append(svgElement("stop", { offset: i / (VIRIDIS.length - 1), "stop-color": colour })));
  const defs = svgElement("defs");
  defs.append(gradient);
  svg.append(defs, svgElement("rect", { x: box.x, y: box.y, width: box.w, height: box.h, fill: "url(#" + id + ")", stroke: "#333" }));
  const ticks = whole ? wholeTicks(low, high, 4) : niceTicks(low, high, 4);
  for (const t of ticks) {
    const y = box.y + box.h - (high === low ? 0.5 : (t - low) / (high - low)) * box.h;
    svg.append(svgElement("line", { x1: box.x + box.w, x2: box.x + box.w + 4, y1: y, y2: y, stroke: "#333" }));
    svg.append(svgElement("text", { x: box.x + box.w + 7, y: y + 4, "font-size": 12 }, String(t)));
  }
  const longest = most(ticks.map((t) => textWidth(String(t), 12)));
  const labelX = box.x + box.w + 16 + longest, labelY = box.y + box.h / 2;
  svg.append(svgElement("text", { x: labelX, y: labelY, "text-anchor": "middle", "font-size": 12,
    transform: "rotate(90 " + labelX + " " + labelY + ")" }, label));
}

// A figure's title, on as many lines as its width needs, broken after commas
// (and between words where a piece alone is too wide); gives its lines.
function titleText(svg, text, width, y) {
  const most = width - 16;
  const fits = (line) => textWidth(line.trim(), 15, true) <= most;
  const pieces = text.split(/(?<=, )/).flatMap((piece) => (fits(piece) ? [piece] : piece.split(/(?<= )/)));
  const lines = [];
  for (const piece of pieces) {
    if (lines.length && fits(lines[lines.length - 1] + piece)) lines[lines.length - 1] += piece;
    else lines.push(piece);
  }
  lines.forEach((line, i) => svg.append(svgElement("text", { x: width / 2, y: y + i * 18, "text-anchor": "middle",
    "font-size": 15, "font-weight": "bold" }, line.trim())));
  return lines.length;
}

// A panel's name over it, cut to the panel's width.
function panelTitle(svg, box, name) {
  const shown = textWidth(name, 13, true) > box.w ? name.slice(0, 24) + "…" : name;
  svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y - 8, "text-anchor": "middle", "font-size": 13, "font-weight": "bold" }, shown));
}

// A figure of two panels: side by side, or on a phone one above the other,
// with room below each for its axis and above for its name. Gives its SVG,
// its background, its width and panelsAt(top), the panels' boxes from top
// down, and fit(boxes), which sets the figure's height to hold them.
function twoPanelFigure(label) {
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 290 : 440, panelH = 240, below = 52, above = 24;
  const width = narrow ? 390 : 2 * (panelW + 110) + 20;
  const svg = newSvg(width, 100, label);
  const background = svgElement("rect", { x: 0, y: 0, width, height: 100, fill: "#fff" });
  svg.append(background);
  const panelsAt = (top) => [0, 1].map((p) => (narrow ? { x: 80, y: top + above + p * (panelH + below + above + 16), w: panelW, h: panelH }
                                                      : { x: 80 + p * (panelW + 110), y: top + above, w: panelW, h: panelH }));
  return { svg, background, width, panelsAt, fit: (boxes) => fitHeight(svg, background, boxes[1].y + panelH + below + 8) };
}

// A figure's height once its panels are laid out, its background with it.
function fitHeight(svg, background, height) {
  svg.setAttribute("height", height);
  svg.setAttribute("viewBox", "0 0 " + svg.getAttribute("width") + " " + height);
  background.setAttribute("height", height);
}

function newSvg(width, height, label) {
  return svgElement("svg", { xmlns: SVG, width, height, viewBox: "0 0 " + width + " " + height, role: "img", "aria-label": label,
    "font-family": "DejaVu Sans, Arial, sans-serif" });
}

function drawFigures(run, parts) {
  const figures = $("figures");
  figures.replaceChildren();
  const kind = FUNCTIONS[run.key].figure;
  if (!kind) return;
  if (kind === "scan") { drawScan(figures, run.columns, parts); return; }
  if (kind === "plan") { if (run.figure) drawPlan(figures, run.figure); return; }
  if (kind === "call") { if (run.figure) drawCalls(figures, run.figure); return; }
  if (kind === "match") { if (run.figure) drawMatches(figures, run.figure); return; }
  const rows = parseCsv(run.table);
  if (kind === "pilot") drawPilot(figures, rows);
  else if (kind === "thresholds") drawThresholds(figures, run, rows);
  else drawApproaches(figures, run, rows);
}
