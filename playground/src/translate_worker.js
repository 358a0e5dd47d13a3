// Translates in the background, so that typing never waits: the page sends
// its files on every change and takes the latest answer.
const site = new URL('./', self.location.href);
const module = import(new URL('wasm/chain.mjs', site).href).then(({ default: create }) => create());

self.onmessage = async ({ data }) => {
  const chain = await module;
  const started = performance.now();
  let answer;
  try {
    if (data.type === 'translate') {
      answer = chain.translate({
        files: data.files,
        main: data.main,
        options: data.options || {},
        outputBytes: Boolean(data.outputBytes),
      });
    } else if (data.type === 'runtimeError') {
      answer = chain.runtimeError({ files: data.files, main: data.main, options: {}, error: data.error });
    } else if (data.type === 'codePage437') {
      answer = { bytes: chain.toCodePage437(data.text) };
    } else if (data.type === 'import') {
      answer = chain.importProgram({ name: data.name, bytes: data.bytes, structure: data.structure });
    }
  } catch (failure) {
    answer = { status: -1, diagnostics: [], messages: String(failure.message || failure) };
  }
  answer.ms = performance.now() - started;
  self.postMessage({ id: data.id, answer });
};
