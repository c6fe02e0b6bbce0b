#include "front/output.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/fen.h"

char* format_buffer = nullptr;

bool init_format_buffer() {
  if (!format_buffer) format_buffer = static_cast<char*>(std::malloc(FORMAT_BUFFER_SIZE));
  return format_buffer != nullptr;
}

void free_format_buffer() {
  std::free(format_buffer);
  format_buffer = nullptr;
}

int out_printf(const char* format, ...) {
  if (!init_format_buffer()) return 0;
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(format_buffer, FORMAT_BUFFER_SIZE, format, args);
  va_end(args);
  if (length <= 0) return 0;
  if (length >= FORMAT_BUFFER_SIZE) {
    // The text was cut: a reply that ends its line still does, so the next one starts afresh.
    length = FORMAT_BUFFER_SIZE - 1;
    size_t format_length = std::strlen(format);
    if (format_length && format[format_length - 1] == '\n') format_buffer[length - 1] = '\n';
  }
  size_t written = std::fwrite(format_buffer, 1, size_t(length), stdout);
  std::fflush(stdout);
  return int(written);
}

int plain_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = std::vprintf(format, args);
  va_end(args);
  std::fflush(stdout);
  return length;
}

// Records reset before a front end chose its channel post through the protocol print function.
[[maybe_unused]] static const bool post_hook_installed = (default_post_hook = out_printf, true);

void reset_print_hooks() { default_print_hook = plain_printf; }
void set_default_print_hook(output_hook_t hook) { default_print_hook = hook; }
void set_default_post_hook(output_hook_t hook) { default_post_hook = hook; }
void set_default_report_hook(report_hook_t hook) { default_report_hook = hook; }
