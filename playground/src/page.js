// The playground page: sources in tabs, the numbered BASIC beside them,
// translated on every change; problems inline and in a list; the program
// run on pcbasic on a text screen.
import { defaultKeymap, history as undoHistory, historyKeymap } from '@codemirror/commands';
import { syntaxHighlighting, defaultHighlightStyle } from '@codemirror/language';
import { lintGutter, setDiagnostics } from '@codemirror/lint';
import { EditorState } from '@codemirror/state';
import { EditorView, keymap, lineNumbers, highlightActiveLine, highlightSpecialChars } from '@codemirror/view';

import kirnGrammar from '../../editors/vscode/syntaxes/kirn.tmLanguage.json';
import wodeGrammar from '../../editors/vscode/syntaxes/wode.tmLanguage.json';
import { setUpImportDialog } from './import_dialog.js';
import { startServiceWorker } from './isolation.js';
import { linkedLines, markLines, markedLines } from './linked_lines.js';
import { inlineProblems, problemItems } from './problems.js';
import { ProgramRunner } from './program_runner.js';
import { Project, diskText, languageOf } from './project.js';
import { linkFor, projectInFragment } from './share_link.js';
import { TextScreen, keysOf } from './text_screen.js';
import { textmateLanguages } from './textmate_mode.js';
import { Translator } from './translator.js';

const $ = (id) => document.getElementById(id);
const languages = textmateLanguages({ 'source.kirn': kirnGrammar, 'source.wode': wodeGrammar });

// --- state ------------------------------------------------------------------

let examples = {}; // the examples' files, by example
const state = {
  project: null,
  active: null,
  editors: new Map(), // file name -> EditorState
  answer: null, // the latest translation
  runtimeError: null,
  printed: '',
  running: false,
  translations: 0,
  times: { translation: null, firstTranslation: null, firstRun: null, pyodide: null },
};

function showMessage(text) {
  $('message').hidden = !text;
  $('message').textContent = text || '';
}

function setStatus(text) {
  $('status').textContent = text;
}

// --- editors ----------------------------------------------------------------

function commonExtensions() {
  return [
    lineNumbers(),
    highlightSpecialChars(),
    syntaxHighlighting(defaultHighlightStyle),
    linkedLines,
    EditorState.lineSeparator.of('\n'),
  ];
}

const sourceView = new EditorView({ parent: $('source-editor') });
const basicView = new EditorView({
  parent: $('basic-editor'),
  state: basicState(''),
});

function basicState(text) {
  return EditorState.create({
    doc: text,
    extensions: [commonExtensions(), EditorState.readOnly.of(true), languages['source.kirn']],
  });
}

function sourceState(name, text) {
  const language = languages[languageOf(name)];
  return EditorState.create({
    doc: text,
    extensions: [
      commonExtensions(),
      undoHistory(),
      highlightActiveLine(),
      lintGutter(),
      keymap.of([...defaultKeymap, ...historyKeymap]),
      language ? [language] : [],
      EditorView.updateListener.of((update) => {
        if (update.docChanged) changed(name, update.state);
      }),
    ],
  });
}

// Text as the editors hold it: line ends as LF.
function editorText(text) {
  return text.replace(/\r\n?/g, '\n');
}

function changed(name, editorState) {
  state.editors.set(name, editorState);
  state.project.files[name] = editorState.doc.toString();
  state.project.save();
  // A shared link names the files as they were: a reload after a change
  // must bring back the change (from local storage), not the link's files.
  if (location.hash) history.replaceState(null, '', location.pathname + location.search);
  translate();
}

function openFile(name) {
  if (state.active && state.editors.has(state.active)) state.editors.set(state.active, sourceView.state);
  state.active = name;
  if (!state.editors.has(name)) state.editors.set(name, sourceState(name, state.project.files[name]));
  sourceView.setState(state.editors.get(name));
  showDiagnostics();
  drawTabs();
}

function drawTabs() {
  const tabs = state.project.names().map((name) => {
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.role = 'tab';
    tab.textContent = name;
    tab.dataset.file = name;
    tab.setAttribute('aria-selected', String(name === state.active));
    tab.onclick = () => openFile(name);
    return tab;
  });
  $('tabs').replaceChildren(...tabs);
  const choices = state.project.names().map((name) => new Option(name, name, false, name === state.project.main));
  $('main-file').replaceChildren(...choices);
}

// Whether the files are one of the examples, untouched: nothing is lost
// when others replace them.
function isAnExample(project) {
  const same = (files) =>
    Object.keys(files).length === project.names().length &&
    Object.entries(files).every(([name, text]) => project.files[name] === editorText(text));
  return Object.values(examples).some(same);
}

// Opens other files in place of the user's, once they agree to lose theirs.
function replaceProject(project) {
  if (!isAnExample(state.project) && !confirm('Replace your files? They are not kept anywhere else.')) return false;
  openProject(project);
  return true;
}

function openProject(project) {
  state.project = project;
  state.editors.clear();
  state.active = null;
  project.save();
  openFile(project.main ?? project.names()[0]);
  translate();
}

// --- translation ------------------------------------------------------------

const translator = new Translator();

function translate() {
  const project = state.project;
  if (!project.main) return;
  translator.translate(project.diskFiles(), project.main, showTranslation);
}

function showTranslation(answer) {
  state.answer = answer;
  state.runtimeError = null;
  state.translations++;
  state.times.translation = answer.ms;
  if (state.times.firstTranslation === null) state.times.firstTranslation = performance.now();
  const program = answer.program && answer.outputs?.[answer.program];
  basicView.setState(basicState(typeof program === 'string' ? editorText(program) : ''));
  $('basic-name').textContent = program ? answer.program : '';
  $('run').disabled = !program || state.running;
  showDiagnostics();
  document.body.dataset.translations = String(state.translations);
}

// Every problem as its record gives it; the runtime error of the last run after them.
function problems() {
  const list = [...(state.answer?.diagnostics ?? [])];
  if (state.runtimeError) list.push(state.runtimeError);
  return list;
}

function showDiagnostics() {
  const list = problems();
  $('diagnostics').replaceChildren(...problemItems(list, state.answer, showSourceLine));
  sourceView.dispatch(setDiagnostics(sourceView.state, inlineProblems(list, state.active, sourceView.state.doc)));
}

// --- the map: BASIC lines and the source lines they came from -----------

function basicNumberAt(lineNumber) {
  const text = basicView.state.doc.line(lineNumber).text;
  const digits = /^\s*(\d+)/.exec(text);
  return digits ? Number(digits[1]) : null;
}

function entryOf(basicNumber) {
  return state.answer?.map?.find((entry) => entry.basic === basicNumber) ?? null;
}

function describe(entry) {
  const notes = entry.notes.map((note) => `; ${note.printed}`).join('');
  return `BASIC line ${entry.basic}: ${entry.file}:${entry.line}${notes}`;
}

function showSourceLine(file, line) {
  if (!(file in state.project.files)) return;
  if (file !== state.active) openFile(file);
  markLines(sourceView, [line]);
  // And back: the BASIC lines that this source line made.
  const numbers = (state.answer?.map ?? []).filter((e) => e.file === file && e.line === line).map((e) => e.basic);
  markBasicNumbers(numbers);
}

function markBasicNumbers(numbers) {
  const wanted = new Set(numbers);
  const lines = [];
  for (let n = 1; n <= basicView.state.doc.lines; n++) {
    if (wanted.has(basicNumberAt(n))) lines.push(n);
  }
  markLines(basicView, lines);
}

function basicLineAtEvent(event) {
  const position = basicView.posAtCoords({ x: event.clientX, y: event.clientY });
  return position === null ? null : basicView.state.doc.lineAt(position).number;
}

basicView.dom.addEventListener('mousemove', (event) => {
  const line = basicLineAtEvent(event);
  const entry = line && entryOf(basicNumberAt(line));
  $('origin').textContent = entry ? describe(entry) : '';
});
basicView.dom.addEventListener('click', (event) => {
  const line = basicLineAtEvent(event);
  const entry = line && entryOf(basicNumberAt(line));
  if (!entry) return;
  $('origin').textContent = describe(entry);
  if (entry.file in state.project.files) {
    if (entry.file !== state.active) openFile(entry.file);
    markLines(sourceView, [entry.line]);
  }
  markLines(basicView, [line]);
});
sourceView.dom.addEventListener('click', () => {
  const line = sourceView.state.doc.lineAt(sourceView.state.selection.main.head).number;
  const numbers = (state.answer?.map ?? []).filter((e) => e.file === state.active && e.line === line).map((e) => e.basic);
  markLines(sourceView, numbers.length ? [line] : []);
  markBasicNumbers(numbers);
});

// --- running ----------------------------------------------------------------

const screen = new TextScreen($('screen'));
const runner = new ProgramRunner({
  onScreen: (rows, row, col) => screen.show(rows, row, col),
  onOutput: (text) => {
    state.printed += text;
  },
  onReady: (ms) => {
    state.times.pyodide = ms;
    document.body.dataset.runnerReady = 'true';
  },
});

// The BASIC as mkbas writes it, byte for byte, for the interpreter.
async function programBytes(files = state.project.diskFiles()) {
  const made = await translator.once(files, state.project.main, {}, true);
  return made.bytes?.[made.program] ?? null;
}

async function run() {
  if (state.running || !state.answer?.program) return;
  state.running = true;
  $('run').disabled = true;
  $('stop').disabled = false;
  state.printed = '';
  state.runtimeError = null;
  showDiagnostics();
  screen.clear();
  setStatus('running');
  document.body.dataset.running = 'true';
  const started = performance.now();
  // The files as run: an error is shown where they put its line, even if
  // they were changed while the program ran.
  const files = state.project.diskFiles();
  const main = state.project.main;
  const program = await programBytes(files);
  const result = program
    ? await runner.run(state.answer.program, program)
    : { error: { message: 'the program no longer translates', line: -1 }, files: runner.drive };
  const error = result.error;
  // Worded and placed by the translator, as mkbas --run reports it.
  if (error && !error.stopped && error.line > 0) {
    const reported = await translator.runtimeError(files, main, { message: error.message, line: error.line });
    state.runtimeError = reported.runtimeError;
  }
  if (state.times.firstRun === null) state.times.firstRun = performance.now();
  state.times.run = performance.now() - started;
  state.running = false;
  $('stop').disabled = true;
  $('run').disabled = false;
  if (error && error.stopped) setStatus('stopped');
  else if (state.runtimeError) {
    setStatus('ended by an error');
    showSourceLine(state.runtimeError.file, state.runtimeError.line);
  } else if (error) setStatus(`not run: ${error.message}`);
  else setStatus('ended');
  showDiagnostics();
  showDrive(result.files);
  document.body.dataset.running = 'false';
  document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
}

function download(name, content, type = 'application/octet-stream') {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([content], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function showDrive(files) {
  const items = Object.entries(files).map(([name, bytes]) => {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = '#';
    link.textContent = `${name} (${bytes.length} bytes)`;
    link.onclick = (event) => {
      event.preventDefault();
      download(name, bytes);
    };
    item.append(link);
    return item;
  });
  $('drive').replaceChildren(...items);
}

$('run').onclick = run;
$('stop').onclick = () => runner.stop();
$('screen').addEventListener('keydown', (event) => {
  const keys = keysOf(event);
  if (!keys) return;
  event.preventDefault();
  runner.send(keys);
});
$('console').addEventListener('keydown', (event) => {
  if (event.key !== 'Enter') return;
  event.preventDefault();
  runner.send(`${$('console').value}\r`);
  $('console').value = '';
});
$('drive-put').onchange = async () => {
  for (const file of $('drive-put').files) {
    runner.put(file.name.toUpperCase(), new Uint8Array(await file.arrayBuffer()));
  }
  showDrive(runner.drive);
};

// --- files, examples, sharing, downloads -------------------------------------

$('new-file').onclick = () => {
  const name = prompt('Name of the new file (.M, .ML, .P or .INC):', 'NEW.INC')?.trim();
  if (!name) return;
  if (name in state.project.files) {
    openFile(name);
    return;
  }
  state.project.files[name] = '';
  state.project.save();
  openFile(name);
};
$('main-file').onchange = () => {
  state.project.main = $('main-file').value;
  state.project.save();
  translate();
};

async function loadExamples() {
  examples = await (await fetch('examples.json')).json();
  for (const name of Object.keys(examples)) $('examples').append(new Option(name.replace(/_/g, ' '), name));
}
$('examples').onchange = () => {
  const name = $('examples').value;
  if (!name) return;
  const files = Object.fromEntries(Object.entries(examples[name]).map(([file, text]) => [file, editorText(text)]));
  $('examples').value = '';
  if (replaceProject(new Project(files))) history.replaceState(null, '', location.pathname + location.search);
};

$('share').onclick = async () => {
  const { link, error } = await linkFor(state.project, location.href);
  if (error) {
    showMessage(error);
    return;
  }
  history.replaceState(null, '', link);
  showMessage('');
  try {
    await navigator.clipboard.writeText(link);
    setStatus('link copied');
  } catch {
    setStatus('link in the address bar');
  }
};

// A source as the native tools read it: bytes of code page 437, DOS line ends.
async function downloadSource(name) {
  const bytes = await translator.codePage437(diskText(state.project.files[name]));
  if (bytes) download(name, bytes);
  else showMessage(`${name} is not downloaded: it has a character that code page 437, the sources' bytes, lacks`);
}

$('downloads').addEventListener('toggle', () => {
  if (!$('downloads').open) return;
  const entries = state.project.names().map((name) => [name, () => downloadSource(name)]);
  const answer = state.answer;
  if (answer?.program && typeof answer.outputs[answer.program] === 'string') {
    entries.push([`${answer.program} (text)`, async () => download(answer.program, await programBytes())]);
    entries.push([
      `${answer.program} (tokenized)`,
      async () => {
        const tokenized = await translator.once(state.project.diskFiles(), state.project.main, { tokenize: true });
        if (tokenized.program) download(tokenized.program, tokenized.outputs[tokenized.program]);
        else showMessage(tokenized.messages);
      },
    ]);
  }
  $('download-list').replaceChildren(
    ...entries.map(([label, action]) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.onclick = action;
      return button;
    }),
  );
});

// --- import -----------------------------------------------------------------

setUpImportDialog(translator, (answer) =>
  replaceProject(new Project({ [answer.name]: editorText(answer.source) }, answer.name)),
);

// --- the start ---------------------------------------------------------------

async function start() {
  await startServiceWorker();
  await loadExamples();
  const shared = await projectInFragment(location.hash);
  let project = null;
  if (shared?.error) showMessage(shared.error);
  else if (shared) project = Project.fromJSON(shared.json);
  project ??= Project.load();
  if (!project) {
    const first = Object.keys(examples)[0];
    project = new Project(Object.fromEntries(Object.entries(examples[first]).map(([f, t]) => [f, editorText(t)])));
  }
  openProject(project);
  if (!runner.interactive) {
    showMessage(
      'This page is not cross-origin isolated, so a running program cannot wait for keys: ' +
        'lines typed into Input before Run are its input, and Stop ends it at once.',
    );
  }
}

// For the tests and the figures: what the page shows, read as a user reads it.
window.playground = {
  basicText: () => basicView.state.doc.toString(),
  sourceText: () => sourceView.state.doc.toString(),
  activeFile: () => state.active,
  markedSourceLines: () => markedLines(sourceView),
  markedBasicLines: () => markedLines(basicView),
  inlineDiagnostics: () =>
    [...sourceView.dom.querySelectorAll('.cm-lintRange')].map((range) => sourceView.state.doc.lineAt(sourceView.posAtDOM(range)).number),
  printed: () => state.printed,
  screenText: () => screen.text(),
  times: () => ({ ...state.times }),
  answer: () => state.answer,
  project: () => state.project.toJSON(),
  setSource(text) {
    sourceView.dispatch({ changes: { from: 0, to: sourceView.state.doc.length, insert: text } });
  },
};

start();
