// The figure of Functions 2 and 4.
"use strict";

// Functions 2 and 4: the approaches that reach the level, n across and m up,
// coloured by the smaller of P(E1) and P(E2); the cheapest (fewest
// replicates, then the smallest m) is ringed.
function drawApproaches(figures, run, rows) {
  const [nmin, nmax, mmin, mmax] = run.values.map(Number);
  const narrow = window.innerWidth < 700;
  const width = narrow ? 390 : 780, height = narrow ? 340 : 420;
  const svg = newSvg(width, height, "Approaches that reach the confidence level");
  svg.append(svgElement("rect", { x: 0, y: 0, width, height, fill: "#fff" }));
  const equation = run.key === "4" ? ", P(E1) by equation (4)" : "";
  const titleLines = titleText(svg, "Approaches at R1 = " + run.values[4] + ", R2 = " + run.values[5] + ", confidence " + run.values[6] + equation, width, 24);
  const top = 24 + 18 * titleLines + 18;
  const box = { x: 70, y: top, w: width - 190, h: height - top - 70 };
  const nLow = Math.max(1, nmin) - 0.5, nHigh = nmax + 0.5, mLow = mmin - 0.5, mHigh = mmax + 0.5;
  const axes = drawAxes(svg, box, [nLow, nHigh], [mLow, mHigh], "n", "m",
    wholeTicks(nLow, nHigh, 6), wholeTicks(mLow, mHigh, 5));
  if (rows.length === 0) {
    svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y + box.h / 2, "text-anchor": "middle", "font-size": 15 }, "No approach in the ranges reaches the level"));
  } else {
    const smaller = rows.map((r) => Math.min(r.p_e1, r.p_e2));
    const low = least(smaller), high = most(smaller);
    const cellW = box.w / (nHigh - nLow), cellH = box.h / (mHigh - mLow);
    rows.forEach((row, k) => {
      const colour = rgb(viridis(high > low ? (smaller[k] - low) / (high - low) : 0.5));
      svg.append(svgElement("rect", { x: axes.sx(row.n - 0.5), y: axes.sy(row.m + 0.5), width: cellW, height: cellH, fill: colour }));
    });
    const cheapest = rows.reduce((best, row) => (row.n < best.n || (row.n === best.n && row.m < best.m) ? row : best));
    svg.append(svgElement("rect", { x: axes.sx(cheapest.n - 0.5) - 2, y: axes.sy(cheapest.m + 0.5) - 2, width: cellW + 4, height: cellH + 4,
      fill: "none", stroke: "#d62728", "stroke-width": 3, class: "cheapest" }));
    svg.append(svgElement("text", { x: box.x, y: height - 12, "font-size": 13 }, "Ringed: the cheapest approach, m = " + cheapest.m + ", n = " + cheapest.n));
    colourBar(svg, { x: box.x + box.w + 18, y: box.y + 10, w: 14, h: box.h - 20 }, low, high, "min(P(E1), P(E2))");
  }
  figures.append(figureBlock("The approaches that reach the level, coloured by the smaller of P(E1) and P(E2).", svg, "approaches"));
}
