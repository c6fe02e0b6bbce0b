// The engine's Web Worker. Its first message is the SharedArrayBuffer of the input ring (see
// pre.js); then it loads brimvale.js beside it and runs the engine, which blocks in its reads
// (Atomics.wait) and posts every line it writes: a string for standard output, { error: line }
// for standard error. { ready: true } says the wasm is loaded and the engine starts;
// { failed: what } that it could not load or stopped with a fault.
'use strict';

self.onmessage = (event) => {
  self.onmessage = null;
  const ring = event.data;
  self.Module = {
    brimvaleInput: { control: new Int32Array(ring, 0, 4), data: new Uint8Array(ring, 16) },
    arguments: [],
    print: (line) => self.postMessage(line),
    printErr: (line) => self.postMessage({ error: line }),
    onRuntimeInitialized: () => self.postMessage({ ready: true }),
    onAbort: (what) => self.postMessage({ failed: String(what) }),
  };
  importScripts(new URL('brimvale.js', self.location.href).href);
};
