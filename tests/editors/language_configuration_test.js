'use strict';
// The extension's regular expressions, compiled as VS Code compiles them
// (a string without flags, or a pattern with its flags): the folding
// markers open and close each block of both languages and nothing that
// only looks like a block keyword, and the first-line patterns know a
// source of ours from a Pascal one.
//
// usage: node language_configuration_test.js EXTENSION_FOLDER

const fs = require('fs');
const path = require('path');

const folder = process.argv[2];
const read = (name) => JSON.parse(fs.readFileSync(path.join(folder, name), 'utf8'));
const compile = (value) => (typeof value === 'string' ? new RegExp(value, '')
                                                       : new RegExp(value.pattern, value.flags));

const blocks = [
  ['when x > 0', 'endw'], ['unless x', 'endu'], ['proc show', 'endp'], ['prog', 'pend'],
  ['repeat', 'until i > 3'], ['loop when n > 0', 'endl'], ['LOOP', 'ENDL unless p < 100'],
  ['switch k', 'endc'], ['  When. x', '  Endw.'],
];
const macroBlocks = [['macro greet', 'endm'], ['$if [1] = ON', '$end'], ['$IF x', '$END']];
// Neither opens nor closes a fold.
const inside = ['else', 'else when n = 2', 'case 1', 'break', 'whenever = 1', 'PRINT "endw"',
                'endless = 1'];
const macroInside = ['$else', '$endx', '$iffy 1', 'macros = 1'];

let passed = 0;
let failed = 0;
function check(what, ok) {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${what}`);
  }
}

for (const [language, pairs, others] of [
  ['kirn', blocks, inside],
  ['wode', [...blocks, ...macroBlocks], [...inside, ...macroInside]],
]) {
  const markers = read(`language-configuration-${language}.json`).folding.markers;
  const start = compile(markers.start);
  const end = compile(markers.end);
  for (const [open, close] of pairs) {
    check(`${language}: '${open}' opens a fold`, start.test(open) && !end.test(open));
    check(`${language}: '${close}' closes it`, end.test(close) && !start.test(close));
  }
  for (const line of others) {
    check(`${language}: '${line}' neither opens nor closes`, !start.test(line) && !end.test(line));
  }
}

const languages = read('package.json').contributes.languages;
const firstLine = (id) => new RegExp(languages.find((l) => l.id === id).firstLine);
for (const [id, line, ours] of [
  ['kirn', 'prog', true], ['kirn', 'proc main', true], ['kirn', 'when x > 0', true],
  ['kirn', 'program hello;', false], ['kirn', 'repeat until done;', false],
  ['wode', 'macro greet', true], ['wode', 'library TOOLS', true], ['wode', '$greet WORLD', true],
  ['wode', 'function y = f(x)', false], ['wode', '#import <Foundation/Foundation.h>', false],
]) {
  check(`${id}: the first line '${line}' is ${ours ? '' : 'not '}ours`, firstLine(id).test(line) === ours);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
