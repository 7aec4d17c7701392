// The scan's figure.
"use strict";

const GREY = [190, 190, 190];
// The viridis colours at 256 levels, for the cells of the heat maps.
const SHADES = Array.from({ length: 256 }, (_, k) => viridis(k / 255));

// The scan's three heat maps over R1 (across) and R2 (up). The cells are drawn
// as one image per panel, a pixel per grid point, inside the SVG; the two
// panels of expected replicates share one colour scale. A grid point where no
// approach reaches 99 % is grey, explained in a key, and has no numbers. Each
// panel takes the keyboard: its cell cursor moves with the arrow keys and its
// cell's values are said beside the figure.
function drawScan(figures, scan, parts) {
  const count = scan.r1.length;
  if (count === 0) return;
  const r2Count = scan.r1.findIndex((r1) => r1 !== scan.r1[0]);
  const columnsR2 = r2Count < 0 ? count : r2Count;
  const columnsR1 = count / columnsR2;
  const r1s = Array.from({ length: columnsR1 }, (_, i) => scan.r1[i * columnsR2]);
  const r2s = Array.from(scan.r2.subarray(0, columnsR2));
  const r1Range = [least(r1s), most(r1s)], r2Range = [least(r2s), most(r2s)];
  const finite = (values) => values.filter(Number.isFinite);
  const expected = [...finite(scan.het), ...finite(scan.hom)];
  const ns = finite(scan.ns);
  const reached = ns.length > 0;
  const panels = [
    { title: "Expected replicates, heterozygote", values: scan.het, low: least(expected), high: most(expected), label: "replicates" },
    { title: "Expected replicates, homozygote", values: scan.hom, low: least(expected), high: most(expected), label: "replicates" },
    { title: "n of the cheapest approach", values: scan.ns, low: least(ns), high: most(ns), label: "n", whole: true },
  ];
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 220 : 300, panelH = narrow ? 200 : 260;
  const width = narrow ? 390 : 3 * (panelW + 150) + 20;
  const svg = newSvg(width, 100, "Heat maps of the scan");
  const background = svgElement("rect", { x: 0, y: 0, width, height: 100, fill: "#fff" });
  svg.append(background);
  const titleLines = titleText(svg, parts.head.length > 1 ? parts.head[1] : "Scan", width, 24);
  const top = 24 + 18 * titleLines + 30;
  // The row of the scan at a cell of the image (column from the left, line from the top).
  const fromLeft = r1s[0] >= r1s[r1s.length - 1], fromTop = r2s[0] >= r2s[r2s.length - 1];
  const rowAt = (column, line) => (fromLeft ? columnsR1 - 1 - column : column) * columnsR2 + (fromTop ? line : columnsR2 - 1 - line);
  const said = element("p", { class: "cell-value", "aria-live": "polite" });
  const cursor = { column: 0, line: 0 };
  let bottom = top;
  panels.forEach((panel, p) => {
    const box = narrow ? { x: 60, y: top + p * (panelH + 100), w: panelW, h: panelH } : { x: 70 + p * (panelW + 150), y: top, w: panelW, h: panelH };
    bottom = Math.max(bottom, box.y + box.h + 50);
    svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y - 10, "text-anchor": "middle", "font-size": 14 }, panel.title));
    // Each panel's cells are painted in a task of their own, so that the page
    // never waits long on half a million of them.
    const image = svgElement("image", { x: box.x, y: box.y, width: box.w, height: box.h, preserveAspectRatio: "none",
      style: "image-rendering: pixelated", "data-panel": p });
    svg.append(image);
    setTimeout(() => image.setAttribute("href", panelImage(panel, columnsR1, columnsR2, rowAt)), 0);
    drawAxes(svg, box, r1Range, r2Range, "R1", "R2", niceTicks(r1Range[0], r1Range[1], 4), niceTicks(r2Range[0], r2Range[1], 4));
    if (reached) colourBar(svg, { x: box.x + box.w + 18, y: box.y + 10, w: 14, h: box.h - 20 }, panel.low, panel.high, panel.label, panel.whole);
    else svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y + box.h / 2 + 5, "text-anchor": "middle", "font-size": 14, class: "none-reached" },
      "no approach reaches 99 %"));
    const mark = svgElement("rect", { class: "cell-cursor", fill: "none", stroke: "#000", "stroke-width": 2, visibility: "hidden" });
    const hover = svgElement("rect", { x: box.x, y: box.y, width: box.w, height: box.h, fill: "transparent", class: "hover-area",
      tabindex: "0", role: "img", "aria-label": panel.title + ": a heat map; the arrow keys move its cell cursor, whose values are said below the figure" });
    const show = (column, line, event) => {
      const k = rowAt(column, line);
      const text = cellText(parts.rows[k], Number.isFinite(scan.ns[k]));
      const tip = $("tooltip");
      tip.textContent = text;
      tip.hidden = false;
      const bounds = hover.getBoundingClientRect();
      const x = event ? event.clientX : bounds.left + (column + 1) / columnsR1 * bounds.width;
      const y = event ? event.clientY : bounds.top + (line + 1) / columnsR2 * bounds.height;
      tip.style.left = Math.max(4, Math.min(x + 14, window.innerWidth - tip.offsetWidth - 4)) + "px";
      tip.style.top = y + 14 + "px";
      return text;
    };
    hover.addEventListener("mousemove", (event) => {
      const bounds = hover.getBoundingClientRect();
      const column = Math.min(columnsR1 - 1, Math.max(0, Math.floor((event.clientX - bounds.left) / bounds.width * columnsR1)));
      const line = Math.min(columnsR2 - 1, Math.max(0, Math.floor((event.clientY - bounds.top) / bounds.height * columnsR2)));
      show(column, line, event);
    });
    hover.addEventListener("mouseleave", () => { $("tooltip").hidden = true; });
    // The cursor, at least 8 pixels across however fine the grid.
    const moveCursor = () => {
      const cellW = box.w / columnsR1, cellH = box.h / columnsR2;
      const w = Math.max(8, cellW), h = Math.max(8, cellH);
      const x = Math.min(box.x + box.w - w, Math.max(box.x, box.x + (cursor.column + 0.5) * cellW - w / 2));
      const y = Math.min(box.y + box.h - h, Math.max(box.y, box.y + (cursor.line + 0.5) * cellH - h / 2));
      for (const [key, value] of Object.entries({ x, y, width: w, height: h, visibility: "visible" })) mark.setAttribute(key, value);
      said.textContent = panel.title + ": " + show(cursor.column, cursor.line).replace(/\n/g, "; ");
    };
    hover.addEventListener("focus", moveCursor);
    hover.addEventListener("blur", () => { mark.setAttribute("visibility", "hidden"); $("tooltip").hidden = true; });
    hover.addEventListener("keydown", (event) => {
      const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1],
                      Home: [-columnsR1, 0], End: [columnsR1, 0], PageUp: [0, -columnsR2], PageDown: [0, columnsR2] };
      const move = moves[event.key];
      if (!move) return;
      event.preventDefault();
      const step = event.shiftKey ? 10 : 1;
      cursor.column = Math.min(columnsR1 - 1, Math.max(0, cursor.column + move[0] * step));
      cursor.line = Math.min(columnsR2 - 1, Math.max(0, cursor.line + move[1] * step));
      moveCursor();
    });
    svg.append(hover, mark);
  });
  const keyHeight = legend(svg, [{ colour: rgb(GREY), text: "grey: no approach reaches 99 %" }], narrow ? 60 : 70, bottom, width - 80);
  const height = bottom + keyHeight + 10;
  svg.setAttribute("height", height);
  svg.setAttribute("viewBox", "0 0 " + width + " " + height);
  background.setAttribute("height", height);
  const block = figureBlock("The scan: expected replicates of the multiple-step method and the n of the cheapest approach at 99 % (grey: no approach reaches it).", svg, "scan");
  block.append(said);
  figures.append(block);
}

// A panel's cells as a PNG image, a pixel per grid point, in its colours
// (grey where no approach reaches 99 %), as a data address.
function panelImage(panel, columnsR1, columnsR2, rowAt) {
  const canvas = element("canvas", { width: String(columnsR1), height: String(columnsR2) });
  const context = canvas.getContext("2d");
  const pixels = context.createImageData(columnsR1, columnsR2);
  for (let column = 0; column < columnsR1; column++)
    for (let line = 0; line < columnsR2; line++) {
      const value = panel.values[rowAt(column, line)];
      const colour = Number.isFinite(value) ? SHADES[panel.high > panel.low ? Math.round((value - panel.low) / (panel.high - panel.low) * 255) : 128] : GREY;
      const at = (line * columnsR1 + column) * 4;
      pixels.data[at] = colour[0];
      pixels.data[at + 1] = colour[1];
      pixels.data[at + 2] = colour[2];
      pixels.data[at + 3] = 255;
    }
  context.putImageData(pixels, 0, 0);
  return canvas.toDataURL("image/png");
}

// What a cell of the scan holds, from its printed row: its R1 and R2, and the
// approach (ms, ns) with its expected replicates, or that none reaches 99 %
// (where the report prints its placeholder).
function cellText(printed, reached) {
  const [r1, r2, het, hom, ns, ms] = printed.split("\t");
  if (!reached) return "R1 " + r1 + ", R2 " + r2 + "\nno approach reaches 99 %";
  return "R1 " + r1 + ", R2 " + r2 + "\n(ms, ns) = (" + ms + ", " + ns + ")\nexpected replicates: heterozygote " + het + ", homozygote " + hom;
}

