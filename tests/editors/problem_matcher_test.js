'use strict';
// The extension's problem matcher, as its package.json declares it, reads
// what mkbas prints: an error in an include file, a warning, an error in a
// macro body with the call as a note, and a runtime error under --run
// (from a stand-in interpreter that fails as pcbasic reports it); each
// with its file, line, severity and message. Lines that name no place,
// such as the summary, are no problem. Severities are read as VS Code
// reads them: error, warning and info by name, note as info, anything
// else the matcher's own severity.
//
// usage: node problem_matcher_test.js PACKAGE_JSON MKBAS

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const [manifest, mkbasArgument] = process.argv.slice(2);
if (!manifest || !mkbasArgument) {
  console.error('usage: problem_matcher_test.js PACKAGE_JSON MKBAS');
  process.exit(2);
}

const mkbas = path.resolve(mkbasArgument);
const matcher = JSON.parse(fs.readFileSync(manifest, 'utf8'))
  .contributes.problemMatchers.find((m) => m.name === 'mkbas');
const pattern = matcher.pattern;
const regexp = new RegExp(pattern.regexp);

function severityOf(text) {
  const word = (text || '').toLowerCase();
  if (['error', 'warning', 'info'].includes(word)) return word;
  if (word === 'warn') return 'warning';
  if (word === 'note' || word === 'hint') return 'info';
  return matcher.severity || 'error';
}

function problems(output) {
  return output.split('\n').filter((line) => line !== '').map((line) => {
    const m = regexp.exec(line);
    if (!m) return `no problem: ${line}`;
    const place = m[pattern.column] ? `${m[pattern.line]}:${m[pattern.column]}` : m[pattern.line];
    return `${m[pattern.file]}|${place}|${severityOf(m[pattern.severity])}|${m[pattern.message]}`;
  });
}

// Sources with DOS line ends, as the BASIC machines write them.
function write(file, ...lines) {
  fs.writeFileSync(file, lines.map((line) => `${line}\r\n`).join(''));
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'matcher-'));
const folder = 'my prog';
fs.mkdirSync(path.join(scratch, folder));
const at = (name) => path.join(folder, name);
write(path.join(scratch, at('MAIN.P')), 'prog', 'start: PRINT 1', '+PARTS', 'pend');
write(path.join(scratch, at('LOST.P')), 'prog', '  GOTO nowhere', 'pend');
write(path.join(scratch, at('PARTS.INC')), 'PRINT 2', 'when x > 0', 'PRINT 3');
write(path.join(scratch, at('BAD.M')), 'macro open', 'when x > 0', 'endm', 'prog', '$open', 'pend');
write(path.join(scratch, at('RUN.M')), 'macro divide', 'PRINT 1/[1]', 'endm', 'prog', 'PRINT 1',
      '$divide 0', 'pend');
const interpreter = path.join(scratch, 'interpreter');
fs.writeFileSync(interpreter, '#!/bin/sh\necho "Division by zero in 2"\n', { mode: 0o755 });

const cases = [
  {
    what: 'a warning in the source, an error in its include file',
    args: [at('MAIN.P')],
    expected: [
      `${at('MAIN.P')}|2|warning|text after the label 'start' is ignored: 'PRINT 1'`,
      `${at('PARTS.INC')}|2|error|'when' is never closed: 'endw' missing`,
      `no problem: ${at('MAIN.P')}: 1 error, 1 warning: no output written`,
    ],
  },
  {
    what: 'a missing label, at its column',
    args: [at('LOST.P')],
    expected: [
      `${at('LOST.P')}|2:8|error|label 'nowhere' is not defined`,
      `no problem: ${at('LOST.P')}: 1 error: no output written`,
    ],
  },
  {
    what: 'an error in a macro body, the call as a note',
    args: [at('BAD.M')],
    expected: [
      `${at('BAD.M')}|2|error|'when' is never closed: 'endw' missing`,
      `${at('BAD.M')}|5|info|in expansion of macro 'open'`,
      `no problem: ${at('BAD.M')}: 1 error: no output written`,
    ],
  },
  {
    what: 'a runtime error under --run',
    args: ['--run', `--interpreter=${interpreter}`, at('RUN.M')],
    expected: [
      `${at('RUN.M')}|2|error|Division by zero (BASIC line 2)`,
      `${at('RUN.M')}|6|info|in expansion of macro 'divide'`,
    ],
  },
];

let passed = 0;
let failed = 0;
for (const { what, args, expected } of cases) {
  const run = spawnSync(mkbas, args, { cwd: scratch, encoding: 'utf8' });
  if (run.error) {
    console.error(`cannot run ${mkbas}: ${run.error.message}`);
    process.exit(2);
  }
  const found = problems(run.stderr);
  if (JSON.stringify(found) === JSON.stringify(expected)) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${what}\nexpected:\n${expected.join('\n')}\nfound:\n${found.join('\n')}`);
  }
}
fs.rmSync(scratch, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
