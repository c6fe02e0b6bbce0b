#include "front/uci/uci_loop.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "front/engine/game_record.h"
#include "front/line_reader.h"
#include "front/output.h"
#include "front/uci/uci_arguments.h"
#include "front/uci/uci_go.h"
#include "front/uci/uci_info.h"
#include "front/uci/uci_input.h"
#include "front/uci/uci_options.h"
#include "front/uci/uci_queries.h"
#include "game/fen_write.h"
#include "game/long_algebraic.h"

#ifndef BRIMVALE_VERSION
#error "the build defines BRIMVALE_VERSION"
#endif

namespace {

constexpr int WORD_SIZE = 32;

char command_line[LINE_BUFFER_SIZE];

// "debug on": the search log, line by line, as info strings.
bool debug_mode = false;
char debug_text[UCI_INFO_SIZE];

int debug_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
int debug_log(const char* format, ...) {
  size_t used = std::strlen(debug_text);
  va_list arguments;
  va_start(arguments, format);
  int written = std::vsnprintf(debug_text + used, sizeof debug_text - used, format, arguments);
  va_end(arguments);
  for (char* end; (end = std::strchr(debug_text, '\n'));) {
    *end = '\0';
    out_printf("info string %s\n", debug_text);
    std::memmove(debug_text, end + 1, std::strlen(end + 1) + 1);
  }
  // A piece too long for the buffer is sent as it stands.
  if (std::strlen(debug_text) >= sizeof debug_text - 1) {
    out_printf("info string %s\n", debug_text);
    debug_text[0] = '\0';
  }
  return written;
}

void set_game_hooks(game_t* game) {
  if (!game) return;
  game->print_hook = debug_mode ? debug_log : nullptr;
  game->post_hook = nullptr;
  game->report_hook = uci_report;
}

void command_uci(const char*) {
  out_printf("id name brimvale %s\n", BRIMVALE_VERSION);
  out_printf("id author the brimvale developers\n");
  send_uci_options();
  out_printf("uciok\n");
}

void command_debug(const char* arguments) {
  char word[WORD_SIZE];
  if (!next_word(&arguments, word, sizeof word) || (std::strcmp(word, "on") && std::strcmp(word, "off"))) {
    out_printf("info string debug: on or off expected\n");
    return;
  }
  debug_mode = std::strcmp(word, "on") == 0;
  set_default_print_hook(debug_mode ? debug_log : nullptr);
  set_game_hooks(current_game);
}

void command_isready(const char*) { out_printf("readyok\n"); }

void command_setoption(const char* arguments) {
  setoption_arguments_t option;
  read_setoption_arguments(arguments, &option);
  if (!option.valid) {
    out_printf("info string %s\n", option.problem);
    return;
  }
  set_uci_option(option);
}

void command_register(const char*) {}

void command_ucinewgame(const char*) {
  if (!new_game_record()) out_printf("info string out of memory for the game\n");
}

// The moves after "position ... moves", each matched against the legal moves and played, until one
// is not legal there.
void play_moves(const char* moves) {
  char word[64];
  while (next_word(&moves, word, sizeof word)) {
    move_t move = find_long_algebraic(&legal_moves, word);
    if (!move || !play_move(move)) {
      out_printf("info string position: %s is no legal move here; it and the moves after it are not played\n", word);
      return;
    }
  }
}

void command_position(const char* arguments) {
  position_arguments_t position;
  read_position_arguments(arguments, &position);
  if (!position.valid) {
    out_printf("info string %s\n", position.problem);
    return;
  }
  if (!current_game && !new_game_record()) {
    out_printf("info string out of memory for the game\n");
    return;
  }
  // A UCI front end's FEN names every piece that may gate; the variant's own start FEN does not.
  fen_error_t error = position.start_position ? set_position_fen(current_game->start_fen, FEN_OWN_TEXT)
                                              : set_position_fen(position.fen, FEN_FROM_UCI);
  if (error != FEN_OK) {
    out_printf("info string position: illegal position, %s; no position until a sound one\n",
               fen_error_text(error));
    return;
  }
  if (position.moves) play_moves(position.moves);
}

void command_go(const char* arguments) { uci_go(arguments); }

// Not UCI's own: the position as a FEN line, to check what "position" set up.
void command_fen(const char*) {
  if (!position_at_hand("fen")) return;
  char text[FEN_TEXT_SIZE];
  write_fen(current_game, text, sizeof text);
  out_printf("info string %s\n", text);
}

// "stop" and "ponderhit" with no search running: a late one is no fault.
void ignore_command(const char*) {}

[[noreturn]] void command_quit(const char*) { quit_program(); }

struct uci_command_t {
  const char* word;
  void (*handler)(const char* arguments);
};

const uci_command_t COMMANDS[] = {
    {"uci", command_uci},
    {"debug", command_debug},
    {"isready", command_isready},
    {"setoption", command_setoption},
    {"register", command_register},
    {"ucinewgame", command_ucinewgame},
    {"position", command_position},
    {"go", command_go},
    {"stop", ignore_command},
    {"ponderhit", ignore_command},
    {"quit", command_quit},
    {"fen", command_fen},
    {"legal", query_legal},
    {"result", query_result},
    {"incheck", query_incheck},
    {"checkfen", query_checkfen},
    {"san", query_san},
};

const uci_command_t* find_command(const char* word) {
  for (const uci_command_t& command : COMMANDS)
    if (std::strcmp(command.word, word) == 0) return &command;
  return nullptr;
}

// As UCI asks, words before the first command word are passed over ("joho debug on" is "debug
// on"); a line without one is answered and otherwise ignored.
void perform(const char* line) {
  char word[WORD_SIZE];
  const char* rest = line;
  const char* skipped_to = line;
  while (next_word(&rest, word, sizeof word)) {
    if (const uci_command_t* command = find_command(word)) {
      if (skipped_to != line) out_printf("info string unknown words before %s ignored\n", word);
      command->handler(rest);
      return;
    }
    skipped_to = rest;
  }
  if (skipped_to != line) out_printf("info string unknown command: %s\n", line);
}

}  // namespace

void uci_loop(const char* first_line) {
  set_default_print_hook(nullptr);
  set_default_post_hook(nullptr);
  set_default_report_hook(uci_report);
  set_game_hooks(current_game);
  perform(first_line);
  for (;;) {
    uci_next_line(command_line, sizeof command_line);
    perform(command_line);
  }
}
