#include "front/xboard/search_commands.h"

#include <algorithm>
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

// The ranges of the numeric settings. A clock may have run past zero ("time -120"); its
// centiseconds and every other time are held where their milliseconds fit 32 bits.
constexpr int64_t MAX_CENTISECONDS = INT32_MAX / 10;
constexpr int64_t MAX_MOVE_SECONDS = 2000000;
constexpr int64_t MAX_LEVEL_MOVES = 1000000;
constexpr int64_t MAX_LEVEL_MINUTES = INT32_MAX / 60000;
constexpr int64_t MAX_INCREMENT_MS = INT32_MAX;

// The time kept off the clock (usable_ms) covers the GUI's own delays and the clock polls'
// spacing. A clock time given in centiseconds.
int32_t clock_ms(int64_t centiseconds) { return usable_ms((long long)centiseconds * 10); }

// A fixed time per move: the GUI flags a move that takes the whole of it.
int32_t move_time_ms(int seconds) { return usable_ms((long long)seconds * 1000); }

// The nodes of a fixed time at the rate "nps": XBoard then charges the reported nodes as time,
// so the same margin is kept off.
uint64_t nps_node_limit(int seconds) { return uint64_t(engine.nps_setting) * uint64_t(move_time_ms(seconds)) / 1000u; }

}  // namespace

bool command_force(const char*) {
  engine.engine_active = false;
  return true;
}

bool command_sd(const char* line) {
  int64_t depth;
  if (number_argument(line, 1, ROOT_DEPTH_CAP, &depth)) engine.search_depth_limit = int(depth);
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
  int64_t seconds;
  if (!number_argument(line, 1, MAX_MOVE_SECONDS, &seconds)) return true;
  engine.st_seconds = int(seconds);
  if (!current_game) return true;
  set_fixed_time(current_game, move_time_ms(int(seconds)));
  if (engine.nps_setting > 0) current_game->node_limit = nps_node_limit(int(seconds));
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
  int64_t centiseconds;
  if (!number_argument(line, -MAX_CENTISECONDS, MAX_CENTISECONDS, &centiseconds) || !current_game)
    return true;
  current_game->time_left[WHITE] = current_game->time_left[BLACK] = clock_ms(centiseconds);
  if (engine.st_seconds == 0) set_clock_control(current_game);
  return true;
}

// The opponent's clock is not used; its number is checked all the same.
bool command_otim(const char* line) {
  int64_t centiseconds;
  number_argument(line, -MAX_CENTISECONDS, MAX_CENTISECONDS, &centiseconds);
  return true;
}

bool command_nps(const char* line) {
  int64_t nps;
  if (!number_argument(line, 0, INT32_MAX, &nps)) return true;
  engine.nps_setting = int(nps);
  if (!current_game) return true;
  bool both = engine.st_seconds > 0 && engine.nps_setting > 0;
  current_game->node_limit = both ? nps_node_limit(engine.st_seconds) : 0;
  return true;
}

// 0: no limit.
bool command_maxnodes(const char* line) {
  int64_t nodes;
  if (number_argument(line, 0, INT64_MAX, &nodes) && current_game)
    current_game->node_limit = uint64_t(nodes);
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

namespace {

constexpr size_t WORD_SIZE = 32;

// The next blank-separated word of the text into `word` (cut short to fit); the text after it.
const char* next_word(const char* text, char word[WORD_SIZE]) {
  text += std::strspn(text, " \t");
  size_t length = std::strcspn(text, " \t");
  std::snprintf(word, WORD_SIZE, "%.*s", int(length < WORD_SIZE ? length : WORD_SIZE - 1), text);
  return text + length;
}

// Whole seconds with an optional decimal fraction ("0.1") as milliseconds.
number_read_t read_seconds_as_ms(char* word) {
  char* point = std::strchr(word, '.');
  const char* fraction = "";
  if (point) *point = '\0', fraction = point + 1;
  number_read_t seconds = read_only_number(word, 0, MAX_INCREMENT_MS / 1000);
  if (seconds.status == NUMBER_BAD || std::strspn(fraction, "0123456789") != std::strlen(fraction))
    return {NUMBER_BAD, 0, word};
  int64_t ms = seconds.value * 1000;
  for (int64_t scale = 100; *fraction && scale > 0; fraction++, scale /= 10) ms += (*fraction - '0') * scale;
  return {seconds.status, std::min(ms, MAX_INCREMENT_MS), word};
}

// "MPS BASE INC" or "MPS MIN:SEC INC"; false, after the answer, when a number is bad.
bool read_level(const char* line, level_t* level) {
  char moves_word[WORD_SIZE], base_word[WORD_SIZE], increment_word[WORD_SIZE], rest[WORD_SIZE];
  const char* text = next_word(command_arguments(line), moves_word);
  text = next_word(next_word(text, base_word), increment_word);
  next_word(text, rest);
  number_read_t moves = read_only_number(moves_word, 0, MAX_LEVEL_MOVES);
  char* colon = std::strchr(base_word, ':');
  if (colon) *colon = '\0';
  number_read_t minutes = read_only_number(base_word, 0, MAX_LEVEL_MINUTES);
  number_read_t seconds = colon ? read_only_number(colon + 1, 0, 59) : number_read_t{NUMBER_OK, 0, ""};
  if (seconds.status == NUMBER_CAPPED || rest[0]) seconds.status = NUMBER_BAD;
  number_read_t increment = read_seconds_as_ms(increment_word);
  for (const number_read_t& number : {moves, minutes, seconds, increment})
    if (number.status == NUMBER_BAD) return usable_number(line, number);
  // Each cap is told in the number's own unit.
  number_read_t increment_seconds = {increment.status, increment.value / 1000, increment.end};
  for (const number_read_t& number : {moves, minutes, increment_seconds}) usable_number(line, number);
  long long base = (minutes.value * 60 + seconds.value) * 1000;
  if (base > 200 && increment.value == 0) base -= 200;
  *level = {true, int(moves.value), int32_t(std::min<long long>(base, INT32_MAX)),
            int32_t(increment.value)};
  return true;
}

}  // namespace

// "level MPS BASE INC" or "level MPS MIN:SEC INC"; the increment may have a decimal fraction
// ("level 0 0:10 0.1").
bool command_level(const char* line) {
  level_t level;
  if (!read_level(line, &level)) return true;
  last_level = level;
  engine.st_seconds = 0;  // a clock control replaces a fixed time per move
  if (current_game) apply_level(current_game, last_level);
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
  if (!has_position()) return;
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
