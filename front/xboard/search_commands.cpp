#include "front/xboard/search_commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "front/engine/bench_command.h"
#include "front/engine/game_record.h"
#include "front/engine/search_runner.h"
#include "front/output.h"
#include "front/xboard/commands.h"
#include "front/xboard/engine_settings.h"
#include "game/notation.h"
#include "game/random.h"
#include "search/bookkeeping.h"
#include "search/ponder.h"
#include "search/root_search.h"
#include "search/time_control.h"

namespace {

// An integer at the start of the text (after blanks); false, and *value unchanged, when none.
bool read_int(const char* text, long* value) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (end == text) return false;
  *value = n;
  return true;
}

int clamp_int(long value) { return value > 2147483647L ? 2147483647 : value < -2147483647L ? -2147483647 : int(value); }

// The time kept off the clock (usable_ms) covers the GUI's own delays and the clock polls'
// spacing. A clock time given in centiseconds.
int32_t clock_ms(long centiseconds) { return usable_ms((long long)centiseconds * 10); }

// A fixed time per move: the GUI flags a move that takes the whole of it.
int32_t move_time_ms(int seconds) { return usable_ms((long long)seconds * 1000); }

}  // namespace

bool command_force(const char*) {
  engine.engine_active = false;
  return true;
}

bool command_sd(const char* line) {
  int depth;
  if (std::sscanf(line, "sd %d", &depth) == 1) engine.search_depth_limit = depth;
  return true;
}

bool command_go(const char*) {
  if (current_game && !has_position()) {
    out_printf("Error (command not legal now): go\n");
    return true;
  }
  engine.engine_active = true;
  if (!current_game) return true;
  game_t* game = current_game;
  engine.engine_side = game->board.side_to_move;
  int per_control = game->moves_per_control;
  if (per_control) {
    int made = int(game->ply_count / 2 + (engine.engine_side == WHITE ? game->ply_count % 2 : 0));
    game->moves_to_go = per_control - made % per_control;
  }
  return true;
}

bool command_st(const char* line) {
  long seconds = engine.st_seconds;
  read_int(argument_after(line, 3), &seconds);
  if (seconds < 0) seconds = 0;
  if (seconds > 2000000) seconds = 2000000;
  engine.st_seconds = int(seconds);
  if (!current_game) return true;
  set_fixed_time(current_game, move_time_ms(int(seconds)));
  if (engine.nps_setting > 0) current_game->node_limit = uint64_t(engine.nps_setting) * uint64_t(seconds);
  return true;
}

bool command_random(const char*) {
  seed_random(uint32_t(std::time(nullptr)));
  return true;
}

bool command_easy(const char*) {
  engine.ponder_enabled = false;
  return true;
}

bool command_hard(const char*) {
  engine.ponder_enabled = true;
  return true;
}

void set_thinking_output(bool on) {
  output_hook_t hook = on ? out_printf : nullptr;
  set_default_post_hook(hook);
  if (current_game) current_game->post_hook = hook;
}

bool command_nopost(const char*) {
  set_thinking_output(false);
  return true;
}

bool command_post(const char*) {
  set_thinking_output(true);
  return true;
}

// Under "st" the clock is kept up to date but the fixed time per move stays in force.
bool command_time(const char* line) {
  long centiseconds;
  if (!current_game || !read_int(argument_after(line, 5), &centiseconds)) return true;
  current_game->time_left[WHITE] = current_game->time_left[BLACK] = clock_ms(centiseconds);
  if (engine.st_seconds == 0) set_clock_control(current_game);
  return true;
}

bool command_nps(const char* line) {
  long nps;
  if (!read_int(argument_after(line, 4), &nps)) return true;
  engine.nps_setting = clamp_int(nps);
  if (!current_game) return true;
  bool both = engine.st_seconds > 0 && engine.nps_setting > 0;
  current_game->node_limit = both ? uint64_t(engine.st_seconds) * uint64_t(engine.nps_setting) : 0;
  return true;
}

bool command_maxnodes(const char* line) {
  if (!current_game) return true;
  const char* text = argument_after(line, 9);
  char* end = nullptr;
  unsigned long long n = std::strtoull(text, &end, 10);
  current_game->node_limit = end == text || *text == '-' ? 0 : n;
  return true;
}

namespace {

void apply_level(game_t* game, const level_t& level) {
  game->time_left[WHITE] = game->time_left[BLACK] = level.base_ms;
  game->increment[WHITE] = game->increment[BLACK] = level.increment_ms;
  game->moves_per_control = game->moves_to_go = level.moves;
  set_clock_control(game);
}

}  // namespace

// "level MPS BASE INC" or "level MPS MIN:SEC INC"; the increment may have a decimal fraction
// ("level 0 0:10 0.1").
bool command_level(const char* line) {
  if (!current_game) return true;
  game_t* game = current_game;
  game->moves_per_control = game->moves_to_go = 0;
  game->increment[WHITE] = game->increment[BLACK] = 0;
  const char* text = argument_after(line, 6);
  int moves = 0, minutes = 0, seconds = 0, used = 0;
  bool parsed = std::strchr(text, ':')
                    ? std::sscanf(text, "%d %d:%d%n", &moves, &minutes, &seconds, &used) == 3
                    : std::sscanf(text, "%d %d%n", &moves, &minutes, &used) == 2;
  if (!parsed) return true;
  double increment = std::strtod(text + used, nullptr);
  if (!(increment > 0) || increment > 1e6) increment = 0;
  long long base = ((long long)minutes * 60 + seconds) * 1000;
  if (base > 200 && increment == 0) base -= 200;
  if (base < 0) base = 0;
  if (base > 2147483647LL) base = 2147483647LL;
  last_level = {true, moves > 0 ? moves : 0, int32_t(base), int32_t(increment * 1000 + 0.5)};
  engine.st_seconds = 0;  // a clock control replaces a fixed time per move
  apply_level(game, last_level);
  return true;
}

void reset_engine_for_new_game() {
  engine.search_depth_limit = ROOT_DEPTH_CAP;
  engine.nps_setting = -1;
  engine.engine_side = BLACK;
  engine.engine_active = true;
}

void carry_time_control(game_t* game) {
  if (engine.st_seconds > 0)
    set_fixed_time(game, move_time_ms(engine.st_seconds));
  else if (last_level.set)
    apply_level(game, last_level);
}

bool command_analyze(const char*) {
  if (!current_game) return false;
  set_thinking_output(true);
  engine.engine_active = false;
  current_game->analysing = 1;
  search_state.result_settled = false;
  return true;
}

void send_hint() {
  if (!current_game) return;
  // While the engine ponders, the reply it expects is the move it ponders on.
  move_t hint = current_game->ponder_move ? current_game->ponder_move : pondered_move();
  if (!hint) return;
  char text[MOVE_TEXT_SIZE];
  out_printf("Hint: %s\n", move_to_text(hint, text));
}

// The game is over: the engine neither moves nor ponders in it any more.
bool command_result(const char*) {
  engine.engine_active = false;
  if (current_game) current_game->ponder_move = 0;
  return true;
}

bool command_hint(const char*) {
  if (!current_game) return false;
  send_hint();
  return true;
}

bool command_bench(const char*) {
  run_bench();
  return true;
}
