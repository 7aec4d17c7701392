// The pilot's figure.
"use strict";

// The pilot: per locus, R1 and R2 side by side, a point at the estimate and a
// bar down to its lower limit (no bar where a locus has no limit). Where the
// loci's names do not fit side by side under a panel they stand upright, and
// where even so they do not fit, every second (third, ...) is named.
function drawPilot(figures, rows) {
  const loci = rows.filter((row) => row.locus !== "all");
  if (loci.length === 0) return;
  const narrow = window.innerWidth < 700;
  const panelW = narrow ? 290 : 440, panelH = 240;
  const spacing = panelW / (loci.length + 1);
  const longest = most(loci.map((row) => textWidth(String(row.locus), 12)));
  const upright = longest + 6 > spacing;
  const every = upright ? Math.ceil(16 / spacing) : 1;
  const names = upright ? Math.min(longest, 120) + 12 : 24; // the room of the loci's names under a panel
  const below = names + 40;
  const width = narrow ? 390 : 2 * (panelW + 110) + 20;
  const svg = newSvg(width, 100, "Estimates of R1 and R2 per locus with their lower limits");
  const background = svgElement("rect", { x: 0, y: 0, width, height: 100, fill: "#fff" });
  svg.append(background);
  const lines = titleText(svg, "Estimates per locus, bars down to the lower limits, " + rows[0].method + ", level " + rows[0].level, width, 24);
  const top = 42 + 18 * lines;
  let bottom = top;
  [["r1", "R1"], ["r2", "R2"]].forEach(([key, label], p) => {
    const box = narrow ? { x: 70, y: top + p * (panelH + below + 20), w: panelW, h: panelH } : { x: 70 + p * (panelW + 110), y: top, w: panelW, h: panelH };
    bottom = Math.max(bottom, box.y + box.h + below);
    const values = loci.flatMap((row) => [row[key + "_estimate"], row[key + "_lower_limit"]]).filter(Number.isFinite);
    // A panel without an estimate (no heterozygote, say) keeps the whole range.
    const low = values.length ? Math.max(0, Math.floor((least(values) - 0.05) * 10) / 10) : 0, high = 1;
    const axes = drawAxes(svg, box, [0, loci.length + 1], [low, high], "", label, [], niceTicks(low, high, 5));
    svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y + box.h + names + 22, "text-anchor": "middle", "font-size": 14 }, "locus"));
    loci.forEach((row, i) => {
      const x = axes.sx(i + 1);
      const estimate = row[key + "_estimate"], limit = row[key + "_lower_limit"];
      const name = String(row.locus);
      const shown = textWidth(name, 12) > 120 ? name.slice(0, 16) + "…" : name;
      if (i % every === 0) svg.append(upright
        ? svgElement("text", { x: x + 4, y: box.y + box.h + 8, "text-anchor": "end", "font-size": 12, class: "locus",
                               transform: "rotate(-90 " + (x + 4) + " " + (box.y + box.h + 8) + ")" }, shown)
        : svgElement("text", { x, y: box.y + box.h + 19, "text-anchor": "middle", "font-size": 12, class: "locus" }, shown));
      if (Number.isFinite(limit) && Number.isFinite(estimate))
        svg.append(svgElement("line", { x1: x, x2: x, y1: axes.sy(estimate), y2: axes.sy(limit), stroke: rgb(viridis(0.25)), "stroke-width": 3, class: "limit-bar" }));
      if (Number.isFinite(estimate))
        svg.append(svgElement("circle", { cx: x, cy: axes.sy(estimate), r: 5, fill: rgb(viridis(0.7)), stroke: "#222", class: "estimate" }));
    });
  });
  const height = bottom + 10;
  svg.setAttribute("height", height);
  svg.setAttribute("viewBox", "0 0 " + width + " " + height);
  background.setAttribute("height", height);
  figures.append(figureBlock("The estimates of R1 and R2 per locus, each with a bar down to its lower limit.", svg, "pilot"));
}
