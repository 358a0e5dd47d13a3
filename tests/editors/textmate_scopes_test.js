'use strict';
// The extension's TextMate grammars, run by the tokenizer VS Code uses,
// give each piece of the structured and the macro sample its scope, the
// same places as the Vim syntax test checks.
//
// usage: NODE_PATH=TOOLS/node_modules node textmate_scopes_test.js GRAMMARS SAMPLES

const fs = require('fs');
const path = require('path');
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const [grammars, samples] = process.argv.slice(2);
if (!grammars || !samples) {
  console.error('usage: textmate_scopes_test.js GRAMMARS SAMPLES');
  process.exit(2);
}

// FILE LINE COLUMN SCOPE: the innermost scope of the character there;
// "-" for none but the grammar's own.
const expected = `
SAMPLE.P  1  1 comment.line.kirn
SAMPLE.P  2  1 comment.line.kirn
SAMPLE.P  3  1 keyword.control.structure.kirn
SAMPLE.P  4  1 entity.name.label.kirn
SAMPLE.P  5  1 keyword.control.jump.kirn
SAMPLE.P  5  7 entity.name.label.reference.kirn
SAMPLE.P  6  1 keyword.other.kirn
SAMPLE.P  6 12 entity.name.label.reference.kirn
SAMPLE.P  6 16 entity.name.label.reference.kirn
SAMPLE.P  7 15 entity.name.label.reference.kirn
SAMPLE.P  8 15 keyword.other.kirn
SAMPLE.P  8 21 string.quoted.double.kirn
SAMPLE.P  8 37 entity.name.label.reference.kirn
SAMPLE.P  9 12 punctuation.separator.continuation.kirn
SAMPLE.P 10 11 comment.line.kirn
SAMPLE.P 11  1 keyword.control.structure.kirn
SAMPLE.P 11  6 keyword.control.structure.kirn
SAMPLE.P 12  6 keyword.control.structure.kirn
SAMPLE.P 13  1 keyword.control.structure.kirn
SAMPLE.P 14  1 keyword.control.structure.kirn
SAMPLE.P 15  8 keyword.other.kirn
SAMPLE.P 16  1 keyword.control.import.kirn
SAMPLE.P 16  2 string.unquoted.filename.kirn
SAMPLE.P 17  1 keyword.control.import.kirn
SAMPLE.P 18  7 string.quoted.double.kirn
SAMPLE.P 18 13 punctuation.separator.continuation.kirn
SAMPLE.P 19  7 support.function.kirn
SAMPLE.P 19 16 comment.line.kirn
SAMPLE.P 19 25 invalid.illegal.comment-join.kirn
SAMPLE.P 20  6 entity.name.function.kirn
SAMPLE.P 21  5 constant.numeric.kirn
SAMPLE.P 23  1 -
SAMPLE.P 24 15 constant.numeric.kirn
SAMPLE.P 25  6 constant.numeric.kirn
SAMPLE.P 26 11 entity.name.label.reference.kirn
SAMPLE.P 27 14 keyword.other.kirn
SAMPLE.M  1  1 comment.line.wode
SAMPLE.M  1 18 comment.line.wode
SAMPLE.M  2  1 comment.line.wode
SAMPLE.M  3  1 keyword.control.import.wode
SAMPLE.M  3  9 string.unquoted.filename.wode
SAMPLE.M  4  1 keyword.control.macro.wode
SAMPLE.M  4  7 entity.name.function.macro.wode
SAMPLE.M  5  1 keyword.other.kirn
SAMPLE.M  5  8 string.quoted.double.kirn
SAMPLE.M  5 15 variable.parameter.argument.wode
SAMPLE.M  6  7 variable.parameter.argument.wode
SAMPLE.M  7  1 keyword.control.conditional.wode
SAMPLE.M  7  5 variable.parameter.argument.wode
SAMPLE.M  7  9 keyword.operator.comparison.wode
SAMPLE.M  8  1 keyword.control.conditional.wode
SAMPLE.M  9  1 keyword.control.conditional.wode
SAMPLE.M 10  1 keyword.control.macro.wode
SAMPLE.M 11  1 entity.name.function.call.wode
SAMPLE.M 11 15 punctuation.separator.continuation.wode
SAMPLE.M 13  1 entity.name.function.subroutine.wode
SAMPLE.M 14  1 keyword.control.structure.kirn
SAMPLE.M 15  1 entity.name.function.call.wode
`.trim().split('\n').map((row) => {
  const [file, line, column, scope] = row.trim().split(/\s+/);
  return { file, line: Number(line), column: Number(column), scope };
});

const grammarFiles = {
  'source.kirn': path.join(grammars, 'kirn.tmLanguage.json'),
  'source.wode': path.join(grammars, 'wode.tmLanguage.json'),
};
const rootScope = { 'SAMPLE.P': 'source.kirn', 'SAMPLE.M': 'source.wode' };

async function main() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) => {
      const file = grammarFiles[scopeName];
      return file ? vsctm.parseRawGrammar(fs.readFileSync(file, 'utf8'), file) : null;
    },
  });

  let passed = 0;
  let failed = 0;
  for (const file of Object.keys(rootScope)) {
    const grammar = await registry.loadGrammar(rootScope[file]);
    const lines = fs.readFileSync(path.join(samples, file), 'utf8').split(/\r?\n/);
    // The innermost scope of every character, line by line.
    const scopes = [];
    let state = vsctm.INITIAL;
    for (const text of lines) {
      const result = grammar.tokenizeLine(text, state);
      const perCharacter = [];
      for (const token of result.tokens) {
        for (let i = token.startIndex; i < token.endIndex; i++) {
          perCharacter[i] = token.scopes;
        }
      }
      scopes.push(perCharacter);
      state = result.ruleStack;
    }
    for (const place of expected.filter((row) => row.file === file)) {
      const here = (scopes[place.line - 1] || [])[place.column - 1] || [];
      const innermost = here.length > 1 ? here[here.length - 1] : '-';
      if (innermost === place.scope) {
        passed++;
      } else {
        failed++;
        console.log(`FAIL ${file}:${place.line}:${place.column} is ${place.scope} (found ${innermost}; all: ${here.join(' ')})`);
      }
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(2);
});
