// Runs numbered programs on pcbasic in Pyodide. Loads both once, then runs
// one program at a time on its in-memory drive, which keeps the files that
// programs write from one run to the next.
import { KeyChannel } from './key_channel.js';

const site = new URL('./', self.location.href);
const DRIVE = '/drive';
let python = null;
let runner = null;
let channel = null;

async function load() {
  const started = performance.now();
  const { loadPyodide } = await import(new URL('pyodide/pyodide.mjs', site).href);
  python = await loadPyodide({ indexURL: new URL('pyodide/', site).href });
  const [pcbasic, glue] = await Promise.all([
    fetch(new URL('run/pcbasic.zip', site)).then((response) => response.arrayBuffer()),
    fetch(new URL('run/runner.py', site)).then((response) => response.text()),
  ]);
  python.unpackArchive(new Uint8Array(pcbasic), 'zip', { extractDir: '/pcbasic' });
  python.FS.writeFile('/pcbasic/runner.py', glue);
  python.FS.mkdir(DRIVE);
  python.runPython(`import os, sys; sys.path.insert(0, '/pcbasic'); os.chdir('${DRIVE}')`);
  runner = python.pyimport('runner');
  return performance.now() - started;
}

// The drive's files, by name.
function driveFiles() {
  const files = {};
  for (const name of python.FS.readdir(DRIVE)) {
    const file = `${DRIVE}/${name}`;
    if (python.FS.isFile(python.FS.stat(file).mode)) files[name] = python.FS.readFile(file);
  }
  return files;
}

// The host that runner.py calls back while the program runs.
function host(typedAhead) {
  let printed = '';
  let ahead = typedAhead;
  const flush = () => {
    if (printed) self.postMessage({ type: 'output', text: printed });
    printed = '';
  };
  return {
    output(text) {
      printed += text;
    },
    screen(rows, row, col) {
      flush();
      self.postMessage({ type: 'screen', rows: rows.toJs(), row, col });
    },
    keys(waitMs) {
      if (channel) return channel.receive(waitMs);
      const keys = ahead;
      ahead = '';
      return keys;
    },
    stop_requested: () => channel !== null && channel.stopRequested(),
    flush,
  };
}

function run({ name, program, typedAhead }) {
  python.FS.writeFile(`${DRIVE}/${name}`, program);
  const programHost = host(typedAhead || '');
  const started = performance.now();
  let error = null;
  try {
    const stopped = runner.run_program(programHost, name);
    error = stopped ? stopped.toJs({ dict_converter: Object.fromEntries }) : null;
    stopped?.destroy();
  } catch (failure) {
    error = { message: String(failure.message || failure), line: -1, stopped: false, crashed: true };
  }
  programHost.flush();
  const files = driveFiles();
  delete files[name];
  self.postMessage({ type: 'done', error, files, ms: performance.now() - started });
}

const loaded = load();

self.onmessage = async ({ data }) => {
  try {
    if (data.type === 'channel') {
      channel = data.buffer ? new KeyChannel(data.buffer) : null;
      self.postMessage({ type: 'ready', ms: await loaded });
    } else if (data.type === 'run') {
      await loaded;
      run(data);
    } else if (data.type === 'put') {
      await loaded;
      python.FS.writeFile(`${DRIVE}/${data.name}`, data.bytes);
    } else if (data.type === 'remove') {
      await loaded;
      python.FS.unlink(`${DRIVE}/${data.name}`);
    }
  } catch (failure) {
    self.postMessage({ type: 'failed', message: String(failure.message || failure) });
  }
};
