// The page's side of the run worker: starts it, runs one program at a time,
// passes keys and Stop on, and starts it again when Stop cannot reach it.
import { KeyChannel } from './key_channel.js';

// How long Stop waits for the program to stop itself before the worker,
// and the program with it, is ended.
const STOP_GRACE_MS = 1500;

export class ProgramRunner {
  constructor({ onScreen, onOutput, onReady }) {
    this.onScreen = onScreen;
    this.onOutput = onOutput;
    this.onReady = onReady;
    this.channel = KeyChannel.create();
    this.typedAhead = '';
    this.drive = {};
    this.start();
  }

  start() {
    this.worker = new Worker(new URL('run_worker.js', document.baseURI), { type: 'module' });
    this.ready = new Promise((resolve, reject) => {
      this.worker.onmessage = ({ data }) => {
        if (data.type === 'ready') resolve(data.ms);
        else if (data.type === 'failed') reject(new Error(data.message));
        else this.take(data);
      };
      this.worker.onerror = (event) => reject(new Error(event.message || 'the run worker failed'));
    });
    this.ready.then((ms) => this.onReady?.(ms)).catch(() => {});
    this.worker.postMessage({ type: 'channel', buffer: this.channel ? this.channel.buffer : null });
    // A new worker's drive starts empty: give it the files kept so far.
    for (const [name, bytes] of Object.entries(this.drive)) this.put(name, bytes);
  }

  take(data) {
    if (data.type === 'screen') this.onScreen(data.rows, data.row, data.col);
    else if (data.type === 'output') this.onOutput(data.text);
    else if (data.type === 'done') this.finish?.(data);
  }

  // Whether keys reach a running program (else they are typed ahead).
  get interactive() {
    return this.channel !== null;
  }

  // Runs the program; resolves with {error, files, ms} when it ends.
  async run(name, program) {
    await this.ready;
    this.channel?.reset();
    const typedAhead = this.typedAhead;
    this.typedAhead = '';
    return new Promise((resolve) => {
      this.finish = (data) => {
        this.finish = null;
        clearTimeout(this.stopTimer);
        this.drive = data.files;
        resolve(data);
      };
      this.worker.postMessage({ type: 'run', name, program, typedAhead });
    });
  }

  send(keys) {
    if (this.channel) this.channel.send(keys);
    else this.typedAhead += keys;
  }

  stop() {
    if (!this.finish) return;
    this.channel?.stop();
    const ended = () => {
      if (!this.finish) return;
      this.worker.terminate();
      this.finish({ error: { message: 'Break', line: -1, stopped: true }, files: this.drive });
      this.start();
    };
    this.stopTimer = setTimeout(ended, this.channel ? STOP_GRACE_MS : 0);
  }

  put(name, bytes) {
    this.drive[name] = bytes;
    this.worker.postMessage({ type: 'put', name, bytes });
  }
}
