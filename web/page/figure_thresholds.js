// The figure of Functions 1 and 3.
"use strict";

// Functions 1 and 3: the R1 and R2 thresholds against n, one line per m.
function drawThresholds(figures, run, rows) {
  if (rows.length === 0) return;
  const ms = [...new Set(rows.map((row) => row.m))];
  const nRange = [least(rows.map((r) => r.n)), most(rows.map((r) => r.n))];
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 290 : 440, panelH = 260;
  const width = narrow ? 400 : 2 * (panelW + 110) + 110, height = narrow ? 2 * (panelH + 100) + 60 : panelH + 150;
  const svg = newSvg(width, height, "Thresholds of R1 and R2 against n");
  svg.append(svgElement("rect", { x: 0, y: 0, width, height, fill: "#fff" }));
  const equation = run.key === "3" ? ", P(E1) by equation (4)" : "";
  titleText(svg, "Minimum R1 and R2 at the " + (rows[0].confidence * 100).toFixed(2) + "% confidence level" + equation, width, 24);
  ["r1_threshold", "r2_threshold"].forEach((column, p) => {
    const box = narrow ? { x: 70, y: 70 + p * (panelH + 100), w: panelW, h: panelH } : { x: 70 + p * (panelW + 110), y: 60, w: panelW, h: panelH };
    const values = rows.map((r) => r[column]).filter(Number.isFinite);
    const yRange = [least(values), most(values)];
    const axes = drawAxes(svg, box, nRange, yRange, "n", p === 0 ? "R1 threshold" : "R2 threshold",
      niceTicks(nRange[0], nRange[1], 6), niceTicks(yRange[0], yRange[1], 5));
    ms.forEach((m, k) => {
      const colour = rgb(viridis(ms.length > 1 ? k / (ms.length - 1) : 0.5));
      const points = rows.filter((r) => r.m === m).map((r) => axes.sx(r.n).toFixed(2) + "," + axes.sy(r[column]).toFixed(2));
      svg.append(svgElement("polyline", { points: points.join(" "), fill: "none", stroke: colour, "stroke-width": 2 }));
      if (points.length === 1) {
        const [x, y] = points[0].split(",");
        svg.append(svgElement("circle", { cx: x, cy: y, r: 3, fill: colour }));
      }
    });
  });
  const legendX = narrow ? 70 : width - 90, legendY = narrow ? height - 40 : 70;
  ms.slice(0, 30).forEach((m, k) => {
    const colour = rgb(viridis(ms.length > 1 ? k / (ms.length - 1) : 0.5));
    const x = narrow ? legendX + (k % 8) * 40 : legendX, y = narrow ? legendY + Math.floor(k / 8) * 16 : legendY + k * 16;
    svg.append(svgElement("line", { x1: x, x2: x + 14, y1: y, y2: y, stroke: colour, "stroke-width": 3 }));
    svg.append(svgElement("text", { x: x + 18, y: y + 4, "font-size": 12 }, "m = " + m));
  });
  figures.append(figureBlock("The thresholds of R1 and R2 against n, one line per m.", svg, "thresholds"));
}
