/*
 * Turns the program's arguments into one action and its exit status. A lone argument is looked up
 * in a table whose rows hold parameterless functions, and the chosen function's return value is
 * passed straight back. The engine and bench actions call start_up first, while the help and
 * version texts are printed without it.
 */
#include "front/command_line.h"

#include <cstdio>
#include <cstring>

#include "front/engine/bench_command.h"
#include "front/uci/uci_loop.h"
#include "front/xboard/command_loop.h"

#ifndef BRIMVALE_VERSION
#error "the build defines BRIMVALE_VERSION"
#endif

namespace {

constexpr int USAGE_ERROR_STATUS = 2;

constexpr const char* USAGE_TEXT =
    "Usage: brimvale [bench | --help | --version]\n"
    "\n"
    "brimvale is a chess engine for orthodox, Berolina, Seirawan and Spartan chess.\n"
    "Without an argument it speaks the XBoard/WinBoard protocol (version 2) on standard\n"
    "input and output, or UCI when the first line it reads is \"uci\": a GUI such as\n"
    "XBoard starts it (xboard -fcp brimvale), or type commands at its prompt (\"help\"\n"
    "lists them, \"quit\" ends it).\n"
    "\n"
    "  bench          run the fixed benchmark searches, print their node count and exit\n"
    "  -h, --help     print this text and exit\n"
    "  -v, --version  print the name and version and exit\n"
    "\n"
    "The manual page brimvale(6) describes every command.\n";

// The XBoard dialogue, unless the first line is "uci".
const other_dialogue_t UCI_DIALOGUE = {"uci", uci_loop};

int run_engine() {
  start_up();
  return command_loop(&UCI_DIALOGUE);
}

int run_bench_only() {
  start_up();
  return run_bench();
}

int print_help() {
  std::fputs(USAGE_TEXT, stdout);
  return 0;
}

int print_version() {
  std::printf("brimvale %s\n", BRIMVALE_VERSION);
  return 0;
}

// The action's return value becomes the exit status.
struct argument_row_t {
  const char* word;
  const char* alternative;  // a short form, or null
  int (*action)();
};

constexpr argument_row_t ARGUMENT_TABLE[] = {
    {"bench", nullptr, run_bench_only},
    {"--help", "-h", print_help},
    {"--version", "-v", print_version},
};

// Compares whole words, case included, and returns null when no row matches. The alternative is
// tested for null first because strcmp must not be given a null pointer.
const argument_row_t* find_argument(const char* argument) {
  for (const argument_row_t& row : ARGUMENT_TABLE)
    if (std::strcmp(argument, row.word) == 0 || (row.alternative && std::strcmp(argument, row.alternative) == 0))
      return &row;
  return nullptr;
}

// Writes to stderr, so standard output carries nothing on an error.
int usage_error(const char* what, const char* argument) {
  std::fprintf(stderr, "brimvale: %s '%s'\nTry 'brimvale --help' for more information.\n", what, argument);
  return USAGE_ERROR_STATUS;
}

}  // namespace

int run_command_line(int argc, const char* const* argv) {
  if (argc <= 1) return run_engine();
  // Checked before the lookup, so "bench 5" runs nothing and reports '5'.
  if (argc > 2) return usage_error("unexpected argument", argv[2]);
  const argument_row_t* row = find_argument(argv[1]);
  if (row) return row->action();
  // A leading dash only selects the wording: "-x" is an unknown option, "x" or an empty string an
  // unknown argument.
  return usage_error(argv[1][0] == '-' ? "unknown option" : "unknown argument", argv[1]);
}
