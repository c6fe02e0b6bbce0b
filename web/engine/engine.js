// The engine for a page: a Web Worker running brimvale.wasm, spoken to in UCI lines.
//
//   const engine = new Engine(new URL('brimvale-worker.js', import.meta.url));
//   engine.onLine = (line) => { ... };   // every line the engine writes
//   await engine.ready;                  // the wasm is loaded
//   engine.send('uci');
//
// Lines reach the engine through a SharedArrayBuffer that the worker waits on, so a "stop" (sent
// before a new position, as UCI has it) or a "san" question is read within a few thousand nodes
// even while it searches. That needs a cross-origin isolated page: served with
// "Cross-Origin-Opener-Policy: same-origin" and "Cross-Origin-Embedder-Policy: require-corp".

const RING_HEADER = 16;
const RING_SIZE = 1 << 20;  // bytes of lines not yet read: far more than a game's moves
const WRITTEN = 0, READ = 1, SIGNAL = 3;
const RETRY_MS = 5;
const encoder = new TextEncoder();

export class Engine {
  #worker;
  #control;
  #data;
  #pending = [];  // encoded lines, or their rest, that did not fit the ring yet
  #retry = null;
  #started = false;

  constructor(workerUrl) {
    if (typeof SharedArrayBuffer !== 'function' || !globalThis.crossOriginIsolated) {
      throw new Error('the engine needs a cross-origin isolated page (headers Cross-Origin-Opener-Policy: ' +
                      'same-origin and Cross-Origin-Embedder-Policy: require-corp)');
    }
    const ring = new SharedArrayBuffer(RING_HEADER + RING_SIZE);
    this.#control = new Int32Array(ring, 0, 4);
    this.#data = new Uint8Array(ring, RING_HEADER);
    this.onLine = null;
    this.#worker = new Worker(workerUrl);
    this.ready = new Promise((resolve, reject) => {
      this.#worker.onmessage = (event) => this.#receive(event.data, resolve, reject);
      this.#worker.onerror = (event) => reject(new Error('the engine did not start: ' + (event.message || 'worker error')));
    });
    this.#worker.postMessage(ring);
  }

  // One line of UCI (without its newline); sent in order, also before the engine is ready.
  send(line) {
    this.#pending.push(encoder.encode(String(line) + '\n'));
    this.#flush();
  }

  // After the engine started, a rejection changes nothing: the fault is logged instead.
  #receive(message, resolve, reject) {
    if (typeof message === 'string') {
      if (this.onLine) this.onLine(message);
    } else if (message.ready) {
      this.#started = true;
      resolve();
    } else if (message.error) {
      console.warn('brimvale:', message.error);
    } else if (message.failed) {
      if (this.#started) console.error('brimvale stopped:', message.failed);
      reject(new Error('the engine could not start: ' + message.failed));
    }
  }

  // Copy waiting bytes into the ring as far as they fit; the rest is tried again shortly.
  #flush() {
    while (this.#pending.length) {
      const bytes = this.#pending[0];
      const written = Atomics.load(this.#control, WRITTEN);
      const free = RING_SIZE - ((written - Atomics.load(this.#control, READ)) >>> 0);
      if (free === 0) break;
      const count = Math.min(free, bytes.length);
      for (let k = 0; k < count; k++) this.#data[(written + k) & (RING_SIZE - 1)] = bytes[k];
      Atomics.store(this.#control, WRITTEN, (written + count) | 0);
      Atomics.add(this.#control, SIGNAL, 1);
      Atomics.notify(this.#control, SIGNAL);
      if (count === bytes.length) this.#pending.shift();
      else this.#pending[0] = bytes.subarray(count);
    }
    if (this.#pending.length && !this.#retry) {
      this.#retry = setTimeout(() => {
        this.#retry = null;
        this.#flush();
      }, RETRY_MS);
    }
  }
}
