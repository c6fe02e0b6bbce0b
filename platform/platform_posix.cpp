// POSIX systems (Linux, the BSDs, macOS): read(), poll(), clock_gettime() and sysconf().
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/platform.h"

long read_input(int fd, char* buffer, size_t size) {
  for (;;) {
    ssize_t count = ::read(fd, buffer, size);
    if (count >= 0) return long(count);
    if (errno != EINTR) return 0;
  }
}

bool input_ready(int fd, int timeout_ms) {
  pollfd input = {fd, POLLIN, 0};
  int ready = ::poll(&input, 1, timeout_ms < 0 ? -1 : timeout_ms);
  if (ready < 0) return errno != EINTR;  // a failing descriptor: the read reports it at once
  return ready > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The C library's clock: calling the C++ library's for it alone maps another 64 KiB of that
// library's code into the engine.
uint64_t monotonic_clock_us() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_nsec) / 1000u;
}

uint64_t physical_memory_bytes() {
  long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return uint64_t(pages) * uint64_t(page_size);
}
