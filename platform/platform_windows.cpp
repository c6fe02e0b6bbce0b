// Windows. No single call tells whether standard input has bytes waiting for every kind of
// handle it may be (a GUI's pipe, a console, a file; under Wine a Linux pipe, where
// PeekNamedPipe fails), so a reader thread does the blocking ReadFile and moves what it gets
// into a queue; the engine thread takes bytes from the queue and finds the lines itself, as it
// does on POSIX systems. The thread does nothing else: the engine stays single-threaded.
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstring>

#include "platform/platform.h"

namespace {

constexpr size_t QUEUE_CAPACITY = 65536;
constexpr DWORD CHUNK_SIZE = 4096;

// Bytes read and not yet taken, shared under `lock`. Plain data with no destructor, so that the
// reader thread, which may still be blocked in ReadFile as the program exits, never meets a
// destroyed lock.
struct input_queue_t {
  CRITICAL_SECTION lock;
  CONDITION_VARIABLE changed;  // bytes came, bytes were taken, or the input ended
  size_t count;
  bool ended;  // the last read met the end of input or failed
  char bytes[QUEUE_CAPACITY];
};

input_queue_t queue;
bool reader_started = false;  // only the engine thread starts the reader
char chunk[CHUNK_SIZE];       // the reader thread's own

// A console hands over one line a read; one that starts with Ctrl+Z ends the input, as Windows
// programs take it at a console.
constexpr char CONSOLE_END = '\x1a';

// One read into `chunk`: false at the end of input, on an error, or for Ctrl+Z at a console.
bool read_chunk(HANDLE input, bool console, DWORD* got) {
  if (!ReadFile(input, chunk, CHUNK_SIZE, got, nullptr) || *got == 0) return false;
  return !(console && chunk[0] == CONSOLE_END);
}

// Queue the `got` bytes of the chunk once there is room for them, or the end of input.
void hand_over(bool more, DWORD got) {
  EnterCriticalSection(&queue.lock);
  while (more && QUEUE_CAPACITY - queue.count < got) {
    SleepConditionVariableCS(&queue.changed, &queue.lock, INFINITE);
  }
  if (more) {
    std::memcpy(queue.bytes + queue.count, chunk, got);
    queue.count += got;
  }
  queue.ended = !more;
  LeaveCriticalSection(&queue.lock);
  WakeAllConditionVariable(&queue.changed);
}

DWORD WINAPI read_standard_input(void*) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode;
  bool console = GetConsoleMode(input, &mode);
  bool more = true;
  while (more) {
    DWORD got = 0;
    more = read_chunk(input, console, &got);
    hand_over(more, got);
  }
  return 0;
}

void start_reader() {
  if (reader_started) return;
  reader_started = true;
  InitializeCriticalSection(&queue.lock);
  InitializeConditionVariable(&queue.changed);
  HANDLE thread = CreateThread(nullptr, 0, read_standard_input, nullptr, 0, nullptr);
  if (thread) {
    CloseHandle(thread);
  } else {
    queue.ended = true;  // no reader: the input ends at once rather than never
  }
}

// With the lock held: wait until bytes or the end wait, at most `timeout_ms` (negative: no limit).
bool wait_in_queue(int timeout_ms) {
  ULONGLONG deadline = GetTickCount64() + ULONGLONG(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    if (queue.count > 0 || queue.ended) return true;
    ULONGLONG now = GetTickCount64();
    if (timeout_ms >= 0 && now >= deadline) return false;
    DWORD wait = timeout_ms < 0 ? INFINITE : DWORD(deadline - now);
    SleepConditionVariableCS(&queue.changed, &queue.lock, wait);
  }
}

}  // namespace

// Descriptors other than standard input (files a test opens) are read directly and always ready.
long read_input(int fd, char* buffer, size_t size) {
  if (fd != 0) {
    int count = _read(fd, buffer, unsigned(size < CHUNK_SIZE ? size : CHUNK_SIZE));
    return count > 0 ? count : 0;
  }
  start_reader();
  EnterCriticalSection(&queue.lock);
  wait_in_queue(-1);
  size_t taken = queue.count < size ? queue.count : size;
  std::memcpy(buffer, queue.bytes, taken);
  std::memmove(queue.bytes, queue.bytes + taken, queue.count - taken);
  queue.count -= taken;
  LeaveCriticalSection(&queue.lock);
  WakeAllConditionVariable(&queue.changed);
  return long(taken);
}

bool input_ready(int fd, int timeout_ms) {
  if (fd != 0) return true;
  start_reader();
  EnterCriticalSection(&queue.lock);
  bool ready = wait_in_queue(timeout_ms);
  LeaveCriticalSection(&queue.lock);
  return ready;
}

uint64_t monotonic_clock_us() {
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(since_start).count());
}

uint64_t physical_memory_bytes() {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? uint64_t(status.ullTotalPhys) : 0;
}
