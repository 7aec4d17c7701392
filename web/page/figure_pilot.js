// The pilot's figure.
"use strict";

// The pilot: per locus, R1 and R2 side by side, a point at the estimate and a
// bar down to its lower limit (no bar where a locus has no limit).
function drawPilot(figures, rows) {
  const loci = rows.filter((row) => row.locus !== "all");
  if (loci.length === 0) return;
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 290 : 440, panelH = 240;
  const width = narrow ? 390 : 2 * (panelW + 110) + 20, height = narrow ? 2 * (panelH + 100) + 60 : panelH + 130;
  const svg = newSvg(width, height, "Estimates of R1 and R2 per locus with their lower limits");
  svg.append(svgElement("rect", { x: 0, y: 0, width, height, fill: "#fff" }));
  const lines = titleText(svg, "Estimates per locus, bars down to the lower limits, " + rows[0].method + ", level " + rows[0].level, width, 24);
  const top = 42 + 18 * lines;
  [["r1", "R1"], ["r2", "R2"]].forEach(([key, label], p) => {
    const box = narrow ? { x: 70, y: top + p * (panelH + 100), w: panelW, h: panelH } : { x: 70 + p * (panelW + 110), y: top, w: panelW, h: panelH };
    const values = loci.flatMap((row) => [row[key + "_estimate"], row[key + "_lower_limit"]]).filter(Number.isFinite);
    const low = Math.max(0, Math.floor((least(values) - 0.05) * 10) / 10), high = 1;
    const axes = drawAxes(svg, box, [0, loci.length + 1], [low, high], "locus", label, [], niceTicks(low, high, 5));
    loci.forEach((row, i) => {
      const x = axes.sx(i + 1);
      const estimate = row[key + "_estimate"], limit = row[key + "_lower_limit"];
      svg.append(svgElement("text", { x, y: box.y + box.h + 19, "text-anchor": "middle", "font-size": 12 }, String(row.locus)));
      if (Number.isFinite(limit) && Number.isFinite(estimate))
        svg.append(svgElement("line", { x1: x, x2: x, y1: axes.sy(estimate), y2: axes.sy(limit), stroke: rgb(viridis(0.25)), "stroke-width": 3, class: "limit-bar" }));
      if (Number.isFinite(estimate))
        svg.append(svgElement("circle", { cx: x, cy: axes.sy(estimate), r: 5, fill: rgb(viridis(0.7)), stroke: "#222", class: "estimate" }));
    });
  });
  figures.append(figureBlock("The estimates of R1 and R2 per locus, each with a bar down to its lower limit.", svg, "pilot"));
}
