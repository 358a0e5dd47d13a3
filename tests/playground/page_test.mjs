// The playground page in a real browser (Debian's Chromium, headless),
// against the native programs: every example translates to the BASIC that
// mkbas writes and prints its expected.txt; both languages are highlighted
// by the editor grammars; a mistake in an include shows at its line; the map
// links BASIC and source lines as mkbas --where does; a program reads INPUT,
// INKEY$ and a file on the drive, writes one, and its runtime error shows
// where mkbas --run shows it; Stop ends an endless loop, with the service
// worker and without; an imported program is what bas2p writes and runs as
// the original; a shared link reopens the same files; the downloads are
// the bytes the native tools read; the page comes back offline. It prints
// the page's figures at the end.
//
// usage: node page_test.mjs SITE EXAMPLES MKBAS BAS2P
//   with NODE_PATH naming the folder that holds puppeteer-core
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

const [site, examplesDir, mkbas, bas2p] = process.argv.slice(2).map((arg) => path.resolve(arg));
if (!bas2p) {
  console.error('usage: node page_test.mjs SITE EXAMPLES MKBAS BAS2P');
  process.exit(2);
}
const puppeteer = createRequire(import.meta.url)('puppeteer-core');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'playground-test-'));

// --- the page, served as a plain static server serves it ---------------------

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
};

function serve(folder, port) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

function chromium() {
  for (const candidate of ['/usr/bin/chromium', ...(process.env.PATH ?? '').split(':').map((d) => `${d}/chromium`)]) {
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not installed (Debian package chromium)');
}

let server;
let browser;
let pageUrl;
const figures = {};

async function startServing(port = 0) {
  server = await serve(path.resolve(site), port || server?.port || 0);
  server.port = server.address().port;
  pageUrl = `http://127.0.0.1:${server.port}/`;
}

function stopServing() {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

before(async () => {
  await startServing();
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: chromium(),
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(scratch, 'profile-')),
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

const translations = (page) => page.evaluate(() => Number(document.body.dataset.translations || 0));
const runs = (page) => page.evaluate(() => Number(document.body.dataset.runs || 0));

async function translatedAfter(page, count) {
  await page.waitForFunction((n) => Number(document.body.dataset.translations || 0) > n, { timeout: 20000 }, count);
  // Let a change typed in several keys settle on its last translation.
  let seen = await translations(page);
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, 150));
    const now = await translations(page);
    if (now === seen) return;
    seen = now;
  }
}

// A page with its first translation done and the interpreter loaded; in a
// context of its own (no stored files) when fresh.
async function openPage({ fresh = false, url = pageUrl, bypassServiceWorker = false } = {}) {
  const context = fresh ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.setBypassServiceWorker(bypassServiceWorker);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  // New files are named by page.nextFileName; "replace your files?" is
  // answered by page.replaceFiles (yes unless told).
  page.on('dialog', (dialog) => {
    page.dialogs = [...(page.dialogs ?? []), dialog.message()];
    if (dialog.type() === 'prompt') dialog.accept(page.nextFileName);
    else if (page.replaceFiles === false) dialog.dismiss();
    else dialog.accept();
  });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => Number(document.body.dataset.translations || 0) > 0, { timeout: 30000 });
  page.translatedIn = Date.now() - started;
  await page.waitForFunction(() => document.body.dataset.runnerReady === 'true', { timeout: 60000 });
  page.readyIn = Date.now() - started;
  return page;
}

async function chooseExample(page, name) {
  const count = await translations(page);
  await page.select('#examples', name);
  await translatedAfter(page, count);
}

async function run(page) {
  const count = await runs(page);
  await page.click('#run');
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, { timeout: 60000 }, count);
  return (await page.evaluate(() => window.playground.printed())).replace(/\r\n/g, '\n');
}

// Replaces the open file's text by typing it, as a user does.
async function typeSource(page, text) {
  const count = await translations(page);
  await page.click('#source-editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await translatedAfter(page, count);
}

// The files in a scratch folder, and what native mkbas makes of them.
function nativeFolder(files) {
  const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), text, 'latin1');
  return folder;
}

function mainOf(folder) {
  return fs.existsSync(path.join(folder, 'MAIN.M')) ? 'MAIN.M' : 'MAIN.P';
}

function exampleFiles(name) {
  const folder = path.join(examplesDir, name);
  const files = {};
  for (const file of fs.readdirSync(folder)) {
    if (file !== 'expected.txt') files[file] = fs.readFileSync(path.join(folder, file), 'latin1');
  }
  return files;
}

const dosLines = (text) => text.replace(/\r?\n/g, '\r\n');
const examples = fs
  .readdirSync(examplesDir)
  .filter((name) => fs.existsSync(path.join(examplesDir, name, 'expected.txt')))
  .sort();

// --- the tests ---------------------------------------------------------------

test('every example: the BASIC that mkbas writes, and the output it expects', async () => {
  assert.ok(examples.length > 0, 'no example found');
  const started = Date.now();
  const page = await openPage();
  // The first visit loads the page twice: once to start the service worker,
  // once through it.
  figures['first visit, to the first translation (ms)'] = page.translatedIn;
  figures['first visit, to the interpreter ready (ms)'] = page.readyIn;
  figures['after the reload, to the first translation (ms)'] = Math.round(
    (await page.evaluate(() => window.playground.times())).firstTranslation,
  );
  for (const name of examples) {
    await chooseExample(page, name);
    const folder = nativeFolder(exampleFiles(name));
    execFileSync(mkbas, [mainOf(folder)], { cwd: folder });
    const native = fs.readFileSync(path.join(folder, 'MAIN.BAS'), 'latin1');
    assert.equal(await page.evaluate(() => window.playground.basicText()), native.replace(/\r\n/g, '\n'), name);
    const expected = fs.readFileSync(path.join(examplesDir, name, 'expected.txt'), 'latin1');
    assert.equal(await run(page), expected, `${name} printed`);
  }
  const times = await page.evaluate(() => window.playground.times());
  figures['after the reload, to the end of the first Run (ms)'] = Math.round(times.firstRun);
  figures['every example translated and run (s)'] = ((Date.now() - started) / 1000).toFixed(1);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('both languages highlighted by the editor grammars: macro words, arguments, BASIC words, comments', async () => {
  const page = await openPage();
  await chooseExample(page, 'loop_macros');
  await page.click('#tabs button[data-file="LOOPS.ML"]');
  const colours = await page.evaluate(() => {
    const plain = getComputedStyle(document.querySelector('#source-editor .cm-content')).color;
    const colourOf = (text) => {
      const span = [...document.querySelectorAll('#source-editor .cm-line span')].find((s) => s.textContent.trim() === text);
      return span ? getComputedStyle(span).color : plain;
    };
    return { plain, words: Object.fromEntries(['macro', '[1]', 'repeat', 'PRINT', 'endm'].map((w) => [w, colourOf(w)])) };
  });
  for (const [word, colour] of Object.entries(colours.words)) assert.notEqual(colour, colours.plain, word);
  assert.notEqual(colours.words['[1]'], colours.words.macro);
  const comment = await page.$eval('#source-editor .cm-line span', (span) => [span.textContent, getComputedStyle(span).color]);
  assert.match(comment[0], /^' Loop macros/);
  assert.notEqual(comment[1], colours.words.macro);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a mistake typed into an include shows at its line, inline and in the list', async () => {
  const page = await openPage();
  await chooseExample(page, 'grade_classifier');
  await page.click('#tabs button[data-file="SCORES.INC"]');
  const files = exampleFiles('grade_classifier');
  const mistaken = `${files['SCORES.INC'].replace(/\r\n/g, '\n').trimEnd()}\nendw\n`;
  await typeSource(page, mistaken);

  const folder = nativeFolder({ ...files, 'SCORES.INC': dosLines(mistaken) });
  const native = spawnSync(mkbas, ['MAIN.P'], { cwd: folder, encoding: 'latin1' });
  assert.notEqual(native.status, 0);
  const [first, file, line] = /^([^:\n]+):(\d+): error: .*$/m.exec(native.stderr);
  assert.equal(file, 'SCORES.INC');
  const listed = await page.$$eval('#diagnostics li', (items) => items.map((item) => item.firstChild.textContent));
  assert.ok(listed.includes(first), `${JSON.stringify(listed)} lacks ${first}`);
  assert.ok((await page.evaluate(() => window.playground.inlineDiagnostics())).includes(Number(line)));
  await page.close();
});

test('clicking a BASIC line marks its source line, as mkbas --where names it, and back', async () => {
  const page = await openPage();
  await chooseExample(page, 'grade_classifier');
  const folder = nativeFolder(exampleFiles('grade_classifier'));
  execFileSync(mkbas, ['MAIN.P'], { cwd: folder });
  const lines = (await page.evaluate(() => window.playground.basicText())).split('\n');
  // One line from the include and one from the main file.
  for (const text of [lines.find((l) => /^\d+ DATA/.test(l)), lines.find((l) => /^\d+ FOR/.test(l))]) {
    const number = Number(/^\d+/.exec(text)[0]);
    const where = execFileSync(mkbas, ['--where', String(number), 'MAIN.P'], { cwd: folder, encoding: 'latin1' });
    const [, file, line] = /^(.+):(\d+)/.exec(where.trim());
    const row = await page.evaluateHandle(
      (n) => [...document.querySelectorAll('#basic-editor .cm-line')].find((l) => l.textContent.startsWith(`${n} `)),
      number,
    );
    await row.click();
    assert.equal(await page.evaluate(() => window.playground.activeFile()), file);
    assert.deepEqual(await page.evaluate(() => window.playground.markedSourceLines()), [Number(line)]);
    assert.match(await page.$eval('#origin', (o) => o.textContent), new RegExp(`^BASIC line ${number}: ${file}:${line}`));
  }
  // Back: a click on a source line marks the BASIC lines it made.
  const sourceRow = await page.evaluateHandle(() => document.querySelectorAll('#source-editor .cm-line')[4]);
  await sourceRow.click();
  const marked = await page.evaluate(() => window.playground.markedBasicLines());
  assert.equal(marked.length, 1);
  const where = execFileSync(mkbas, ['--where', String(marked[0]), 'MAIN.P'], { cwd: folder, encoding: 'latin1' });
  assert.equal(where.trim(), 'MAIN.P:5');
  await page.close();
});

// A program that reads a file put on the drive, a line, then a key, writes
// a file, draws on the screen, and fails on its last statement.
const talker = [
  'prog',
  'OPEN "I", 2, "GIVEN.TXT"',
  'INPUT #2, d',
  'CLOSE 2',
  'PRINT "GIVEN"; d',
  'INPUT "NAME"; n$',
  'PRINT "HI "; n$',
  'repeat',
  'k$ = INKEY$',
  'until k$ <> ""',
  'PRINT "KEY "; k$',
  'OPEN "O", 1, "NOTE.TXT"',
  'PRINT #1, "FOR "; n$',
  'CLOSE 1',
  'LOCATE 10, 30',
  'COLOR 14, 1',
  'PRINT "HERE"',
  'COLOR 7, 0',
  'PRINT LOG(-1)',
  'pend',
  '',
].join('\n');

// The talker typed in, its file put on the drive; what native mkbas --run
// makes of it with the same input and file.
async function typeTalker(page) {
  await typeSource(page, talker);
  const given = path.join(scratch, 'GIVEN.TXT');
  fs.writeFileSync(given, '42\r\n');
  await (await page.$('#drive-put')).uploadFile(given);
  await page.waitForFunction(() => document.querySelectorAll('#drive li').length === 1);
  const folder = nativeFolder({ 'MAIN.P': dosLines(talker), 'IN.TXT': 'BOB\rx', 'GIVEN.TXT': '42\r\n' });
  const native = spawnSync(mkbas, ['--run', '--input', 'IN.TXT', 'MAIN.P'], { cwd: folder, encoding: 'utf8' });
  return { ...native, printed: native.stdout.replace(/\r\n/g, '\n'), folder };
}

test('INPUT from the console line, INKEY$ from the screen, a file on the drive, the error at its source line', async () => {
  const page = await openPage();
  await chooseExample(page, 'number_loops');
  const native = await typeTalker(page);
  const count = await runs(page);
  await page.click('#run');
  await page.waitForFunction(() => /NAME\?/.test(window.playground.screenText()), { timeout: 20000 });
  await page.type('#console', 'BOB');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /HI BOB/.test(window.playground.screenText()), { timeout: 20000 });
  await page.focus('#screen');
  await page.keyboard.type('x');
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, { timeout: 20000 }, count);

  assert.equal((await page.evaluate(() => window.playground.printed())).replace(/\r\n/g, '\n'), native.printed);
  const screen = (await page.evaluate(() => window.playground.screenText())).split('\n');
  assert.equal(screen[9].indexOf('HERE'), 29, 'LOCATE 10, 30');
  const here = await page.$$eval('#screen .screen-row:nth-child(10) span', (spans) =>
    spans.filter((s) => s.textContent.includes('HERE')).map((s) => [s.style.color, s.style.backgroundColor]),
  );
  assert.deepEqual(here, [['rgb(255, 255, 85)', 'rgb(0, 0, 170)']], 'COLOR 14, 1');
  const listed = await page.$$eval('#diagnostics li', (items) => items.map((item) => item.firstChild.textContent));
  assert.deepEqual(listed, [native.stderr.trim()]);
  assert.deepEqual(await page.evaluate(() => window.playground.markedSourceLines()), [Number(/:(\d+):/.exec(native.stderr)[1])]);
  const note = fs.statSync(path.join(native.folder, 'NOTE.TXT')).size;
  assert.deepEqual(await page.$$eval('#drive li', (items) => items.map((item) => item.textContent)), [
    'GIVEN.TXT (4 bytes)',
    `NOTE.TXT (${note} bytes)`,
  ]);
  await page.close();
});

test('Stop ends a program that runs for ever', async () => {
  const page = await openPage();
  await chooseExample(page, 'number_loops');
  await typeSource(page, 'prog\nrepeat\nPRINT "AGAIN";\nuntil 0\npend\n');
  const count = await runs(page);
  await page.click('#run');
  await page.waitForFunction(() => /AGAIN/.test(window.playground.screenText()), { timeout: 20000 });
  await page.click('#stop');
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, { timeout: 10000 }, count);
  assert.equal(await page.$eval('#status', (s) => s.textContent), 'stopped');
  assert.deepEqual(await page.$$eval('#diagnostics li', (items) => items.length), 0);
  // The interpreter takes the next run.
  await chooseExample(page, 'number_loops');
  assert.equal(await run(page), fs.readFileSync(path.join(examplesDir, 'number_loops', 'expected.txt'), 'latin1'));
  await page.close();
});

test('without the service worker: input typed ahead, and Stop ends the worker', async () => {
  const page = await openPage({ fresh: true, bypassServiceWorker: true });
  assert.equal(await page.evaluate(() => crossOriginIsolated), false);
  assert.match(await page.$eval('#message', (m) => m.textContent), /not cross-origin isolated/);
  await chooseExample(page, 'number_loops');
  const native = await typeTalker(page);
  await page.type('#console', 'BOB');
  await page.keyboard.press('Enter');
  await page.focus('#screen');
  await page.keyboard.type('x');
  assert.equal(await run(page), native.printed);

  await typeSource(page, 'prog\nrepeat\nPRINT "AGAIN";\nuntil 0\npend\n');
  const count = await runs(page);
  await page.click('#run');
  await page.waitForFunction(() => /AGAIN/.test(window.playground.screenText()), { timeout: 20000 });
  await page.click('#stop');
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, { timeout: 10000 }, count);
  assert.equal(await page.$eval('#status', (s) => s.textContent), 'stopped');
  await page.waitForFunction(() => document.body.dataset.runnerReady === 'true', { timeout: 60000 });
  await chooseExample(page, 'number_loops');
  assert.equal(await run(page), fs.readFileSync(path.join(examplesDir, 'number_loops', 'expected.txt'), 'latin1'));
  await page.close();
});

test('an imported listing and tokenized file become the sources bas2p writes, and run alike', async () => {
  const page = await openPage();
  // A listing pasted, its structure recovered.
  const example = nativeFolder(exampleFiles('times_table'));
  execFileSync(mkbas, ['MAIN.P'], { cwd: example });
  const listing = fs.readFileSync(path.join(example, 'MAIN.BAS'), 'latin1');
  // Pasted text is named PROGRAM.BAS.
  fs.renameSync(path.join(example, 'MAIN.BAS'), path.join(example, 'PROGRAM.BAS'));
  execFileSync(bas2p, ['--structure', 'PROGRAM.BAS'], { cwd: example });
  await page.click('#import-open');
  await page.$eval('#import-text', (area, text) => {
    area.value = text;
    area.dispatchEvent(new Event('input'));
  }, listing.replace(/\r\n/g, '\n').replace(/\x1a$/, ''));
  await page.click('#import-structure');
  let count = await translations(page);
  await page.click('#import-go');
  await translatedAfter(page, count);
  const project = await page.evaluate(() => window.playground.project());
  const name = Object.keys(project.files)[0];
  assert.equal(dosLines(project.files[name]), fs.readFileSync(path.join(example, name), 'latin1'));
  assert.equal(await run(page), fs.readFileSync(path.join(examplesDir, 'times_table', 'expected.txt'), 'latin1'));

  // A tokenized file chosen, taken as it is.
  const tokenized = nativeFolder(exampleFiles('month_calendar'));
  execFileSync(mkbas, ['--tokenize', '-o', 'CAL.BAS', 'MAIN.P'], { cwd: tokenized });
  execFileSync(bas2p, ['CAL.BAS'], { cwd: tokenized });
  await page.click('#import-open');
  await (await page.$('#import-file')).uploadFile(path.join(tokenized, 'CAL.BAS'));
  await page.waitForFunction(() => document.getElementById('import-text').placeholder.startsWith('CAL.BAS'));
  await page.click('#import-structure'); // off again
  count = await translations(page);
  await page.click('#import-go');
  await translatedAfter(page, count);
  const imported = await page.evaluate(() => window.playground.project());
  assert.deepEqual(Object.keys(imported.files), ['CAL.P']);
  assert.equal(dosLines(imported.files['CAL.P']), fs.readFileSync(path.join(tokenized, 'CAL.P'), 'latin1'));
  assert.equal(await run(page), fs.readFileSync(path.join(examplesDir, 'month_calendar', 'expected.txt'), 'latin1'));
  await page.close();
});

test('a shared link reopens the same files; a program too large for one is told so', async () => {
  const page = await openPage();
  await chooseExample(page, 'loop_macros');
  await page.click('#tabs button[data-file="LOOPS.ML"]');
  await page.click('#source-editor .cm-content');
  await page.keyboard.press('End');
  await page.keyboard.type("' shared");
  await page.click('#share');
  await page.waitForFunction(() => location.hash.startsWith('#program='));
  const link = await page.evaluate(() => location.href);
  const project = await page.evaluate(() => window.playground.project());
  assert.match(project.files['LOOPS.ML'], /' shared/);
  // Changed files are not replaced by an example unless the user agrees.
  page.replaceFiles = false;
  page.dialogs = [];
  await page.select('#examples', 'number_loops');
  assert.deepEqual(page.dialogs, ['Replace your files? They are not kept anywhere else.']);
  assert.deepEqual(await page.evaluate(() => window.playground.project()), project);

  const other = await openPage({ fresh: true, url: link });
  assert.deepEqual(await other.evaluate(() => window.playground.project()), project);
  assert.equal(await other.evaluate(() => window.playground.basicText()), await page.evaluate(() => window.playground.basicText()));
  // A change made after the link opened survives a reload.
  await other.click('#tabs button[data-file="MAIN.M"]');
  await other.click('#source-editor .cm-content');
  await other.keyboard.type("' changed\n");
  await other.waitForFunction(() => !location.hash);
  await Promise.all([other.waitForNavigation(), other.evaluate(() => location.reload())]);
  await other.waitForFunction(() => Number(document.body.dataset.translations || 0) > 0, { timeout: 30000 });
  assert.match((await other.evaluate(() => window.playground.project())).files['MAIN.M'], /' changed/);
  await other.close();

  const cut = await openPage({ fresh: true, url: link.slice(0, -40) });
  assert.match(await cut.$eval('#message', (m) => m.textContent), /cannot be read/);
  await cut.close();

  // Text that compresses poorly makes a link too long.
  let seed = 1;
  const letter = () => String.fromCharCode(65 + ((seed = (seed * 48271) % 2147483647) % 26));
  const noise = Array.from({ length: 300 }, () => `PRINT "${Array.from({ length: 60 }, letter).join('')}"`).join('\n');
  await page.evaluate((text) => window.playground.setSource(text), noise);
  await page.click('#share');
  await page.waitForFunction(() => !document.getElementById('message').hidden);
  assert.match(await page.$eval('#message', (m) => m.textContent), /too large for a link/);
  await page.close();
});

// Downloads land in a folder of their own, one folder a download.
async function downloaded(page, label) {
  const folder = fs.mkdtempSync(path.join(scratch, 'download-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  // The list fills when the menu opens.
  const button = await page.waitForFunction(
    (text) => [...document.querySelectorAll('#download-list button')].find((b) => b.textContent === text),
    {},
    label,
  );
  await button.click();
  for (let tries = 0; tries < 100; tries++) {
    const files = fs.readdirSync(folder).filter((name) => !name.endsWith('.crdownload'));
    if (files.length) return fs.readFileSync(path.join(folder, files[0]));
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`nothing downloaded for ${label}`);
}

// The text as code page 437 holds it, for the two characters outside ASCII
// typed below, in a string of one character a byte as nativeFolder writes it.
const inCodePage437 = (text) => text.replace(/[é╔]/g, (c) => String.fromCharCode({ é: 0x82, '╔': 0xc9 }[c]));

test('sources and the BASIC download as the native tools read them; the files stay for the next visit, offline', async () => {
  const page = await openPage();
  await chooseExample(page, 'routine_library');
  await page.click('#source-editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  const count = await translations(page);
  await page.keyboard.type("' kept é╔\n");
  await translatedAfter(page, count);
  const project = await page.evaluate(() => window.playground.project());
  assert.match(project.files['MAIN.M'], /' kept é╔\n/);

  const folder = nativeFolder(
    Object.fromEntries(Object.entries(project.files).map(([n, t]) => [n, inCodePage437(dosLines(t))])),
  );
  execFileSync(mkbas, ['MAIN.M'], { cwd: folder });
  execFileSync(mkbas, ['--tokenize', '-o', 'TOKENS.BAS', 'MAIN.M'], { cwd: folder });
  await page.click('#downloads summary');
  assert.deepEqual(await downloaded(page, 'MAIN.BAS (text)'), fs.readFileSync(path.join(folder, 'MAIN.BAS')));
  assert.deepEqual(await downloaded(page, 'MAIN.BAS (tokenized)'), fs.readFileSync(path.join(folder, 'TOKENS.BAS')));
  assert.deepEqual((await downloaded(page, 'TOOLS.ML')).toString('latin1'), dosLines(project.files['TOOLS.ML']));
  assert.deepEqual(await downloaded(page, 'MAIN.M'), fs.readFileSync(path.join(folder, 'MAIN.M')));

  // A reload past the service worker comes back through it, isolated.
  await page.reload();
  await page.waitForFunction(() => crossOriginIsolated && document.body.dataset.runnerReady === 'true', { timeout: 60000 });
  // With the server gone, the page comes back from the service worker's
  // cache, with the files as they were.
  await stopServing();
  try {
    await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload())]);
    await page.waitForFunction(() => Number(document.body.dataset.translations || 0) > 0, { timeout: 30000 });
    await page.waitForFunction(() => document.body.dataset.runnerReady === 'true', { timeout: 60000 });
    assert.deepEqual(await page.evaluate(() => window.playground.project()), project);
    assert.equal(await run(page), fs.readFileSync(path.join(examplesDir, 'routine_library', 'expected.txt'), 'latin1'));
  } finally {
    await startServing();
  }
  await page.close();
});

test('a source with a character code page 437 lacks is not downloaded, and the page says why', async () => {
  const page = await openPage();
  await chooseExample(page, 'number_loops');
  await typeSource(page, 'PRINT "€"\n');
  await page.click('#downloads summary');
  const button = await page.waitForFunction(() =>
    [...document.querySelectorAll('#download-list button')].find((b) => b.textContent === 'MAIN.P'),
  );
  await button.click();
  await page.waitForFunction(() => !document.getElementById('message').hidden);
  assert.match(await page.$eval('#message', (m) => m.textContent), /^MAIN\.P .*code page 437/);
  await page.close();
});

test('the figures: page weight, first translation and Run, translation per change of 1,000 lines', async () => {
  let weight = 0;
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const file = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(file);
      else weight += fs.statSync(file).size;
    }
  };
  walk(site);
  figures['page weight (MB)'] = (weight / 1e6).toFixed(1);

  const generated = fs.mkdtempSync(path.join(scratch, 'generated-'));
  const generator = path.join(examplesDir, '..', 'bench', 'generate.py');
  execFileSync('python3', [generator, 'kirn', generated, '--lines', '1000', '--labels', '100', '--stem', 'MAIN']);
  const files = {};
  for (const file of fs.readdirSync(generated)) files[file] = fs.readFileSync(path.join(generated, file), 'latin1');
  const page = await openPage();
  // The generated files as new files of a project, the program typed in last.
  await chooseExample(page, 'number_loops');
  for (const [name, content] of Object.entries(files)) {
    if (name === 'MAIN.P') continue;
    page.nextFileName = name;
    await page.click('#new-file');
    await page.waitForFunction((n) => window.playground.activeFile() === n, {}, name);
    await page.evaluate((t) => window.playground.setSource(t), content.replace(/\r\n/g, '\n'));
  }
  await page.click('#tabs button[data-file="MAIN.P"]');
  let count = await translations(page);
  await page.evaluate((t) => window.playground.setSource(t), files['MAIN.P'].replace(/\r\n/g, '\n'));
  await translatedAfter(page, count);
  assert.equal(await page.evaluate(() => window.playground.answer().status), 0);
  await page.click('#source-editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  const times = [];
  for (let change = 0; change < 10; change++) {
    count = await translations(page);
    await page.keyboard.type(' ');
    await translatedAfter(page, count);
    times.push(await page.evaluate(() => window.playground.times().translation));
  }
  times.sort((a, b) => a - b);
  figures['translation per change, 1,000-line program, median (ms)'] = times[5].toFixed(1);
  figures['BASIC lines of it'] = (await page.evaluate(() => window.playground.basicText())).split('\n').length - 1;
  await page.close();
  console.log('# figures');
  for (const [name, value] of Object.entries(figures)) console.log(`#   ${name}: ${value}`);
});
