// The page's side of the translation worker. A change sent while one is
// being translated waits, and only the latest waiting change is sent.
export class Translator {
  constructor() {
    this.worker = new Worker(new URL('translate_worker.js', document.baseURI), { type: 'module' });
    this.next = 1;
    this.answers = new Map();
    this.worker.onmessage = ({ data }) => {
      this.answers.get(data.id)?.(data.answer);
      this.answers.delete(data.id);
    };
    this.busy = false;
    this.waiting = null;
  }

  request(message) {
    const id = this.next++;
    return new Promise((resolve) => {
      this.answers.set(id, resolve);
      this.worker.postMessage({ ...message, id });
    });
  }

  // Translates the files; onAnswer gets the answer for the latest files.
  async translate(files, main, onAnswer) {
    this.waiting = { files, main, onAnswer };
    if (this.busy) return;
    this.busy = true;
    while (this.waiting) {
      const change = this.waiting;
      this.waiting = null;
      const answer = await this.request({ type: 'translate', files: change.files, main: change.main });
      if (!this.waiting) change.onAnswer(answer);
    }
    this.busy = false;
  }

  // One translation outside the flow of changes: with options (the
  // tokenized file), or with the outputs' bytes as mkbas writes them.
  once(files, main, options = {}, outputBytes = false) {
    return this.request({ type: 'translate', files, main, options, outputBytes });
  }

  // The program's translation ended as mkbas --run ends it when the
  // interpreter stops it with error {message, line}: the answer's
  // runtimeError is the record mkbas prints.
  runtimeError(files, main, error) {
    return this.request({ type: 'runtimeError', files, main, error });
  }

  // The text as bytes of the sources' code page, as a file on disk holds
  // it; null when a character has no byte there.
  async codePage437(text) {
    return (await this.request({ type: 'codePage437', text })).bytes;
  }

  importProgram(name, bytes, structure) {
    return this.request({ type: 'import', name, bytes, structure });
  }
}
