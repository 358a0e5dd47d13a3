// Keys and the Stop request from the page to a running program, through
// shared memory: the program's worker is busy in the interpreter and reads
// no messages until the program ends, so it looks here between statements
// and sleeps here while it waits for a key.
const STOP = 0;
const HEAD = 1; // keys written so far
const TAIL = 2; // keys read so far
const DATA = 4;
const SIZE = 4096;

export class KeyChannel {
  // A new channel, or null where the page has no shared memory (not
  // cross-origin isolated).
  static create() {
    if (!globalThis.crossOriginIsolated || typeof SharedArrayBuffer === 'undefined') return null;
    return new KeyChannel(new SharedArrayBuffer((DATA + SIZE) * 4));
  }

  constructor(buffer) {
    this.buffer = buffer;
    this.cells = new Int32Array(buffer);
  }

  // The page's side.
  send(keys) {
    let head = Atomics.load(this.cells, HEAD);
    for (const unit of keys) {
      if (head - Atomics.load(this.cells, TAIL) >= SIZE) break; // the program reads no more
      this.cells[DATA + (head % SIZE)] = unit.charCodeAt(0);
      head++;
    }
    Atomics.store(this.cells, HEAD, head);
    Atomics.notify(this.cells, HEAD);
  }

  stop() {
    Atomics.store(this.cells, STOP, 1);
    Atomics.notify(this.cells, HEAD);
  }

  // A new run starts with no keys and no Stop pending.
  reset() {
    Atomics.store(this.cells, STOP, 0);
    Atomics.store(this.cells, TAIL, Atomics.load(this.cells, HEAD));
  }

  // The program's side.
  stopRequested() {
    return Atomics.load(this.cells, STOP) !== 0;
  }

  // The keys sent since the last call, after waiting at most waitMs for one.
  receive(waitMs) {
    const tail = Atomics.load(this.cells, TAIL);
    if (waitMs > 0 && Atomics.load(this.cells, HEAD) === tail && !this.stopRequested()) {
      Atomics.wait(this.cells, HEAD, tail, waitMs);
    }
    const head = Atomics.load(this.cells, HEAD);
    let keys = '';
    for (let at = tail; at < head; at++) {
      keys += String.fromCharCode(this.cells[DATA + (at % SIZE)]);
    }
    Atomics.store(this.cells, TAIL, head);
    return keys;
  }
}
