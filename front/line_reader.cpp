#include "front/line_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/platform.h"

namespace {

line_reader_t stdin_reader = {0, 0, 0, 0, false, {}};

size_t piece_limit(size_t size) { return size - 1 < LINE_CAPACITY ? size - 1 : LINE_CAPACITY; }

// Length of the next line (up to `limit` characters) if it is complete in the buffer, else -1.
// `consumed` gets the characters to drop, counting the newline.
long complete_line(line_reader_t* reader, size_t limit, size_t* consumed) {
  size_t available = reader->end - reader->start;
  size_t window = available < limit + 1 ? available : limit + 1;
  if (reader->scanned < window) {
    const char* from = reader->buffer + reader->start;
    const void* newline = std::memchr(from + reader->scanned, '\n', window - reader->scanned);
    if (newline) {
      size_t length = size_t(static_cast<const char*>(newline) - from);
      *consumed = length + 1;
      return long(length);
    }
    reader->scanned = window;
  }
  if (available > limit) {  // a full piece with more of the same line behind it
    *consumed = limit;
    return long(limit);
  }
  return -1;
}

// Move the unread rest to the front and read more; returns the count read (0 at end of input).
// An end already seen is reported without reading again (a console would wait for more).
long refill(line_reader_t* reader) {
  if (reader->end_seen) {
    reader->end_seen = false;
    return 0;
  }
  if (reader->start > 0) {
    std::memmove(reader->buffer, reader->buffer + reader->start, reader->end - reader->start);
    reader->end -= reader->start;
    reader->start = 0;
  }
  long count = read_input(reader->fd, reader->buffer + reader->end, sizeof reader->buffer - reader->end);
  reader->end += size_t(count);
  return count;
}

// A NUL byte would end the line early for everyone who reads it ("quit<NUL>now" would be
// "quit"): it becomes DEL, which no command, number or move holds, so the line is taken whole.
void hand_out(line_reader_t* reader, char* line, size_t length, size_t consumed) {
  std::memcpy(line, reader->buffer + reader->start, length);
  std::replace(line, line + length, '\0', '\x7f');
  line[length] = '\0';
  reader->start += consumed;
  reader->scanned = 0;
}

// Drop the rest of a line that does not fit, up to and with its newline (or to the end of input).
void drop_rest_of_line(line_reader_t* reader) {
  for (;;) {
    const char* from = reader->buffer + reader->start;
    const void* newline = std::memchr(from, '\n', reader->end - reader->start);
    if (newline) {
      reader->start += size_t(static_cast<const char*>(newline) - from) + 1;
      reader->scanned = 0;
      return;
    }
    reader->start = reader->end;
    if (refill(reader) == 0) return;
  }
}

}  // namespace

void line_reader_init(line_reader_t* reader, int fd) {
  reader->fd = fd;
  reader->start = reader->end = reader->scanned = 0;
  reader->end_seen = false;
}

read_status_t reader_read_line(line_reader_t* reader, char* line, size_t size) {
  if (size < 2) return READ_END;
  size_t limit = piece_limit(size), consumed = 0;
  for (;;) {
    long length = complete_line(reader, limit, &consumed);
    if (length >= 0 && consumed == size_t(length)) {  // a piece with more of the line behind it
      drop_rest_of_line(reader);
      line[0] = '\0';
      return READ_TOO_LONG;
    }
    if (length >= 0) {
      hand_out(reader, line, size_t(length), consumed);
      return READ_LINE;
    }
    if (refill(reader) == 0) break;
  }
  size_t rest = reader->end - reader->start;  // a last line without a newline
  if (rest == 0) return READ_END;
  hand_out(reader, line, rest, rest);
  return READ_LINE;
}

bool reader_line_waiting(const line_reader_t* reader, size_t size) {
  if (size < 2) return false;
  size_t limit = piece_limit(size);
  size_t available = reader->end - reader->start;
  size_t window = available < limit + 1 ? available : limit + 1;
  return reader->end_seen || available > limit ||
         std::memchr(reader->buffer + reader->start, '\n', window) != nullptr;
}

bool reader_take_waiting(line_reader_t* reader, size_t size) {
  if (reader_line_waiting(reader, size)) return true;
  reader->end_seen = refill(reader) == 0;
  return reader_line_waiting(reader, size);
}

read_status_t read_line(char* line, size_t size) { return reader_read_line(&stdin_reader, line, size); }
bool line_waiting(size_t size) { return reader_line_waiting(&stdin_reader, size); }
bool take_waiting_input(size_t size) { return reader_take_waiting(&stdin_reader, size); }

void trim_line_end(char* line) {
  char* end = std::strchr(line, '\n');
  if (!end) end = line + std::strlen(line);
  while (end > line && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  *end = '\0';
}

const char* trim_line(char* line) {
  trim_line_end(line);
  while (std::isspace(static_cast<unsigned char>(*line))) ++line;
  return line;
}
