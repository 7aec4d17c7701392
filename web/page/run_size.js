// A run's size, known before it starts: the rows it will make and about the
// memory the page needs to hold them, and the refusal of a run that a browser
// cannot hold, with the command line that makes the same result.
"use strict";

// About what one row takes in this page: the scan's report and CSV rows in the
// engine, their copies as the page's strings, and the figure's reading of the
// row; the pilot's, bytes of the page per byte of its replicates file.
const SCAN_ROW_BYTES = 600;
const PILOT_FILE_FACTOR = 8;
// The most memory a run may take here: a browser gives a page a few gigabytes
// at most, and the worker's module no more than 4 GB.
const BROWSER_BYTES = 1.2e9;

// The points of one side of the scan's grid, from its largest to its smallest
// in steps (none where the values are not numbers: the run refuses them).
function scanSide(largest, smallest, step) {
  const [high, low, by] = [largest, smallest, step].map(Number);
  if (![high, low, by].every(Number.isFinite) || !(by > 0) || high < low) return 0;
  return Math.floor((high - low) / by + 1e-9) + 1;
}

// {rows, bytes} of a run: the scan's grid points; the pilot's by its files.
function runSize(program, values, files) {
  if (program === "scan") {
    const rows = scanSide(values[0], values[1], values[4]) * scanSide(values[2], values[3], values[4]);
    return { rows, bytes: rows * SCAN_ROW_BYTES };
  }
  if (program === "pilot") {
    const bytes = (files || []).reduce((sum, file) => sum + file.bytes.byteLength, 0);
    return { rows: null, bytes: bytes * PILOT_FILE_FACTOR };
  }
  return { rows: null, bytes: 0 };
}

const grouped = (count) => count.toLocaleString("en-US");

function sizeText(bytes) {
  return bytes >= 1e9 ? (bytes / 1e9).toFixed(1) + " GB" : Math.round(bytes / 1e6) + " MB";
}

// What refuses a run too big for a browser, {said, command}: why, and the
// command line that makes its result; null for a run that fits.
function refusalOfSize(program, values, files) {
  const size = runSize(program, values, files);
  if (size.bytes <= BROWSER_BYTES) return null;
  const command = program === "scan" ? "ortavin_scan --csv scan.csv -- " + values.join(" ")
    : "ortavin_pilot --csv pilot.csv --genotypes genotypes.csv " + values.map((v) => (/[\s"']/.test(v) ? "'" + v + "'" : v)).join(" ");
  const what = size.rows !== null ? "This run makes " + grouped(size.rows) + " rows" : "This run reads files this large";
  return { said: what + ", about " + sizeText(size.bytes) + " in this page: more than a browser holds. Run it with the program: ", command };
}

// The progress of a run with rows, as it is told: rows done of all and the
// time left at the pace so far.
function progressText(done, total, seconds) {
  if (!(total > 0)) return "";
  const left = done > 0 ? seconds / done * (total - done) : NaN;
  const time = !Number.isFinite(left) ? "" : left < 1 ? ", under a second left" : left < 90 ? ", about " + Math.round(left) + " s left"
    : ", about " + Math.round(left / 60) + " min left";
  return grouped(done) + " of " + grouped(total) + " rows" + time;
}
