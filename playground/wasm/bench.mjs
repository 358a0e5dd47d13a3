// Figures of chain.mjs: its size, its load time, and the time of a
// translation per change to a program of about LINES lines (default 1000),
// a structured one with its include files and a macro source with its
// library, both made by bench/generate.py (the macro source is wode's
// benchmark, whose jumps kirn does not find: its translation gives many
// diagnostics, which is timed too). Each change edits one line, as
// typing does; the module keeps nothing between calls.
//
// usage: node playground/wasm/bench.mjs [CHAIN_MODULE] [--lines N] [--changes N]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args.splice(at, 2)[1]) : fallback;
};
const lines = option("--lines", 1000);
const changes = option("--changes", 200);
const modulePath = path.resolve(args[0] ?? path.join(here, "../../build-wasm/chain.mjs"));

const started = performance.now();
const chain = await (await import(modulePath)).default();
const loaded = performance.now() - started;

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "chain-bench-"));
const generate = (...words) => execFileSync("python3", [path.join(here, "../../bench/generate.py"), ...words]);
generate("kirn", scratch, "--lines", String(lines), "--labels", String(Math.floor(lines / 5)), "--stem", "PROG");
generate("wode", scratch, "--lines", String(lines), "--stem", "MACROS");
const read = (pattern) => Object.fromEntries(fs.readdirSync(scratch).filter((name) => pattern.test(name))
  .map((name) => [name, fs.readFileSync(path.join(scratch, name), "latin1")]));
const structured = read(/^PROG/);
const macros = read(/^MACROS(LIB\.ML|\.M)$/);
fs.rmSync(scratch, { recursive: true, force: true });

function timeChanges(files, main) {
  const source = files[main].split("\r\n");
  const times = [];
  let made = 0;
  for (let change = 0; change < changes; ++change) {
    // One more blank after a line near the middle, as a keystroke adds one.
    const at = Math.floor(source.length / 2);
    source[at] += " ";
    const start = performance.now();
    const result = chain.translate({ files: { ...files, [main]: source.join("\r\n") }, main, options: {} });
    times.push(performance.now() - start);
    made = result.status === 0 ? `${result.map.length} BASIC lines` : `${result.diagnostics.length} diagnostics`;
  }
  times.sort((a, b) => a - b);
  const at = (share) => times[Math.min(times.length - 1, Math.floor(share * times.length))].toFixed(2);
  return `${main}: ${made}, per change median ${at(0.5)} ms, 95th percentile ${at(0.95)} ms`;
}

console.log(`${path.basename(modulePath)}: ${fs.statSync(modulePath).size} bytes, loaded in ${loaded.toFixed(1)} ms`);
console.log(timeChanges(structured, "PROG.P"));
console.log(timeChanges(macros, "MACROS.M"));
