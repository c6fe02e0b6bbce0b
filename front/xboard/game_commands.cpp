#include "front/xboard/game_commands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "eval/evaluate.h"
#include "front/engine/move_entry.h"
#include "front/engine/typed_move.h"
#include "front/output.h"
#include "front/xboard/commands.h"
#include "front/xboard/display.h"
#include "front/xboard/engine_turn.h"
#include "front/xboard/move_reply.h"
#include "front/xboard/search_commands.h"
#include "game/attacks.h"
#include "game/fen.h"
#include "game/fen_write.h"
#include "game/make_move.h"
#include "game/notation.h"
#include "game/variants.h"
#include "movegen/move_lists.h"
#include "movegen/perft.h"
#include "search/time_control.h"

namespace {

constexpr int READFEN_LINE_LIMIT = 4096;
constexpr unsigned MAX_PERFT_DEPTH = 32;

// Tell the user when the game's table is smaller than "memory" asked for.
void report_table_size(const game_t* game) {
  if (!table_short_of_request(game)) return;
  out_printf("telluser Not enough memory for %zu hash entries; using %zu entries (%zu MB)\n",
             memory_entries, game->tt_entries,
             size_t(uint64_t(game->tt_entries) * TT_SLOT_BYTES >> 20));
}

// A new game of the chosen variant from the start position in force.
bool start_game_as_set() {
  if (new_game_record()) {
    report_table_size(current_game);
    carry_time_control(current_game);
    return true;
  }
  out_printf("telluser Could not initialise game!\n");
  return false;
}

bool start_new_game() {
  // Each new Fischer random game draws its start position.
  if (game_constructor == fischerandom_setup) fischerandom_start = draw_fischerandom_start();
  return start_game_as_set();
}

// "setboard" and "readfen" create the game they need.
bool ensure_game() {
  if (current_game) return true;
  return start_new_game();
}

// An EPD line holds the first four fields of a FEN, then operations ("bm Nf3; id ..."): only
// those four fields are the position.
void keep_epd_position(char* text) {
  char* p = text;
  for (int field = 0; field < 4 && *p; field++) {
    while (*p == ' ') p++;
    while (*p && *p != ' ') p++;
  }
  *p = '\0';
}

// Room in the history for a counting walk; the user is told when there is none.
bool room_to_count() {
  if (game_reserve_history(current_game)) return true;
  out_printf("telluser Out of memory for the game record\n");
  return false;
}

// The variant names XBoard sends, with the engine layer's name for each.
struct variant_word_t {
  const char* word;
  const char* name;
};

constexpr variant_word_t VARIANT_WORDS[] = {
    {"normal", "chess"},       {"berolina", "berolina"},         {"spartan", "spartan"},
    {"seirawan", "seirawan"}, {"fischerandom", "fischerandom"},
};

// A count needs a position ("Error (command not legal now)" without one) and a depth it can
// reach: one past MAX_PERFT_DEPTH is a bad argument rather than a cap, as a count that deep would
// never end.
bool counting_depth(const char* line, int64_t minimum, int64_t* depth) {
  if (!has_position()) {
    out_printf("Error (command not legal now): %s\n", line);
    return false;
  }
  number_read_t number = read_only_number(command_arguments(line), minimum, MAX_PERFT_DEPTH);
  if (number.status == NUMBER_CAPPED) number.status = NUMBER_BAD;
  if (!usable_number(line, number)) return false;
  *depth = number.value;
  return true;
}

}  // namespace

void send_highlight(game_t* game, int square) {
  if (!game) return;
  bitboard_t targets = 0, red = 0;
  for (int i = 0; i < legal_moves.count; i++) {
    move_t move = legal_moves.moves[i];
    if (move_pickups(move) == 0 || move_from_square(move) != square) continue;
    bitboard_t target = bitboard_t(1) << move_to_square(move);
    targets |= target;
    if (move_is_capture(move)) red |= target;
  }
  char text[8 * 9 + 1];
  int n = 0;
  for (int rank = 7; rank >= 0; rank--) {
    int empty = 0;
    for (int file = 0; file < 8; file++) {
      bitboard_t bit = bitboard_t(1) << make_square(file, rank);
      if (!(targets & bit)) {
        empty++;
        continue;
      }
      if (empty) text[n++] = char('0' + empty), empty = 0;
      text[n++] = red & bit ? 'R' : 'Y';
    }
    if (empty) text[n++] = char('0' + empty);
    if (rank) text[n++] = '/';
  }
  text[n] = '\0';
  out_printf("highlight %s\n", text);
}

// Read as XBoard writes and plays a loaded position. The reason goes on a comment line after the
// protocol's answer.
bool set_up_fen(const char* fen) {
  forget_sent_result();
  fen_error_t error = set_position_fen(fen, FEN_FROM_XBOARD);
  if (error == FEN_OK) return true;
  out_printf("tellusererror Illegal position\n# %s\n", fen_error_text(error));
  return false;
}

const char* setboard_fen(const char* line) {
  const char* fen = std::strchr(line, ' ');
  fen = fen ? fen : "";
  while (*fen == ' ') fen++;
  return fen;
}

// A name the engine does not play keeps the game in progress.
bool command_variant(const char* line) {
  const char* name = command_arguments(line);
  if (!*name) {
    out_printf("Error (bad argument): %s\n", line);
    return true;
  }
  const variant_word_t* chosen = nullptr;
  for (const variant_word_t& v : VARIANT_WORDS)
    if (std::strcmp(name, v.word) == 0) chosen = &v;
  if (!chosen) {
    out_printf("Error (unsupported variant): %s\n", name);
    return true;
  }
  choose_variant(chosen->name);
  if (!start_new_game()) return false;
  reset_engine_for_new_game();  // as after "new": the engine plays Black, with default limits
  // XBoard knows no Berolina pawns: it takes their moves from the first engine.
  if (game_constructor == berolina_setup) out_printf("piece P& fmFfceWifmnA\n");
  return true;
}

bool command_new(const char*) {
  if (!start_new_game()) return false;
  reset_engine_for_new_game();
  return true;
}

// A start number past 959 names no position: refused rather than capped.
bool command_chess960(const char* line) {
  number_read_t number = read_only_number(command_arguments(line), 0, FISCHERANDOM_POSITIONS - 1);
  if (number.status == NUMBER_CAPPED) number.status = NUMBER_BAD;
  if (!usable_number(line, number)) return true;
  choose_variant("fischerandom");
  fischerandom_start = int(number.value);
  if (!start_game_as_set()) return false;
  reset_engine_for_new_game();
  return true;
}

// At least a megabyte (as UCI's Hash), at most the table the machine can hold.
bool command_memory(const char* line) {
  int64_t megabytes;
  int64_t cap = int64_t(std::min<uint64_t>(table_megabytes_cap(), INT64_MAX));
  if (!number_argument(line, 1, cap, &megabytes)) return true;
  set_table_megabytes(uint64_t(megabytes));
  if (current_game) report_table_size(current_game);
  return true;
}

bool command_undo(const char*) {
  take_back_moves(1);
  return true;
}

bool command_remove(const char*) {
  take_back_moves(2);
  return true;
}

bool command_setboard(const char* line) {
  if (!ensure_game()) return false;
  set_up_fen(setboard_fen(line));
  return true;
}

bool command_eval(const char*) {
  if (!has_position()) return false;
  const board_t& board = current_game->board;
  plain_printf("%d\n", int(int16_t(evaluate(&board, board.side_to_move))));
  return true;
}

bool command_readfen(const char* line) {
  const char* name = argument_after(line, 8);
  while (*name == ' ') name++;
  if (!*name) {
    out_printf("Error (bad argument): %s\n", line);
    return true;
  }
  FILE* file = std::fopen(name, "r");
  char text[READFEN_LINE_LIMIT + 1];
  bool got = file && std::fgets(text, sizeof text, file) != nullptr;
  if (file) std::fclose(file);
  if (!got) {
    out_printf("Error (cannot read file): %s\n", line);
    return true;
  }
  text[std::strcspn(text, "\r\n")] = '\0';
  if (std::strncmp(line, "readepd", 7) == 0) keep_epd_position(text);
  if (!ensure_game()) return false;
  set_up_fen(text);
  return true;
}

bool command_lift(const char* line) {
  if (!has_position()) return true;
  const char* rest = argument_after(line, 5);
  for (int square = 0; square < SQUARE_COUNT; square++)
    if (square_names[square] && std::strstr(rest, square_names[square]))
      send_highlight(current_game, square);
  return true;
}

bool command_board(const char*) {
  if (has_position()) print_board(current_game);
  return true;
}

bool command_moves(const char*) {
  if (has_position()) {
    char text[MOVE_TEXT_SIZE];
    plain_printf("%d moves\n", legal_moves.count);
    for (int i = 0; i < legal_moves.count; i++)
      plain_printf("%s ", move_to_text(legal_moves.moves[i], text));
  }
  plain_printf("\n");
  return true;
}

bool command_show(const char*) {
  print_position(current_game);
  return true;
}

bool command_fen(const char*) {
  if (!has_position()) return true;
  char text[FEN_TEXT_SIZE];
  write_fen(current_game, text, sizeof text);
  plain_printf("%s\n", text);
  return true;
}

bool command_perft(const char* line) {
  int64_t depth;
  if (!counting_depth(line, 0, &depth)) return true;
  if (!room_to_count()) return true;
  uint64_t start = read_clock_us();
  uint64_t nodes = perft(current_game, int(depth));
  uint64_t ms = (read_clock_us() - start) / 1000;
  plain_printf("nodes %llu time %llu nps %llu\n", (unsigned long long)nodes, (unsigned long long)ms,
               (unsigned long long)(nodes * 1000 / (ms ? ms : 1)));
  return true;
}

bool command_divide(const char* line) {
  int64_t depth;
  if (!counting_depth(line, 1, &depth)) return true;
  if (!room_to_count()) return true;
  game_t* game = current_game;
  movelist_t roots;
  generate_legal_moves(game, &roots);
  uint64_t total = 0;
  char text[MOVE_REPLY_SIZE];
  for (int i = 0; i < roots.count; i++) {
    make_move(game, roots.moves[i]);
    uint64_t leaves = perft(game, int(depth) - 1);
    take_back(game);
    total += leaves;
    plain_printf("%s %llu\n", move_reply_text(roots.moves[i], text), (unsigned long long)leaves);
  }
  plain_printf("total %llu\n", (unsigned long long)total);
  return true;
}

bool play_typed_move(game_t* game, const char* line) {
  bool ambiguous = false;
  if (line[0] == '\0' || enter_move(game, line, &ambiguous)) return true;
  out_printf("Illegal move%s: %s\n", ambiguous ? " (ambiguous)" : "", line);
  return false;
}

bool command_move_or_illegal(const char* line) {
  if (line[0] == '\0') return true;  // a blank line is no command
  if (!move_shaped(line)) out_printf("Error (unknown command): %s\n", line);
  else if (!has_position()) out_printf("Illegal move: %s\n", line);
  else play_typed_move(current_game, line);
  return true;
}
