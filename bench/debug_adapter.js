'use strict';
// Times mkbas --debug on a generated program of about 2,000 lines against
// mkbas --run on the same program, and the answer to a stop: from the
// stopped event to stackTrace, scopes and variables answered.
//
//   NODE_PATH=build/editors/debugger/node_modules node bench/debug_adapter.js [MKBAS]
//
// MKBAS defaults to build/mkbas/mkbas. The client library is the one the
// adapter tests install (ctest -R editor_npm_packages). RUNS (default 5)
// runs of each are timed, and the medians printed; the figures are for
// reading, not for passing.

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { DebugClient } = require('@vscode/debugadapter-testsupport');

const mkbas = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build/mkbas/mkbas'));
const runs = Number(process.env.RUNS || 5);

// A main loop over 1,100 lines of arithmetic and tests, and 55 procedures
// of 18 lines each that it calls: about 2,000 lines of BASIC, some 20,000
// statements run.
function program() {
  const lines = ['prog', 'total = 0', 'FOR round = 1 TO 5'];
  for (let i = 0; i < 1100; i++) {
    if (i % 20 === 0) {
      lines.push(`GOSUB work${i / 20}`);
    } else if (i % 3 === 0) {
      lines.push(`IF total > ${i * 7} THEN total = total - ${i}`);
    } else {
      lines.push(`total = total + ${i % 13} * round`);
    }
  }
  lines.push('NEXT round', 'PRINT "DONE!"; total', 'pend');
  for (let p = 0; p < 55; p++) {
    lines.push(`proc work${p}`);
    for (let j = 0; j < 16; j++) lines.push(`total = total + ${(p + j) % 5}`);
    lines.push('endp');
  }
  return lines.join('\r\n') + '\r\n';
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function timeRun(source) {
  const started = process.hrtime.bigint();
  const output = execFileSync(mkbas, ['--run', source], { cwd: path.dirname(source) }).toString();
  if (!output.includes('DONE!')) throw new Error(`mkbas --run did not finish: ${output}`);
  return Number(process.hrtime.bigint() - started) / 1e6;
}

async function client(folder) {
  const dc = new DebugClient(mkbas, '--debug', 'basic', { cwd: folder });
  dc.defaultTimeout = 120000;
  await dc.start();
  return dc;
}

async function timeDebug(source) {
  const dc = await client(path.dirname(source));
  let output = '';
  dc.on('output', (event) => { output += event.body.output; });
  const started = process.hrtime.bigint();
  const initialized = dc.waitForEvent('initialized');
  await dc.launch({ program: source });
  await initialized;
  const ended = dc.waitForEvent('terminated');
  await dc.configurationDoneRequest();
  await ended;
  const took = Number(process.hrtime.bigint() - started) / 1e6;
  await dc.stop();
  if (!output.includes('DONE!')) throw new Error(`mkbas --debug did not finish: ${output}`);
  return took;
}

// Each stop at a breakpoint in a procedure, answered as an editor asks.
async function timeStops(source, stops) {
  const dc = await client(path.dirname(source));
  const initialized = dc.waitForEvent('initialized');
  await dc.launch({ program: source });
  await initialized;
  const line = program().split('\r\n').indexOf('proc work7') + 2;
  await dc.setBreakpointsRequest({ source: { path: source }, breakpoints: [{ line }] });
  const times = [];
  for (let i = 0; i < stops; i++) {
    const stopped = dc.waitForEvent('stopped');
    await (i === 0 ? dc.configurationDoneRequest() : dc.continueRequest({ threadId: 1 }));
    await stopped;
    const started = process.hrtime.bigint();
    const trace = await dc.stackTraceRequest({ threadId: 1 });
    const scopes = await dc.scopesRequest({ frameId: trace.body.stackFrames[0].id });
    await dc.variablesRequest({ variablesReference: scopes.body.scopes[0].variablesReference });
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  await dc.stop();
  return times;
}

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'debug-bench-'));
  const source = path.join(folder, 'BENCH.P');
  fs.writeFileSync(source, program());
  execFileSync(mkbas, [source]);
  const basicLines = fs.readFileSync(path.join(folder, 'BENCH.BAS'), 'latin1').split('\n').length - 1;
  const run = [];
  const debug = [];
  for (let i = 0; i < runs; i++) {
    run.push(timeRun(source));
    debug.push(await timeDebug(source));
  }
  // Once a round of the main loop.
  const stops = await timeStops(source, 5);
  fs.rmSync(folder, { recursive: true, force: true });
  console.log(`program: ${basicLines} BASIC lines, ${runs} runs each (medians)`);
  console.log(`mkbas --run                    ${median(run).toFixed(0)} ms`);
  console.log(`mkbas --debug, no breakpoints  ${median(debug).toFixed(0)} ms  ` +
              `(${(median(debug) / median(run)).toFixed(2)} x)`);
  console.log(`stop -> stackTrace+scopes+variables answered: median ${median(stops).toFixed(1)} ms, ` +
              `max ${Math.max(...stops).toFixed(1)} ms over ${stops.length} stops`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
