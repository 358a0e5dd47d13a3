'use strict';
// The extension gives the files of the table in detect/ the language the
// Vim test expects of them: kirn and wode by name in capitals or by
// content, and no language of ours for the files of other languages.
//
// usage: node detect_test.js DETECT_JS TABLE_FOLDER

const fs = require('fs');
const path = require('path');

const [detect, folder] = process.argv.slice(2);
const { ownLanguage } = require(path.resolve(detect));

let passed = 0;
let failed = 0;
for (const row of fs.readFileSync(path.join(folder, 'expected.txt'), 'utf8').split('\n')) {
  if (row.trim() === '' || row.startsWith('#')) continue;
  const [file, language] = row.trim().split(/\s+/);
  const found = ownLanguage(file, fs.readFileSync(path.join(folder, file), 'latin1')) || 'other';
  if (found === language) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${file} is ${language} (found ${found})`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed || !passed ? 1 : 0);
