// The caller's figure.
"use strict";

// Where on the viridis map each status is drawn, as the programs draw it.
const CALL_STATUSES = [["confirmed", "confirmed", 0.25], ["pending", "to type more", 0.6], ["failed", "failed", 0.92]];

// A study's calls, from the numbers its run gives: a panel per locus, after
// the first k replicates of each sample-locus a bar of its sample-loci,
// confirmed at the bottom, to type more above them and failed at the top;
// and a last panel of the confirmed genotypes by -log10(1 - posterior), the
// last class holding every posterior of at least 0.999999. Three panels
// across on a desktop, one on a phone.
function drawCalls(figures, calls) {
  const narrow = window.innerWidth < 700;
  const across = narrow ? 1 : 3;
  const panelW = narrow ? 290 : 270, panelH = 180, gapX = 90, gapY = 88;
  const width = narrow ? 390 : across * (panelW + gapX) + 40;
  const svg = newSvg(width, 100, "The sample-loci of each locus after each number of replicates, and the posteriors of the confirmed genotypes");
  const background = svgElement("rect", { x: 0, y: 0, width, height: 100, fill: "#fff" });
  svg.append(background);
  const loci = calls.loci.length;
  const lines = titleText(svg, "The calls of the study by the multiple-step method, " + loci + (loci === 1 ? " locus" : " loci") +
                          ", " + calls.posteriors + (calls.posteriors === 1 ? " confirmed genotype" : " confirmed genotypes") + " with a posterior", width, 24);
  const keyHeight = legend(svg, CALL_STATUSES.map(([, text, at]) => ({ colour: rgb(viridis(at)), text })), 16, 30 + 18 * lines, width - 32);
  const top = 30 + 18 * lines + keyHeight + 36;
  const boxAt = (i) => ({ x: 70 + (i % across) * (panelW + gapX), y: top + Math.floor(i / across) * (panelH + gapY), w: panelW, h: panelH });
  calls.loci.forEach((locus, i) => drawLocusCalls(svg, boxAt(i), locus));
  drawPosteriorClasses(svg, boxAt(loci), calls.classes, calls.posteriors);
  fitHeight(svg, background, boxAt(loci).y + panelH + 56);
  figures.append(figureBlock("Each locus's sample-loci after k replicates typed: confirmed, to type more and failed; " +
    "the last panel: the confirmed genotypes by -log10(1 - posterior).", svg, "call"));
}

// Bars at 0..count-1 (or 1..count), each of stacked parts [{value, colour}].
function stackedBars(svg, axes, bars, first, half) {
  bars.forEach((parts, i) => {
    let bottom = 0;
    for (const { value, colour, kind } of parts) {
      if (value <= 0) continue;
      const y0 = axes.sy(bottom), y1 = axes.sy(bottom + value);
      svg.append(svgElement("rect", { x: axes.sx(first + i) - half, y: y1, width: 2 * half, height: y0 - y1, fill: colour, class: kind }));
      bottom += value;
    }
  });
}

function drawLocusCalls(svg, box, locus) {
  const rounds = locus.confirmed.length;
  const totals = locus.confirmed.map((c, k) => c + locus.pending[k] + locus.failed[k]);
  const high = Math.max(1, ...totals) * 1.05;
  const axes = drawAxes(svg, box, [0.5, Math.max(rounds, 1) + 0.5], [0, high], "replicates typed", "sample-loci",
                        wholeTicks(1, Math.max(rounds, 1), 8), wholeTicks(0, high, 4));
  panelTitle(svg, box, locus.name);
  const half = box.w / Math.max(rounds, 1) * 0.38;
  stackedBars(svg, axes, locus.confirmed.map((_, k) => CALL_STATUSES.map(([key, , at]) => ({ value: locus[key][k], colour: rgb(viridis(at)), kind: "call-" + key }))), 1, half);
}

function drawPosteriorClasses(svg, box, classes, posteriors) {
  const high = Math.max(1, ...classes) * 1.05;
  const axes = drawAxes(svg, box, [-0.5, classes.length - 0.5], [0, high], "-log10(1 - posterior)", "genotypes",
                        wholeTicks(0, classes.length - 1, classes.length - 1), wholeTicks(0, high, 4));
  panelTitle(svg, box, "Confirmed genotypes");
  if (posteriors === 0) // without the pilot's R1 and R2 no call has a posterior
    ["No call has a posterior:", "the pilot's R1 and R2 give them"].forEach((line, i) =>
      svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y + box.h / 2 + 18 * i - 4, "text-anchor": "middle", "font-size": 13, class: "no-posterior" }, line)));
  stackedBars(svg, axes, classes.map((count) => [{ value: count, colour: rgb(viridis(CALL_STATUSES[0][2])), kind: "posterior-class" }]), 0, box.w / classes.length * 0.38);
}
