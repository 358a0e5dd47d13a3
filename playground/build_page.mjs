// Writes the static playground page: the bundled scripts, Pyodide, pcbasic's
// Python files, the translators in WebAssembly, the examples and the
// licence notices, and last the service worker, which names them all.
//
// usage: node build_page.mjs --root REPO --modules NODE_MODULES --chain CHAIN_MJS
//                       --pcbasic PCBASIC_PACKAGE --out SITE
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

import { readExamples } from './examples.mjs';

const { values: args } = parseArgs({
  options: {
    root: { type: 'string' },
    modules: { type: 'string' },
    chain: { type: 'string' },
    pcbasic: { type: 'string' },
    out: { type: 'string' },
  },
});
for (const name of ['root', 'modules', 'chain', 'pcbasic', 'out']) {
  if (!args[name]) {
    console.error(`build_page.mjs: --${name} is missing`);
    process.exit(2);
  }
}
const source = path.join(args.root, 'playground', 'src');
const out = args.out;
const esbuild = (await import(path.join(args.modules, 'esbuild', 'lib', 'main.js'))).default;

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

function copy(from, to) {
  fs.mkdirSync(path.dirname(path.join(out, to)), { recursive: true });
  fs.copyFileSync(from, path.join(out, to));
}

async function bundle(entry, options = {}) {
  await esbuild.build({
    entryPoints: [path.join(source, entry)],
    outfile: path.join(out, entry),
    bundle: true,
    format: 'esm',
    minify: true,
    sourcemap: false,
    target: 'chrome120',
    nodePaths: [args.modules],
    logLevel: 'warning',
    ...options,
  });
}

// The page, its two workers and what they load.
await bundle('page.js');
await bundle('translate_worker.js');
await bundle('run_worker.js');
for (const file of ['index.html', 'page.css', 'LICENSES.md']) {
  copy(path.join(source, file), file);
}
copy(path.join(source, 'run', 'runner.py'), 'run/runner.py');

const pyodide = path.join(args.modules, 'pyodide');
for (const file of [
  'pyodide.mjs',
  'pyodide.asm.mjs',
  'pyodide.asm.wasm',
  'python_stdlib.zip',
  'pyodide-lock.json',
]) {
  copy(path.join(pyodide, file), path.join('pyodide', file));
}

// pcbasic as Debian ships it, as a program of its own beside the page, with
// its copyright file.
execFileSync('python3', [
  '-c',
  'import os, sys, zipfile\n' +
    'with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:\n' +
    '    for folder, subfolders, files in os.walk(sys.argv[2]):\n' +
    '        subfolders[:] = sorted(s for s in subfolders if s != "__pycache__")\n' +
    '        for name in sorted(files):\n' +
    '            path = os.path.join(folder, name)\n' +
    '            z.write(path, os.path.relpath(path, os.path.dirname(sys.argv[2])))\n',
  path.join(out, 'run', 'pcbasic.zip'),
  args.pcbasic,
]);
copy('/usr/share/doc/python3-pcbasic/copyright', 'licences/pcbasic.txt');
copy(path.join(args.modules, '@codemirror', 'view', 'LICENSE'), 'licences/codemirror.txt');
copy(path.join(args.root, 'LICENSE'), 'licences/tool-chain.txt');

copy(args.chain, path.join('wasm', 'chain.mjs'));

// The examples' sources, for the menu, as the page's Unicode text: read
// from code page 437 by the translators themselves, which store the text
// back in it byte for byte.
const chain = await (await import(pathToFileURL(args.chain).href)).default();
const examples = readExamples(path.join(args.root, 'examples'), (bytes) => chain.fromCodePage437(bytes));
fs.writeFileSync(path.join(out, 'examples.json'), JSON.stringify(examples));

// The service worker keeps every file for offline use; its cache is named
// after their contents, so that a new build replaces the old one.
const assets = [];
const hash = createHash('sha256');
function walk(folder) {
  for (const entry of fs.readdirSync(path.join(out, folder), { withFileTypes: true })) {
    const name = path.posix.join(folder, entry.name);
    if (entry.isDirectory()) {
      walk(name);
    } else {
      assets.push(name);
      hash.update(name);
      hash.update(fs.readFileSync(path.join(out, name)));
    }
  }
}
walk('');
assets.sort();
await bundle('service_worker.js', {
  format: 'iife',
  define: {
    SITE_FILES: JSON.stringify(['./', ...assets]),
    SITE_VERSION: JSON.stringify(hash.digest('hex').slice(0, 16)),
  },
});
