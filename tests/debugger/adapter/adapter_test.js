'use strict';
// mkbas --debug driven as VS Code drives a debug adapter, on the real
// bridge and pcbasic: breakpoints in an include file and in a library
// macro, steps by source lines, the stack of GOSUBs and macro calls,
// variables and arrays read and set, evaluate, a runtime error at its
// source line, INPUT from the launch's file and from the debug console,
// terminate leaving nothing behind, and requests that are wrong or come
// out of order. Each test runs on a fresh copy of program/, with a
// temporary folder of its own for the adapter.
//
// usage: node adapter_test.js MKBAS PROGRAM_FOLDER FAKE_BRIDGE_FOLDER

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync, spawn } = require('child_process');
const test = require('node:test');
const { DebugClient } = require('@vscode/debugadapter-testsupport');

const [mkbasArgument, programArgument, fakesArgument] = process.argv.slice(2);
if (!mkbasArgument || !programArgument || !fakesArgument) {
  console.error('usage: adapter_test.js MKBAS PROGRAM_FOLDER FAKE_BRIDGE_FOLDER');
  process.exit(2);
}
const mkbas = path.resolve(mkbasArgument);
const fixtures = path.resolve(programArgument);
const fakes = path.resolve(fakesArgument);
const kTimeout = 20000;

// Every adapter a test starts is ended after it, passed or failed.
const running = [];
test.afterEach(() => {
  while (running.length) running.pop()();
});

// A copy of the fixtures and an empty temporary folder for the adapter.
function workspace() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'debug-adapter-test-'));
  const folder = path.join(root, 'program');
  const temporary = path.join(root, 'tmp');
  fs.cpSync(fixtures, folder, { recursive: true });
  fs.mkdirSync(temporary);
  return { root, folder, temporary, file: (name) => path.join(folder, name) };
}

async function adapter(space, environment = {}) {
  const dc = new DebugClient(mkbas, '--debug', 'basic', {
    env: { ...process.env, TMPDIR: space.temporary, ...environment },
  });
  dc.defaultTimeout = kTimeout;
  dc.outputs = [];
  dc.on('output', (event) => dc.outputs.push(event.body));
  await dc.start();
  running.push(() => dc.stopAdapter());
  return dc;
}

function stdout(dc) {
  return dc.outputs.filter((o) => o.category === 'stdout').map((o) => o.output).join('');
}

// "name@FILE:LINE" for each frame, innermost first.
function framesOf(trace) {
  return trace.body.stackFrames.map(
    (f) => `${f.name}@${f.source ? path.basename(f.source.path) : '?'}:${f.line}`);
}

// Runs the action and waits for the stop it leads to: its reason and frames.
async function stopAfter(dc, action) {
  const stopped = dc.waitForEvent('stopped');
  await action();
  const event = await stopped;
  const trace = await dc.stackTraceRequest({ threadId: 1 });
  return { reason: event.body.reason, frames: framesOf(trace), event };
}

// Each request of the list in turn ("next", "stepIn", ...), and the frames
// of the stop it leads to, looked at by check after each.
async function replay(dc, requests, check) {
  const seen = [];
  for (const [how] of requests) {
    const stop = await stopAfter(dc, () => dc[`${how}Request`]({ threadId: 1 }));
    await check(how, stop);
    seen.push([how, stop.frames]);
  }
  return seen;
}

// initialize and launch; the breakpoints set once the program is loaded.
async function launched(dc, launch, breakpoints = {}) {
  const initialized = dc.waitForEvent('initialized');
  await dc.launch(launch);
  await initialized;
  const replies = {};
  for (const [file, lines] of Object.entries(breakpoints)) {
    replies[path.basename(file)] = (await dc.setBreakpointsRequest({
      source: { path: file },
      breakpoints: lines.map((line) => (typeof line === 'number' ? { line } : line)),
    })).body.breakpoints;
  }
  return replies;
}

// The processes the adapter started that still run, as ps lists them.
function childrenOf(dc) {
  try {
    return execFileSync('ps', ['-o', 'pid=', '--ppid', String(dc._adapterProcess.pid)])
      .toString().trim();
  } catch (error) {
    return '';  // ps finds none
  }
}

async function variables(dc, reference) {
  const reply = await dc.variablesRequest({ variablesReference: reference });
  return Object.fromEntries(reply.body.variables.map((v) => [v.name, v]));
}

test('breakpoints in an include file and a library macro stop in order with their stack',
  async () => {
    const space = workspace();
    const dc = await adapter(space);
    const replies = await launched(dc, { program: space.file('MAIN.M') }, {
      [space.file('COUNTS.INC')]: [2],
      [space.file('TOOLS.ML')]: [4],
      // "prog" makes no BASIC: the breakpoint moves to the DIM after it.
      // A macro call line stops where its expansion begins.
      [space.file('MAIN.M')]: [3, 7],
    });
    assert.deepStrictEqual(replies['COUNTS.INC'].map((b) => [b.verified, b.line]), [[true, 2]]);
    assert.deepStrictEqual(replies['TOOLS.ML'].map((b) => [b.verified, b.line]), [[true, 4]]);
    assert.deepStrictEqual(replies['MAIN.M'].map((b) => [b.verified, b.line]),
      [[true, 4], [true, 7]]);
    const stops = [];
    stops.push(await stopAfter(dc, () => dc.configurationDoneRequest()));
    for (let i = 0; i < 5; i++) {
      stops.push(await stopAfter(dc, () => dc.continueRequest({ threadId: 1 })));
    }
    assert.deepStrictEqual(stops.map((s) => s.reason), Array(6).fill('breakpoint'));
    assert.deepStrictEqual(stops.map((s) => s.frames), [
      ['<main>@MAIN.M:4'],
      ['<main>@COUNTS.INC:2'],
      ['<main>@COUNTS.INC:2'],
      ['<main>@MAIN.M:7'],
      ['$twice@TOOLS.ML:4', '<main>@MAIN.M:7'],
      ['$twice@TOOLS.ML:4', '<main>@MAIN.M:8'],
    ]);
    const ended = dc.waitForEvent('terminated');
    await dc.continueRequest({ threadId: 1 });
    await ended;
    assert.match(stdout(dc), /^SHOW 6 \r?\nTOTAL 6 \r?\n$/);
    await dc.stop();
  });

test('a breakpoint with a condition or a hit count stops only where it holds; a logpoint logs',
  async () => {
    const space = workspace();
    const dc = await adapter(space);
    await launched(dc, { program: space.file('MAIN.M') }, {
      [space.file('COUNTS.INC')]: [{ line: 2, condition: 'i = 2' }, { line: 3, logMessage: 'i is {i}' }],
      [space.file('TOOLS.ML')]: [{ line: 3, hitCondition: '2' }],
    });
    const first = await stopAfter(dc, () => dc.configurationDoneRequest());
    assert.deepStrictEqual(first.frames, ['<main>@COUNTS.INC:2']);
    assert.strictEqual((await dc.evaluateRequest({ expression: 'i', context: 'watch' })).body.result, '2');
    const second = await stopAfter(dc, () => dc.continueRequest({ threadId: 1 }));
    assert.deepStrictEqual(second.frames, ['$twice@TOOLS.ML:3', '<main>@MAIN.M:8']);
    const logged = dc.outputs.filter((o) => o.category === 'console').map((o) => o.output).join('');
    assert.match(logged, /i is 1\s[\s\S]*i is 2\s/);
    await dc.stop();
  });

test('next, step in and step out land on the source lines', async () => {
  const space = workspace();
  const dc = await adapter(space);
  await launched(dc, { program: space.file('MAIN.M'), stopOnEntry: true });
  const entry = await stopAfter(dc, () => dc.configurationDoneRequest());
  assert.deepStrictEqual([entry.reason, entry.frames], ['entry', ['<main>@MAIN.M:4']]);
  const steps = [
    // Over the include's loop line by line, over the first macro call whole.
    ['next', ['<main>@MAIN.M:5']],
    ['next', ['<main>@COUNTS.INC:1']],
    ['next', ['<main>@COUNTS.INC:2']],
    ['next', ['<main>@COUNTS.INC:3']],
    ['next', ['<main>@COUNTS.INC:2']],
    ['next', ['<main>@COUNTS.INC:3']],
    ['next', ['<main>@MAIN.M:7']],
    ['next', ['<main>@MAIN.M:8']],
    // Into the macro body, then out to the line after the call.
    ['stepIn', ['$twice@TOOLS.ML:3', '<main>@MAIN.M:8']],
    ['next', ['$twice@TOOLS.ML:4', '<main>@MAIN.M:8']],
    ['stepOut', ['<main>@MAIN.M:9']],
    // Into the procedure the GOSUB calls, named after it, and out again.
    ['stepIn', ['show@MAIN.M:13', '<main>@MAIN.M:9']],
    ['stepOut', ['<main>@MAIN.M:10']],
  ];
  const landed = await replay(dc, steps, (how, stop) => assert.strictEqual(stop.reason, 'step'));
  assert.deepStrictEqual(landed, steps);
  await dc.stop();
});

async function valueOf(dc, expression) {
  return (await dc.evaluateRequest({ expression, context: 'watch' })).body.result;
}

test('a joined line stops and steps at each of its source lines, in a macro body too',
  async () => {
    const space = workspace();
    const dc = await adapter(space);
    await launched(dc, { program: space.file('JOINED.M') }, {
      [space.file('JOINED.M')]: [5],
      [space.file('TOOLS.ML')]: [9],
    });
    // The first part has run, the second not yet.
    const second = await stopAfter(dc, () => dc.configurationDoneRequest());
    assert.deepStrictEqual(second.frames, ['<main>@JOINED.M:5']);
    assert.deepStrictEqual([await valueOf(dc, 'a'), await valueOf(dc, 'b')], ['1', '0']);
    const steps = [['next', ['<main>@JOINED.M:6']], ['next', ['<main>@JOINED.M:7']]];
    assert.deepStrictEqual(await replay(dc, steps, () => {}), steps);
    for (const [call, x] of [[7, '11'], [8, '21']]) {
      const third = await stopAfter(dc, () => dc.continueRequest({ threadId: 1 }));
      assert.deepStrictEqual(third.frames, ['$three@TOOLS.ML:9', `<main>@JOINED.M:${call}`]);
      assert.strictEqual(await valueOf(dc, 'x'), x);
    }
    await dc.stop();
  });

// CHAIN puts in the lines of NEXT.BAS, which no map knows: the bridge
// places the breakpoint again, on the line of the same number there.
test('after CHAIN the breakpoints stand again on the new lines', async () => {
  const space = workspace();
  const dc = await adapter(space);
  await launched(dc, { program: space.file('CHAINS.P'), cwd: space.folder },
    { [space.file('CHAINS.P')]: [2] });
  const before = await stopAfter(dc, () => dc.configurationDoneRequest());
  assert.deepStrictEqual(before.frames, ['<main>@CHAINS.P:2']);
  const after = await stopAfter(dc, () => dc.continueRequest({ threadId: 1 }));
  assert.strictEqual(after.reason, 'breakpoint');
  assert.deepStrictEqual([await valueOf(dc, 'm'), await valueOf(dc, 'n')], ['2', '0']);
  const ended = dc.waitForEvent('terminated');
  await dc.continueRequest({ threadId: 1 });
  await ended;
  assert.match(stdout(dc), /^NEXT 2  0 \r?\n$/);
  await dc.stop();
});

// The session of the guide's chapter "Debugging", on the same lines.
test('the guide\'s session', async () => {
  const space = workspace();
  const dc = await adapter(space);
  await launched(dc, { program: space.file('MAIN.M') }, {
    [space.file('TOOLS.ML')]: [4],
    [space.file('MAIN.M')]: [7],
  });
  const session = [
    ['configurationDone', ['<main>@MAIN.M:7']],
    ['stepIn', ['$twice@TOOLS.ML:3', '<main>@MAIN.M:7']],
    ['continue', ['$twice@TOOLS.ML:4', '<main>@MAIN.M:7']],
    ['stepOut', ['<main>@MAIN.M:8']],
    ['next', ['$twice@TOOLS.ML:4', '<main>@MAIN.M:8']],
    ['next', ['<main>@MAIN.M:9']],
    ['stepIn', ['show@MAIN.M:13', '<main>@MAIN.M:9']],
    ['stepOut', ['<main>@MAIN.M:10']],
  ];
  const seen = await replay(dc, session, async (how) => {
    if (how === 'continue') {
      const values = Object.fromEntries(Object.entries(await variables(dc, 1))
        .map(([name, v]) => [name, v.value]));
      assert.deepStrictEqual(values, { 'I!': '3', 'TOTAL!': '4', 'B!()': 'DIM B!(3)' });
    }
  });
  assert.deepStrictEqual(seen, session);
  assert.strictEqual((await dc.evaluateRequest({ expression: 'total * 2', context: 'repl' })).body.result, '12');
  await dc.stop();
});

test('next steps over a GOSUB', async () => {
  const space = workspace();
  const dc = await adapter(space);
  await launched(dc, { program: space.file('MAIN.M') }, { [space.file('MAIN.M')]: [9] });
  await stopAfter(dc, () => dc.configurationDoneRequest());
  const over = await stopAfter(dc, () => dc.nextRequest({ threadId: 1 }));
  assert.deepStrictEqual(over.frames, ['<main>@MAIN.M:10']);
  assert.match(stdout(dc), /SHOW 6/);
  await dc.stop();
});

test('variables, arrays and FOR counters are read and set; evaluate uses BASIC', async () => {
  const space = workspace();
  const dc = await adapter(space);
  await launched(dc, { program: space.file('MAIN.M') }, {
    [space.file('COUNTS.INC')]: [2],
    [space.file('MAIN.M')]: [9],
  });
  await stopAfter(dc, () => dc.configurationDoneRequest());
  const scopes = (await dc.scopesRequest({ frameId: 1 })).body.scopes;
  assert.deepStrictEqual(scopes.map((s) => s.name), ['Variables', 'FOR loops']);
  const loops = await variables(dc, scopes[1].variablesReference);
  assert.deepStrictEqual(Object.keys(loops), ['I!']);
  assert.match(loops['I!'].value, /^1 +\(FOR at COUNTS.INC:1\)$/);
  // A counter set here takes the loop to its end at once.
  await dc.setVariableRequest({ variablesReference: scopes[1].variablesReference, name: 'I!', value: '2' });
  await dc.setBreakpointsRequest({ source: { path: space.file('COUNTS.INC') }, breakpoints: [] });
  await stopAfter(dc, () => dc.continueRequest({ threadId: 1 }));
  const scalars = await variables(dc, 1);
  assert.strictEqual(scalars['TOTAL!'].value, '5');
  assert.strictEqual(scalars['TOTAL!'].type, 'single');
  const array = scalars['B!()'];
  assert.strictEqual(array.value, 'DIM B!(3)');
  assert.strictEqual(array.indexedVariables, 4);
  const elements = await variables(dc, array.variablesReference);
  assert.deepStrictEqual(Object.fromEntries(Object.entries(elements).map(([k, v]) => [k, v.value])),
    { '(0)': '0', '(1)': '3', '(2)': '5', '(3)': '0' });
  const set = await dc.setVariableRequest({
    variablesReference: array.variablesReference, name: '(3)', value: 'b(1) * 10' });
  assert.strictEqual(set.body.value, '30');
  await dc.setVariableRequest({ variablesReference: 1, name: 'TOTAL!', value: '100' });
  const watch = await dc.evaluateRequest({ expression: 'total + b(3)', context: 'watch' });
  assert.strictEqual(watch.body.result, '130');
  await assert.rejects(dc.evaluateRequest({ expression: 'RND(1)', context: 'hover' }), /RND/);
  await assert.rejects(dc.evaluateRequest({ expression: '1 +', context: 'repl' }), /Missing operand|Syntax error/);
  const ended = dc.waitForEvent('terminated');
  await dc.continueRequest({ threadId: 1 });
  await ended;
  // The values set are the program's from then on.
  assert.match(stdout(dc), /SHOW 100 \r?\nTOTAL 100/);
  await dc.stop();
});

test('a runtime error or STOP stops at its source line with the interpreter\'s message',
  async () => {
    const cases = [
      ['FAULT.P', 4, 'Subscript out of range', 'error 9', 3],
      ['HALT.P', 3, 'Break', 'Break', 2],
    ];
    for (const [program, line, message, exceptionId, basicLine] of cases) {
      const space = workspace();
      const dc = await adapter(space);
      await launched(dc, { program: space.file(program) });
      const stop = await stopAfter(dc, () => dc.configurationDoneRequest());
      assert.strictEqual(stop.reason, 'exception', program);
      assert.deepStrictEqual(stop.frames, [`<main>@${program}:${line}`]);
      assert.strictEqual(stop.event.body.description, message);
      const info = await dc.exceptionInfoRequest({ threadId: 1 });
      assert.deepStrictEqual([info.body.exceptionId, info.body.breakMode], [exceptionId, 'unhandled']);
      const shown = dc.outputs.filter((o) => o.category === 'stderr').map((o) => o.output).join('');
      assert.ok(shown.includes(
        `${program}:${line}: runtime error: ${message} (BASIC line ${basicLine})`), shown);
      const exited = dc.waitForEvent('exited');
      await dc.continueRequest({ threadId: 1 });
      assert.strictEqual((await exited).body.exitCode, 1);
      assert.doesNotMatch(stdout(dc), /NOT REACHED/);
      await dc.stop();
    }
  });

test('the exception filters stop at a trapped error and at a soft one only when asked',
  async () => {
    const cases = [
      // The default: neither stops.
      [['uncaught'], []],
      [['caught'], [['exception', 'TRAPS.P:5', 'always']]],
      [['soft', 'caught'], [['exception', 'TRAPS.P:1', 'always'], ['exception', 'TRAPS.P:5', 'always']]],
    ];
    for (const [filters, expected] of cases) {
      const space = workspace();
      const dc = await adapter(space);
      await launched(dc, { program: space.file('TRAPS.P') });
      await dc.setExceptionBreakpointsRequest({ filters });
      const stops = [];
      let ended = dc.waitForEvent('terminated');
      let action = () => dc.configurationDoneRequest();
      for (let i = 0; i < expected.length; i++) {
        const stop = await stopAfter(dc, action);
        const info = await dc.exceptionInfoRequest({ threadId: 1 });
        stops.push([stop.reason, stop.frames[0].replace(/^.*@/, ''), info.body.breakMode]);
        action = () => dc.continueRequest({ threadId: 1 });
      }
      await action();
      await ended;
      assert.deepStrictEqual(stops, expected, filters.join());
      assert.match(stdout(dc), /Division by zero[\s\S]*HANDLED[\s\S]*END/);
      await dc.stop();
    }
  });

test('pause stops a running program where it is', async () => {
  const space = workspace();
  const dc = await adapter(space);
  await launched(dc, { program: space.file('SPIN.P') });
  await dc.configurationDoneRequest();
  const stop = await stopAfter(dc, () => dc.pauseRequest({ threadId: 1 }));
  assert.strictEqual(stop.reason, 'pause');
  assert.match(stop.frames[0], /^<main>@SPIN\.P:[234]$/);
  // While it runs, it has no variables to show.
  await dc.continueRequest({ threadId: 1 });
  await assert.rejects(dc.variablesRequest({ variablesReference: 1 }), /the program is running/);
  const again = await stopAfter(dc, () => dc.pauseRequest({ threadId: 1 }));
  assert.strictEqual(again.reason, 'pause');
  await dc.stop();
});

test('INPUT reads the launch\'s input file, or else a line typed in the debug console', async () => {
  const space = workspace();
  const fromFile = await adapter(space);
  const ended = fromFile.waitForEvent('terminated');
  await launched(fromFile, { program: space.file('ASK.P'), input: space.file('ASK.TXT') });
  await fromFile.configurationDoneRequest();
  await ended;
  assert.match(stdout(fromFile), /HELLO ADA/);
  await fromFile.stop();

  const typed = await adapter(space);
  await launched(typed, { program: space.file('ASK.P'), cwd: space.folder });
  const waiting = new Promise((resolve) => typed.on('output', (e) => {
    if (/waits for input/.test(e.body.output)) resolve();
  }));
  await typed.configurationDoneRequest();
  await waiting;
  const done = typed.waitForEvent('terminated');
  await typed.evaluateRequest({ expression: 'GRACE', context: 'repl' });
  await done;
  assert.match(stdout(typed), /HELLO GRACE/);
  await typed.stop();
});

test('terminate and restart leave no process and no file behind', async () => {
  const space = workspace();
  const dc = await adapter(space);
  await launched(dc, { program: space.file('MAIN.M') }, { [space.file('TOOLS.ML')]: [4] });
  await stopAfter(dc, () => dc.configurationDoneRequest());
  const children = () => childrenOf(dc);
  assert.notStrictEqual(children(), '', 'the bridge runs while the program is stopped');
  assert.strictEqual(
    fs.readdirSync(space.temporary).filter((name) => name.startsWith('mkbas-debug-')).length, 1);
  // A restart translates again: a changed source is what runs.
  fs.writeFileSync(space.file('TOOLS.ML'), fs.readFileSync(space.file('TOOLS.ML'), 'utf8')
    .replace('total = total + [1]', 'total = total + [1] * 100'));
  const restarted = await stopAfter(dc, () => dc.restartRequest({}));
  assert.deepStrictEqual(restarted.frames, ['$twice@TOOLS.ML:4', '<main>@MAIN.M:7']);
  assert.strictEqual((await variables(dc, 1))['TOTAL!'].value, '103');
  const terminated = dc.waitForEvent('terminated');
  await dc.terminateRequest({});
  await terminated;
  assert.strictEqual(children(), '');
  assert.deepStrictEqual(fs.readdirSync(space.temporary), []);
  assert.deepStrictEqual(fs.readdirSync(space.folder).sort(), fs.readdirSync(fixtures).sort());
  await dc.stop();
});

test('a source that does not translate is reported with its diagnostics and runs nothing',
  async () => {
    const space = workspace();
    const dc = await adapter(space);
    await assert.rejects(dc.launch({ program: space.file('BROKEN.P') }), /BROKEN\.P did not translate/);
    const error = dc.outputs.find((o) => /error:/.test(o.output));
    assert.match(error.output, /BROKEN\.P:3: error: 'endp' without an open 'proc'/);
    assert.strictEqual(error.line, 3);
    assert.strictEqual(error.source.path, space.file('BROKEN.P'));
    assert.deepStrictEqual(fs.readdirSync(space.temporary), []);
    assert.deepStrictEqual(fs.readdirSync(space.folder).sort(), fs.readdirSync(fixtures).sort());
    // The adapter goes on: a program that translates can be launched.
    await dc.launchRequest({ program: space.file('ASK.P'), input: space.file('ASK.TXT') });
    await dc.stop();
  });

test('a bridge that refuses the interpreter, or dies, fails the launch clearly', async () => {
  const cases = [
    [{ MKBAS_DEBUG_BRIDGE: path.join(fakes, 'unsupported.py') }, /supports pcbasic 2\.0\.5 only/],
    [{ MKBAS_DEBUG_BRIDGE: path.join(fakes, 'dies.py') },
      /the bridge to pcbasic did not start: .*crashed at once/],
    [{ PATH: '/nowhere' }, /cannot find pcbasic on PATH/],
  ];
  for (const [environment, message] of cases) {
    const space = workspace();
    const dc = await adapter(space, environment);
    await assert.rejects(dc.launch({ program: space.file('ASK.P') }), message);
    assert.deepStrictEqual(fs.readdirSync(space.temporary), []);
    await dc.stop();
  }
});

test('a bridge that dies while the program runs ends the session, and the adapter goes on',
  async () => {
    const space = workspace();
    const dc = await adapter(space, { MKBAS_DEBUG_BRIDGE: path.join(fakes, 'dies_running.py') });
    const launch = { program: space.file('ASK.P') };
    // The second launch runs at once: the configuration is done already.
    const runs = [
      async () => {
        await launched(dc, launch);
        return dc.configurationDoneRequest();
      },
      () => dc.launchRequest(launch),
    ];
    for (const run of runs) {
      const terminated = dc.waitForEvent('terminated');
      await assert.rejects(run(), /ended without an answer to run/);
      await terminated;
      assert.strictEqual(childrenOf(dc), '');
    }
    const said = dc.outputs.map((o) => o.output).join('');
    assert.match(said, /crashed while running/);
    assert.match(said, /the bridge to the interpreter ended without a word/);
    assert.deepStrictEqual(fs.readdirSync(space.temporary), []);
    await dc.stop();
  });

// The raw exchange, for messages the client library would never send.
function rawAdapter(space) {
  const child = spawn(mkbas, ['--debug'], { env: { ...process.env, TMPDIR: space.temporary } });
  running.push(() => child.kill());
  let buffer = Buffer.alloc(0);
  const waiting = [];
  const messages = [];
  child.stdout.on('data', (data) => {
    buffer = Buffer.concat([buffer, data]);
    for (;;) {
      const header = buffer.indexOf('\r\n\r\n');
      if (header < 0) return;
      const length = Number(/Content-Length: (\d+)/.exec(buffer.slice(0, header).toString())[1]);
      if (buffer.length < header + 4 + length) return;
      messages.push(JSON.parse(buffer.slice(header + 4, header + 4 + length).toString()));
      buffer = buffer.slice(header + 4 + length);
      while (waiting.length && messages.length) waiting.shift()(messages.shift());
    }
  });
  const next = () => new Promise((resolve) => {
    if (messages.length) resolve(messages.shift()); else waiting.push(resolve);
  });
  const write = (body) => child.stdin.write(`Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`);
  return { child, next, write };
}

test('malformed and out-of-order requests get errors and the adapter goes on', async () => {
  const space = workspace();
  const raw = rawAdapter(space);
  const exchanges = [
    ['{not json', 0, /no JSON object/],
    ['[1, 2]', 0, /no JSON object/],
    ['{"seq": 1, "type": "event", "event": "x"}', 1, /no request/],
    ['{"seq": 2, "type": "request", "command": "next", "arguments": {"threadId": 1}}', 2,
      /before initialize/],
    ['{"seq": 3, "type": "request", "command": "initialize", "arguments": {}}', 3, null],
    ['{"seq": 4, "type": "request", "command": "initialize", "arguments": {}}', 4, /already/],
    ['{"seq": 5, "type": "request", "command": "stackTrace", "arguments": {"threadId": 1}}', 5,
      /no program is being debugged/],
    ['{"seq": 6, "type": "request", "command": "launch", "arguments": {}}', 6, /needs the program/],
    ['{"seq": 7, "type": "request", "command": "launch", "arguments": {"program": 7}}', 7,
      /program must be a string/],
    ['{"seq": 8, "type": "request", "command": "setBreakpoints", "arguments": {}}', 8,
      /arguments not understood/],
    ['{"seq": 9, "type": "request", "command": "stepBack", "arguments": {}}', 9,
      /does not know the request stepBack/],
  ];
  for (const [body, seq, refusal] of exchanges) {
    raw.write(body);
    const reply = await raw.next();
    assert.strictEqual(reply.type, 'response', body);
    assert.strictEqual(reply.request_seq, seq, body);
    if (refusal) {
      assert.strictEqual(reply.success, false, body);
      assert.match(reply.message, refusal, body);
    } else {
      assert.strictEqual(reply.success, true, body);
    }
  }
  // The stream's own framing fault, then a request that is still answered.
  raw.child.stdin.write('Content-Type: nothing\r\n\r\n');
  assert.match((await raw.next()).message, /header/);
  raw.write('{"seq": 10, "type": "request", "command": "threads"}');
  assert.strictEqual((await raw.next()).success, true);
  raw.write('{"seq": 11, "type": "request", "command": "disconnect"}');
  assert.strictEqual((await raw.next()).success, true);
  const status = await new Promise((resolve) => raw.child.on('exit', resolve));
  assert.strictEqual(status, 0);
});
