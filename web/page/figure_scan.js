// The scan's figure.
"use strict";

// The scan's three heat maps over R1 (across) and R2 (up). The cells are drawn
// as one image per panel, a pixel per grid point, inside the SVG; the two
// panels of expected replicates share one colour scale.
function drawScan(figures, run, rows, parts) {
  if (rows.length === 0) return;
  const r2Count = rows.findIndex((row, i) => i > 0 && row.r1 !== rows[0].r1);
  const columnsR2 = r2Count < 0 ? rows.length : r2Count;
  const columnsR1 = rows.length / columnsR2;
  const r1s = rows.filter((_, i) => i % columnsR2 === 0).map((row) => row.r1);
  const r2s = rows.slice(0, columnsR2).map((row) => row.r2);
  const r1Range = [least(r1s), most(r1s)], r2Range = [least(r2s), most(r2s)];
  const expected = rows.flatMap((row) => [row.het_expected_replicates, row.hom_expected_replicates]).filter(Number.isFinite);
  const eLow = least(expected), eHigh = most(expected);
  const ns = rows.map((row) => row.ns).filter(Number.isFinite);
  const nLow = least(ns), nHigh = most(ns);
  const panels = [
    { title: "Expected replicates, heterozygote", value: (row) => row.het_expected_replicates, low: eLow, high: eHigh, label: "replicates" },
    { title: "Expected replicates, homozygote", value: (row) => row.hom_expected_replicates, low: eLow, high: eHigh, label: "replicates" },
    { title: "n of the cheapest approach", value: (row) => row.ns, low: nLow, high: nHigh, label: "n" },
  ];
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 250 : 300, panelH = narrow ? 210 : 260;
  const width = narrow ? 390 : 3 * (panelW + 150) + 20, top = narrow ? 96 : 70;
  const height = narrow ? 3 * (panelH + 100) + top - 30 : panelH + 160;
  const svg = newSvg(width, height, "Heat maps of the scan");
  svg.append(svgElement("rect", { x: 0, y: 0, width, height, fill: "#fff" }));
  titleText(svg, parts.head.length > 1 ? parts.head[1] : "Scan", width, 24);
  panels.forEach((panel, p) => {
    const box = narrow ? { x: 70, y: top + p * (panelH + 100), w: panelW, h: panelH } : { x: 70 + p * (panelW + 150), y: top, w: panelW, h: panelH };
    svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y - 10, "text-anchor": "middle", "font-size": 14 }, panel.title));
    const canvas = element("canvas", { width: String(columnsR1), height: String(columnsR2) });
    const context = canvas.getContext("2d");
    const pixels = context.createImageData(columnsR1, columnsR2);
    rows.forEach((row, k) => {
      const i = Math.floor(k / columnsR2), j = k % columnsR2;
      const column = r1s[0] >= r1s[r1s.length - 1] ? columnsR1 - 1 - i : i;
      const line = r2s[0] >= r2s[r2s.length - 1] ? j : columnsR2 - 1 - j;
      const value = panel.value(row);
      const colour = Number.isFinite(value) ? viridis(panel.high > panel.low ? (value - panel.low) / (panel.high - panel.low) : 0.5) : [190, 190, 190];
      const at = (line * columnsR1 + column) * 4;
      pixels.data.set([...colour, 255], at);
    });
    context.putImageData(pixels, 0, 0);
    svg.append(svgElement("image", { x: box.x, y: box.y, width: box.w, height: box.h, preserveAspectRatio: "none",
      href: canvas.toDataURL("image/png"), style: "image-rendering: pixelated", "data-panel": p }));
    drawAxes(svg, box, r1Range, r2Range, "R1", "R2", niceTicks(r1Range[0], r1Range[1], 4), niceTicks(r2Range[0], r2Range[1], 4));
    colourBar(svg, { x: box.x + box.w + 18, y: box.y + 10, w: 14, h: box.h - 20 }, panel.low, panel.high, panel.label);
    const hover = svgElement("rect", { x: box.x, y: box.y, width: box.w, height: box.h, fill: "transparent", class: "hover-area" });
    hover.addEventListener("mousemove", (event) => {
      const bounds = hover.getBoundingClientRect();
      const column = Math.min(columnsR1 - 1, Math.max(0, Math.floor((event.clientX - bounds.left) / bounds.width * columnsR1)));
      const line = Math.min(columnsR2 - 1, Math.max(0, Math.floor((event.clientY - bounds.top) / bounds.height * columnsR2)));
      const i = r1s[0] >= r1s[r1s.length - 1] ? columnsR1 - 1 - column : column;
      const j = r2s[0] >= r2s[r2s.length - 1] ? line : columnsR2 - 1 - line;
      const printed = parts.rows[i * columnsR2 + j];
      if (!printed) return;
      const tip = $("tooltip");
      tip.textContent = "R1 " + printed[0] + ", R2 " + printed[1] + "\n(m, n) = (" + printed[5] + ", " + printed[4] + "), (ms, ns) = (" +
        printed[5] + ", " + printed[4] + ")\nexpected replicates: heterozygote " + printed[2] + ", homozygote " + printed[3];
      tip.hidden = false;
      const left = Math.min(event.clientX + 14, window.innerWidth - tip.offsetWidth - 4);
      tip.style.left = Math.max(4, left) + "px";
      tip.style.top = event.clientY + 14 + "px";
    });
    hover.addEventListener("mouseleave", () => { $("tooltip").hidden = true; });
    svg.append(hover);
  });
  figures.append(figureBlock("The scan: expected replicates of the multiple-step method and the n of the cheapest approach at 99% (grey: no approach reaches it).", svg, "scan"));
}
