// The examples of a folder, for the page's menu: {example: {file: text}},
// each file's bytes read as text by decode (expected.txt is the tests' own).
import fs from 'node:fs';
import path from 'node:path';

export function readExamples(folder, decode) {
  const examples = {};
  for (const name of fs.readdirSync(folder).sort()) {
    const example = path.join(folder, name);
    if (!fs.statSync(example).isDirectory()) continue;
    examples[name] = {};
    for (const file of fs.readdirSync(example).sort()) {
      if (file !== 'expected.txt') examples[name][file] = decode(fs.readFileSync(path.join(example, file)));
    }
  }
  return examples;
}
