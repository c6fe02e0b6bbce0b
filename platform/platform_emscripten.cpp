// WebAssembly: standard input is the shared ring of web/engine/pre.js, which the page (or, under
// node, a reader thread) fills; waiting for it blocks in Atomics.wait, looking at it is a compare
// of two counters.
#include <emscripten.h>
#include <emscripten/heap.h>

#include <chrono>
#include <climits>

#include "platform/platform.h"

namespace {

EM_JS(int, ring_read, (char* buffer, int size), { return brimvaleReadInput(buffer, size); });
EM_JS(int, ring_ready, (int timeout_ms), { return brimvaleInputReady(timeout_ms) ? 1 : 0; });

}  // namespace

// Only standard input comes through the ring; any other descriptor has ended.
long read_input(int fd, char* buffer, size_t size) {
  if (fd != 0) return 0;
  return ring_read(buffer, size < INT_MAX ? int(size) : INT_MAX);
}

bool input_ready(int fd, int timeout_ms) { return fd != 0 || ring_ready(timeout_ms) != 0; }

uint64_t monotonic_clock_us() {
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(since_start).count());
}

// The heap may grow to this; the table takes at most half of it.
uint64_t physical_memory_bytes() { return emscripten_get_heap_max(); }
