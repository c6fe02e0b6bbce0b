// Runs before the engine's glue code. Standard input comes through a shared byte ring: the side
// that has the lines (the page's engine.js, or a reader thread under node) writes them and bumps a
// signal; the engine waits on that signal with Atomics.wait when it blocks for a line, and its
// in-search poll only compares two counters.
//
// The ring: a SharedArrayBuffer of RING_HEADER bytes of counters, then the bytes themselves.
//   control[0] bytes written, control[1] bytes read (both modulo 2^32),
//   control[2] 1 once the input has ended, control[3] bumped and notified on every write and at
//   the end; control[1] is notified whenever the engine has read.

var RING_HEADER = 16;
var RING_WRITTEN = 0, RING_READ = 1, RING_CLOSED = 2, RING_SIGNAL = 3;

var brimvaleOnNode = typeof process == 'object' && typeof process.versions == 'object' &&
                     typeof process.versions.node == 'string' && typeof importScripts != 'function';

// Under node the glue would fetch the wasm by its path, which fetch cannot read: it gets the bytes.
if (brimvaleOnNode && !Module['wasmBinary']) {
  Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'brimvale.wasm'));
}

// Under node the engine's output goes straight to the descriptors, not a line at a time through
// console.log: a console prompt shows before the next line, and nothing is held at the end.
if (brimvaleOnNode) {
  Module['preRun'] = [function () {
    var fs = require('fs');
    var pause = new Int32Array(new SharedArrayBuffer(4));
    TTY.stream_ops.write = function (stream, buffer, offset, length) {
      var fd = stream.tty.ops === TTY.default_tty1_ops ? 2 : 1;
      for (var done = 0; done < length;) {
        try {
          done += fs.writeSync(fd, buffer, offset + done, length - done);
        } catch (error) {
          if (error.code !== 'EAGAIN') throw new FS.ErrnoError(29);  // EIO
          Atomics.wait(pause, 0, 0, 1);
        }
      }
      return length;
    };
  }];
}

// Under node nothing feeds the ring: a thread reads standard input into it, started at the first
// look at the input (the bench never starts it).
function brimvaleNodeInput() {
  var ring = new SharedArrayBuffer(RING_HEADER + (1 << 16));
  var reader = function () {
    const fs = require('fs');
    const { workerData } = require('worker_threads');
    const control = new Int32Array(workerData, 0, 4), data = new Uint8Array(workerData, 16);
    const chunk = Buffer.alloc(4096);
    const pause = new Int32Array(new SharedArrayBuffer(4));
    for (;;) {
      let count;
      try {
        count = fs.readSync(0, chunk, 0, chunk.length, null);
      } catch (error) {
        if (error.code !== 'EAGAIN') count = 0;
        else { Atomics.wait(pause, 0, 0, 10); continue; }
      }
      if (count === 0) break;
      for (let at = 0; at < count;) {
        const written = Atomics.load(control, 0), read = Atomics.load(control, 1);
        const free = data.length - ((written - read) >>> 0);
        if (free === 0) { Atomics.wait(control, 1, read); continue; }
        const n = Math.min(free, count - at);
        for (let k = 0; k < n; k++) data[(written + k) & (data.length - 1)] = chunk[at + k];
        at += n;
        Atomics.store(control, 0, (written + n) | 0);
        Atomics.add(control, 3, 1);
        Atomics.notify(control, 3);
      }
    }
    Atomics.store(control, 2, 1);
    Atomics.add(control, 3, 1);
    Atomics.notify(control, 3);
  };
  var Worker = require('worker_threads').Worker;
  var thread = new Worker('(' + reader.toString() + ')()', { eval: true, workerData: ring });
  thread.unref();  // the engine's own exit ends the program
  return { control: new Int32Array(ring, 0, 4), data: new Uint8Array(ring, RING_HEADER) };
}

var brimvaleRing = null;
function brimvaleInput() {
  if (!brimvaleRing) brimvaleRing = Module['brimvaleInput'] || (brimvaleOnNode ? brimvaleNodeInput() : null);
  return brimvaleRing;
}

function brimvaleWaiting(ring) {
  return Atomics.load(ring.control, RING_WRITTEN) !== Atomics.load(ring.control, RING_READ) ||
         Atomics.load(ring.control, RING_CLOSED) === 1;
}

// Whether a read would return at once, waiting up to timeout_ms (negative: as long as it takes).
function brimvaleInputReady(timeout_ms) {
  var ring = brimvaleInput();
  if (!ring) return true;  // no input at all: a read returns its end
  var deadline = timeout_ms < 0 ? Infinity : Date.now() + timeout_ms;
  for (;;) {
    var signal = Atomics.load(ring.control, RING_SIGNAL);
    if (brimvaleWaiting(ring)) return true;
    var left = deadline - Date.now();
    if (left <= 0) return false;
    Atomics.wait(ring.control, RING_SIGNAL, signal, left);
  }
}

// Up to `size` bytes into the heap at `buffer`, blocking until some come; 0 at the end of input.
function brimvaleReadInput(buffer, size) {
  var ring = brimvaleInput();
  if (!ring) return 0;
  brimvaleInputReady(-1);
  var written = Atomics.load(ring.control, RING_WRITTEN), read = Atomics.load(ring.control, RING_READ);
  var count = Math.min((written - read) >>> 0, size);
  var mask = ring.data.length - 1;
  for (var k = 0; k < count; k++) HEAPU8[buffer + k] = ring.data[(read + k) & mask];
  Atomics.store(ring.control, RING_READ, (read + count) | 0);
  Atomics.notify(ring.control, RING_READ);
  return count;
}
