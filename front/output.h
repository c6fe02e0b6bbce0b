// Output channels: the protocol print function, and the setters of the output hooks new games get.
#pragma once
#include "game/game.h"

constexpr int FORMAT_BUFFER_SIZE = 65536;
extern char* format_buffer;

// Allocate format_buffer once (later calls keep it); false when out of memory.
bool init_format_buffer();
// Release format_buffer (at "quit"); out_printf allocates it again if it is used afterwards.
void free_format_buffer();

// Format into format_buffer (at most 65535 characters) and write it to standard output at once;
// returns the number of characters written.
int out_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Plain formatted printing to standard output (console listings), flushed at once.
int plain_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The hooks a reset gives each record (game/fen.h): print [null], post [out_printf], and what a
// new game reports the search to [null].
void reset_print_hooks();  // default print hook = plain printing to standard output
void set_default_print_hook(output_hook_t hook);
void set_default_post_hook(output_hook_t hook);
void set_default_report_hook(report_hook_t hook);
