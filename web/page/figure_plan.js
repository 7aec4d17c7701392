// The planner's figure.
"use strict";

// A study's plan, from the numbers its run gives: at the left the cost of the
// study at each level of P(all loci correct) a plan reaches, a line with the
// plan's own level marked (where one reaches it); at the right P(k loci
// called wrongly) as bars with their values, up to the k beyond which less
// than a millionth is left. On a phone the panels stand one above the other.
function drawPlan(figures, plan) {
  const { svg, width, panelsAt, fit } = twoPanelFigure("The cost of the plan against the level and the loci it calls wrongly");
  const assured = plan.assurance > 0 ? " with assurance " + plan.assurance : "";
  const values = plan.planned
    ? plan.loci + " loci, the plan at level " + plan.level + assured + " costs " + plan.cost.toFixed(2)
    : plan.loci + " loci, no plan reaches level " + plan.level + assured;
  const lines = titleText(svg, "The cheapest plan of the study: its cost and the loci it calls wrongly, " + values, width, 24);
  const boxes = panelsAt(42 + 18 * lines);
  drawPlanCost(svg, boxes[0], plan);
  drawWrongLoci(svg, boxes[1], plan.wrong);
  fit(boxes);
  const caption = (plan.planned ? "The cost of the study against the level, the plan marked" : "The cost of the study at each level a plan reaches") +
    (plan.assurance > 0 ? " (each the plan sure enough with the same assurance)" : "") +
    "; and the probability that k loci are called wrongly" + (plan.planned ? "." : " by the most reliable plan.");
  figures.append(figureBlock(caption, svg, "plan"));
}

// The costs in ones, thousands or millions, so that the axis's numbers stay short.
function costUnit(high) {
  if (high >= 1e6) return [1e6, "cost of the study, millions"];
  if (high >= 1e3) return [1e3, "cost of the study, thousands"];
  return [1, "cost of the study"];
}

function drawPlanCost(svg, box, plan) {
  const costs = plan.costs;
  const levels = costs.map(([level]) => level).concat(plan.planned ? [plan.level] : []);
  const spent = costs.map(([, cost]) => cost).concat(plan.planned ? [plan.cost] : []);
  // Without a level any plan reaches, an empty frame over the curve's levels.
  const first = levels.length ? least(levels) : 0.9, last = levels.length ? most(levels) : 0.999;
  const [unit, label] = costUnit(spent.length ? most(spent) : 0);
  let low = spent.length ? least(spent) / unit : 0, high = spent.length ? most(spent) / unit : 1;
  const margin = Math.max(1e-9, (high - low) * 0.08);
  low = Math.max(0, low - margin);
  high += margin;
  const levelMargin = Math.max(1e-4, (last - first) * 0.03);
  const xRange = [first - levelMargin, last + levelMargin];
  const xTicks = niceTicks(first, last, box.w < 400 ? 3 : 5).filter((t) => t >= xRange[0] && t <= xRange[1]);
  // Whole numbers where the span allows, so that no step of 2.5 is shown rounded.
  const yTicks = !spent.length ? [] : high - low >= 4 ? wholeTicks(low, high, 5) : niceTicks(low, high, 5);
  const axes = drawAxes(svg, box, xRange, [low, high], "level of P(all loci correct)", label, xTicks, yTicks);
  panelTitle(svg, box, "Cheapest plan against the level");
  if (!costs.length)
    svg.append(svgElement("text", { x: box.x + box.w / 2, y: box.y + box.h / 2, "text-anchor": "middle", "font-size": 13, class: "no-plan" },
                          "No level here has a plan"));
  if (costs.length > 1)
    svg.append(svgElement("polyline", { points: costs.map(([level, cost]) => axes.sx(level) + "," + axes.sy(cost / unit)).join(" "),
      fill: "none", stroke: rgb(viridis(0.35)), "stroke-width": 2.5, class: "cost-curve" }));
  if (costs.length === 1)
    svg.append(svgElement("circle", { cx: axes.sx(costs[0][0]), cy: axes.sy(costs[0][1] / unit), r: 3, fill: rgb(viridis(0.35)), class: "cost-curve" }));
  if (plan.planned) {
    const x = axes.sx(plan.level), y = axes.sy(plan.cost / unit);
    svg.append(svgElement("polygon", { points: [[x, y - 8], [x - 7, y + 5], [x + 7, y + 5]].map((p) => p.join(",")).join(" "),
      fill: rgb(viridis(0.8)), stroke: "#222", class: "plan-mark" }));
  }
}

// The bars stop where what is left is below a millionth, but never before k = 1.
function shownWrongLoci(wrong) {
  let last = 0, sum = 0;
  while (last + 1 < wrong.length) {
    sum += wrong[last];
    if (1 - sum < 1e-6) break;
    last++;
  }
  return wrong.slice(0, Math.max(last, 1) + 1);
}

function drawWrongLoci(svg, box, wrong) {
  const shown = shownWrongLoci(wrong);
  const spacing = box.w / shown.length;
  const texts = shown.map((p) => p.toFixed(5));
  // The values stand upright over the bars where they do not fit side by side.
  const upright = most(texts.map((text) => textWidth(text, 11))) + 4 > spacing;
  const size = upright ? Math.max(8, Math.min(11, Math.floor(spacing) - 3)) : 11; // upright, a line's height within a bar's room
  const room = upright ? most(texts.map((text) => textWidth(text, size))) + 8 : 18; // above the highest bar
  const highest = Math.max(most(shown), 1e-9);
  const topValue = highest * box.h / (box.h - room);
  const axes = drawAxes(svg, box, [-0.5, shown.length - 0.5], [0, topValue], "k, loci called wrongly", "P(k)",
                        wholeTicks(0, shown.length - 1, Math.min(shown.length - 1, box.w < 400 ? 6 : 10)),
                        niceTicks(0, highest, 4).filter((t) => t <= topValue));
  panelTitle(svg, box, "Loci called wrongly");
  shown.forEach((p, k) => {
    const x = axes.sx(k), half = spacing * 0.38, y = axes.sy(p);
    if (p > 0)
      svg.append(svgElement("rect", { x: x - half, y, width: 2 * half, height: box.y + box.h - y, fill: rgb(viridis(0.35)), class: "wrong-bar" }));
    svg.append(upright
      ? svgElement("text", { x: x + size / 3, y: y - 4, "font-size": size, class: "bar-value", transform: "rotate(-90 " + (x + size / 3) + " " + (y - 4) + ")" }, texts[k])
      : svgElement("text", { x, y: y - 5, "text-anchor": "middle", "font-size": 11, class: "bar-value" }, texts[k]));
  });
}
