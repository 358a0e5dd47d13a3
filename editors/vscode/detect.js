'use strict';
// Which of our languages a file is written in, if any. VS Code matches file
// extensions without regard to case, so .P claims Pascal's .p, .M
// Objective-C's and MATLAB's .m, .ML OCaml's .ml, .INC the .inc of PHP and
// assembler. Names in capitals, as the BASIC machines write them, are ours;
// the others are ours only by content no neighbour language writes.

const byName = { P: 'kirn', M: 'wode', ML: 'wode' };

// First words that no neighbour language puts first on a line: Pascal and
// MATLAB have repeat, until, case and switch, assembler loop and endp.
const structureLine = /^\s*(?:prog|pend|when|unless|endw|endu|endl|endc)\.{0,2}(?:\s|$)/i;
// +FILE or -FILE alone on a line.
const includeLine = /^\s*[+-][A-Za-z0-9_]+(?:\.\w+)?\s*$/;
const procLine = /^\s*proc\s+\S/i;
// BASIC statements in capitals, as these programs write them.
const basicLine = /^\s*(?:PRINT|GOSUB|GOTO|INPUT|CLS|LOCATE|DATA|DIM|RESTORE)\b/;
// Directives of the macro source: definitions, libraries, calls.
const macroLine = /^\s*(?:(?:macro|library)\s+[^\s,]+\s*$|endm\s*$|\$\$?[A-Za-z_][^\s,]*(?:[\s,]|$))/i;

// Lines looked at for the content.
const linesRead = 200;

function extensionOf(fileName) {
  const match = /\.([^./\\]+)$/.exec(fileName);
  return match ? match[1] : '';
}

// 'kirn', 'wode', or undefined for a file of another language.
function ownLanguage(fileName, text) {
  const extension = extensionOf(fileName);
  if (byName[extension]) {
    return byName[extension];
  }
  const lower = extension.toLowerCase();
  if (!['p', 'm', 'ml', 'inc'].includes(lower)) {
    return undefined;
  }
  const lines = text.split('\n', linesRead).map((line) => line.replace(/\r$/, ''));
  const holds = (pattern) => lines.some((line) => pattern.test(line));
  if (lower === 'ml') {
    return holds(macroLine) ? 'wode' : undefined;
  }
  const structured = holds(structureLine) || holds(includeLine);
  if (lower === 'm') {
    return structured || holds(macroLine) ? 'wode' : undefined;
  }
  // .p and .inc: a procedure or DOS line ends make BASIC statements count.
  const dosLineEnds = /\r\n/.test(text) && !/(^|[^\r])\n/.test(text);
  const basic = holds(basicLine) && (dosLineEnds || holds(procLine));
  return structured || basic ? 'kirn' : undefined;
}

// The languages that other extensions give these extensions, in the order
// they are handed a file that is not ours.
const neighbours = {
  p: ['pascal', 'objectpascal'],
  m: ['matlab', 'octave', 'objective-c'],
  ml: ['ocaml'],
  inc: ['php', 'pascal', 'asm', 'nasm'],
};

function neighbourLanguage(fileName, registered) {
  const candidates = neighbours[extensionOf(fileName).toLowerCase()] || [];
  return candidates.find((id) => registered.includes(id)) || 'plaintext';
}

module.exports = { ownLanguage, neighbourLanguage };
