// What the engine needs of the operating system: reading and waiting for input, a monotonic
// clock, and the size of the machine's memory. Each system has its own implementation file; the
// build picks one.
#pragma once
#include <cstddef>
#include <cstdint>

// Read at most `size` bytes of input descriptor `fd` (0: standard input) into `buffer`, blocking
// until some come. The count read; 0 at the end of the input or on an error.
long read_input(int fd, char* buffer, size_t size);

// Wait at most `timeout_ms` milliseconds (a negative timeout: as long as it takes) until a read
// of `fd` would return at once, with bytes or at the end of the input or an error. True when it
// would; a timeout of 0 never blocks.
bool input_ready(int fd, int timeout_ms);

// Microseconds of a clock that never goes back, from an arbitrary start.
uint64_t monotonic_clock_us();

// Bytes of physical memory in the machine; 0 when the system does not tell.
uint64_t physical_memory_bytes();
