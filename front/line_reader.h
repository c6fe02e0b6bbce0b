// Line input straight from a file descriptor through a buffer of our own, so that a readiness
// test can see lines that have already arrived but not yet been handed out.
#pragma once
#include <cstddef>

constexpr size_t LINE_CAPACITY = 65536;                 // characters of one line or piece
constexpr size_t LINE_BUFFER_SIZE = LINE_CAPACITY + 1;  // room for a full line and its nul

struct line_reader_t {
  int fd;
  size_t start;    // first character not yet handed out
  size_t end;      // one past the last character read
  size_t scanned;  // characters from start known to hold no newline
  bool end_seen;   // a read met the end of input (or failed) that no read has reported yet
  char buffer[2 * LINE_CAPACITY];
};

// Reset a reader to read from `fd`, with nothing buffered.
void line_reader_init(line_reader_t* reader, int fd);

// What a read gave. READ_END is 0, so a read tests false exactly at the end of input.
enum read_status_t : int { READ_END = 0, READ_LINE, READ_TOO_LONG };

// Store the next line, without its newline, nul-terminated, in `line` of `size` bytes; a last
// line without a newline still counts. A line longer than size - 1 (at most LINE_CAPACITY)
// characters is dropped whole, up to and with its newline: READ_TOO_LONG, and `line` is empty.
// Blocks until a line is complete. READ_END at end of input (or a read error), or when size < 2.
read_status_t reader_read_line(line_reader_t* reader, char* line, size_t size);

// True when the buffer already holds a whole line or a full-size piece, or the end of input has
// been seen, so that reading one with pieces of `size` - 1 characters would not touch the
// descriptor.
bool reader_line_waiting(const line_reader_t* reader, size_t size = LINE_BUFFER_SIZE);

// Take what the descriptor holds into the buffer; call it only when a poll says the descriptor
// is readable, so that the one read does not block. True when a whole line or a full-size piece
// then waits, or the input has ended: the next read returns without blocking.
bool reader_take_waiting(line_reader_t* reader, size_t size = LINE_BUFFER_SIZE);

// The same on standard input (file descriptor 0), through the program's one reader.
read_status_t read_line(char* line, size_t size);
bool line_waiting(size_t size = LINE_BUFFER_SIZE);
bool take_waiting_input(size_t size = LINE_BUFFER_SIZE);

// Cut the line at its first newline and remove the white space before that point, never
// reaching before the start of the line.
void trim_line_end(char* line);
// The same, and where the line's first word starts (past the blanks before it): a line as the
// command readers take it.
const char* trim_line(char* line);
