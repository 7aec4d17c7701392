// The figure of Functions 1 and 3.
"use strict";

// Functions 1 and 3: the R1 and R2 thresholds against n, one line per m, the
// key of the m below the panels in as many columns as the width holds.
function drawThresholds(figures, run, rows) {
  if (rows.length === 0) return;
  const ms = [...new Set(rows.map((row) => row.m))];
  const nRange = [least(rows.map((r) => r.n)), most(rows.map((r) => r.n))];
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 290 : 440, panelH = 260;
  const width = narrow ? 390 : 2 * (panelW + 110) + 20;
  const svg = newSvg(width, 100, "Thresholds of R1 and R2 against n");
  const background = svgElement("rect", { x: 0, y: 0, width, height: 100, fill: "#fff" });
  svg.append(background);
  const equation = run.key === "3" ? ", P(E1) by equation (4)" : "";
  const titleLines = titleText(svg, "Minimum R1 and R2 at the " + (rows[0].confidence * 100).toFixed(2) + "% confidence level" + equation, width, 24);
  const top = 24 + 18 * titleLines + 20;
  const colourOf = (k) => rgb(viridis(ms.length > 1 ? k / (ms.length - 1) : 0.5));
  let bottom = top;
  ["r1_threshold", "r2_threshold"].forEach((column, p) => {
    const box = narrow ? { x: 70, y: top + p * (panelH + 70), w: panelW, h: panelH } : { x: 70 + p * (panelW + 110), y: top, w: panelW, h: panelH };
    bottom = Math.max(bottom, box.y + box.h + 50);
    const values = rows.map((r) => r[column]).filter(Number.isFinite);
    const yRange = [least(values), most(values)];
    const axes = drawAxes(svg, box, nRange, yRange, "n", p === 0 ? "R1 threshold" : "R2 threshold",
      wholeTicks(nRange[0], nRange[1], 6), niceTicks(yRange[0], yRange[1], 5));
    ms.forEach((m, k) => {
      const points = rows.filter((r) => r.m === m).map((r) => axes.sx(r.n).toFixed(2) + "," + axes.sy(r[column]).toFixed(2));
      svg.append(svgElement("polyline", { points: points.join(" "), fill: "none", stroke: colourOf(k), "stroke-width": 2 }));
      if (points.length === 1) {
        const [x, y] = points[0].split(",");
        svg.append(svgElement("circle", { cx: x, cy: y, r: 3, fill: colourOf(k) }));
      }
    });
  });
  const keyHeight = legend(svg, ms.map((m, k) => ({ colour: colourOf(k), text: "m = " + m, line: true })), 70, bottom, width - 90);
  const height = bottom + keyHeight + 10;
  svg.setAttribute("height", height);
  svg.setAttribute("viewBox", "0 0 " + width + " " + height);
  background.setAttribute("height", height);
  figures.append(figureBlock("The thresholds of R1 and R2 against n, one line per m.", svg, "thresholds"));
}
