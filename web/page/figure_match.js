// The matcher's figure.
"use strict";

// log10 of the smallest probability drawn: a locus of PI 0 would have none.
const LOWEST_LOG10 = -300;
const log10Of = (p) => (p > 0 ? Math.max(LOWEST_LOG10, Math.log10(p)) : LOWEST_LOG10);

// A matching, from the numbers its run gives: at the left log10 of the
// cumulative PI and PIsib against the number of loci in order of power, with
// dashed lines at 0.01 and 0.001; at the right the pairs of samples by the
// loci they differ at. On a phone the panels stand one above the other.
function drawMatches(figures, match) {
  const { svg, width, panelsAt, fit } = twoPanelFigure("Cumulative PI and PIsib against the loci, and the pairs of samples by the loci they differ at");
  const loci = match.pi.length;
  const lines = titleText(svg, "How well the loci tell individuals apart, and how the samples differ, " + loci + (loci === 1 ? " locus, " : " loci, ") +
                          match.samples + (match.samples === 1 ? " sample" : " samples"), width, 24);
  const curves = [["PI", match.pi, 0.15], ["PIsib", match.piSib, 0.65]];
  const keyHeight = legend(svg, curves.map(([text, , at]) => ({ colour: rgb(viridis(at)), text, line: true }))
    .concat([{ colour: "#777", text: "grey dashes: 0.01 and 0.001", line: true }]), 16, 30 + 18 * lines, width - 32);
  const boxes = panelsAt(30 + 18 * lines + keyHeight + 12);
  drawIdentity(svg, boxes[0], curves);
  drawMismatches(svg, boxes[1], match.mismatches);
  fit(boxes);
  figures.append(figureBlock("log10 of the probability that two individuals (PI) or two full siblings (PIsib) share every genotype over the first k loci, " +
    "dashed at 0.01 and 0.001; and the pairs of samples by the number of loci they differ at.", svg, "match"));
}

function drawIdentity(svg, box, curves) {
  const loci = curves[0][1].length;
  const low = Math.min(-3, ...curves.flatMap(([, values]) => values.map(log10Of)));
  const bottom = low - 0.05 * -low;
  const axes = drawAxes(svg, box, [0.5, loci + 0.5], [bottom, 0], "k, loci in order of power", "log10 probability",
                        wholeTicks(1, loci, box.w < 400 ? 6 : 10), wholeTicks(bottom, 0, 5));
  panelTitle(svg, box, "Cumulative PI and PIsib");
  for (const bound of [-2, -3])
    svg.append(svgElement("line", { x1: box.x, x2: box.x + box.w, y1: axes.sy(bound), y2: axes.sy(bound), stroke: "#777",
      "stroke-dasharray": "6 4", class: "bound" }));
  for (const [name, values, at] of curves) {
    const points = values.map((p, k) => [axes.sx(k + 1), axes.sy(log10Of(p))]);
    if (points.length > 1)
      svg.append(svgElement("polyline", { points: points.map((p) => p.join(",")).join(" "), fill: "none", stroke: rgb(viridis(at)),
        "stroke-width": 2, class: "identity-curve" }));
    for (const [x, y] of points)
      svg.append(svgElement("circle", { cx: x, cy: y, r: 3.5, fill: rgb(viridis(at)), class: "identity-" + name }));
  }
}

function drawMismatches(svg, box, mismatches) {
  const most = Math.max(1, ...mismatches);
  const high = most * 1.12;
  const axes = drawAxes(svg, box, [-0.5, mismatches.length - 0.5], [0, high], "k, loci that differ", "pairs of samples",
                        wholeTicks(0, mismatches.length - 1, box.w < 400 ? 6 : 10), wholeTicks(0, high, 5));
  panelTitle(svg, box, "Mismatches between pairs");
  const half = box.w / mismatches.length * 0.38;
  mismatches.forEach((count, k) => {
    if (count <= 0) return;
    const y = axes.sy(count);
    svg.append(svgElement("rect", { x: axes.sx(k) - half, y, width: 2 * half, height: box.y + box.h - y, fill: rgb(viridis(0.35)), class: "mismatch-bar" }));
  });
}
