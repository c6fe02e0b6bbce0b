#include "front/xboard/search_handlers.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "front/engine/game_record.h"
#include "front/engine/move_entry.h"
#include "front/input_poll.h"
#include "front/output.h"
#include "front/xboard/command_table.h"
#include "front/xboard/engine_settings.h"
#include "front/xboard/game_commands.h"
#include "front/xboard/search_commands.h"
#include "game/fen.h"
#include "game/make_move.h"
#include "game/random.h"
#include "search/bookkeeping.h"
#include "search/time_control.h"

char in_search_line[LINE_BUFFER_SIZE];

namespace {

constexpr int KEPT_LINE_SLOTS = 8;

// Lines kept for the command loop, first in first out.
struct kept_lines_t {
  char lines[KEPT_LINE_SLOTS][LINE_BUFFER_SIZE];
  int first;
  int count;
};
kept_lines_t kept;
bool input_ended = false;

bool keep_line(const char* line) {
  if (kept.count == KEPT_LINE_SLOTS) return false;
  char* slot = kept.lines[(kept.first + kept.count) % KEPT_LINE_SLOTS];
  std::snprintf(slot, LINE_BUFFER_SIZE, "%s", line);
  kept.count++;
  return true;
}

// One waiting line into in_search_line, trimmed; false when none waits or input has ended.
bool read_waiting_line() {
  if (!input_waiting()) return false;
  if (!read_line(in_search_line, sizeof in_search_line)) {
    input_ended = true;
    return false;
  }
  trim_line_end(in_search_line);
  return true;
}

bool contains(const char* line, const char* word) { return std::strstr(line, word) != nullptr; }

// Block until "resume"; the paused time does not count as thinking. False when input ended first.
bool pause_search(game_t* game) {
  uint64_t paused_at = read_clock_us();
  while (read_line(in_search_line, sizeof in_search_line)) {
    if (contains(in_search_line, "resume")) {
      game->search_start += read_clock_us() - paused_at;
      return true;
    }
  }
  input_ended = true;
  return false;
}

// Lines the command loop must handle before the engine may go on thinking: they change the game,
// the engine's side or its limits. Everything else can wait for the move.
bool needs_command_loop(const char* line) {
  static const command_handler_t CHANGING[] = {
      command_variant, command_new,  command_memory,  command_analyze, command_force,
      command_undo,    command_remove, command_setboard, command_readfen, command_sd,
      command_go,      command_st,   command_level,   command_nps,     command_maxnodes,
      command_move_or_illegal,
  };
  command_handler_t handler = find_command(line)->handler;
  for (command_handler_t h : CHANGING)
    if (h == handler) return true;
  return false;
}

}  // namespace

bool take_kept_line(char* line, size_t size) {
  if (kept.count == 0 || size == 0) return false;
  std::snprintf(line, size, "%s", kept.lines[kept.first]);
  kept.first = (kept.first + 1) % KEPT_LINE_SLOTS;
  kept.count--;
  return true;
}

bool kept_line_waiting() { return kept.count > 0; }
bool input_has_ended() { return input_ended; }

// At the end of input the search goes on to its own limits; the loop then meets the end.
bool search_input_handler(game_t* game) {
  // With no room to keep another line the search stops rather than read one it would lose.
  if (kept.count == KEPT_LINE_SLOTS) return input_waiting();
  if (!read_waiting_line()) return false;
  const char* line = in_search_line;
  if (std::strncmp(line, "result", 6) == 0) return false;  // whatever its comment says
  if (contains(line, "random")) seed_random(uint32_t(std::time(nullptr)));
  else if (contains(line, "easy")) engine.ponder_enabled = false;
  else if (contains(line, "hard")) engine.ponder_enabled = true;
  else if (contains(line, "nopost")) set_thinking_output(false);
  else if (contains(line, "post")) set_thinking_output(true);
  else if (line[0] == '?') return true;
  else if (contains(line, "otim") || contains(line, "time")) return false;
  else if (contains(line, "pause")) return !pause_search(game);  // no "resume" ever came: stop
  else if (std::strcmp(line, "quit") == 0) quit_program();
  else if (keep_line(line) && needs_command_loop(line)) return true;  // "ping" waits for the move
  return false;
}

bool analysis_input_handler(game_t* game) {
  if (!read_waiting_line()) {
    if (!input_ended) return false;
    game->analysing = 0;  // nothing more will come: leave analysis so the program can end
    return true;
  }
  search_state.result_settled = false;
  const char* line = in_search_line;
  if (contains(line, "undo")) {
    if (game->ply_count > 0) take_back(game);
    return true;
  }
  if (contains(line, "new")) {
    game_reset(game);
    game->analysing = 1;  // a new position to analyse; "exit" leaves analysis
    game->pondering = 1;
    return true;
  }
  if (contains(line, "exit")) {
    game->analysing = 0;
    return true;
  }
  if (contains(line, "setboard")) {
    // With no position to analyse the analysis loop is left; the command loop answers what comes
    // until a position is set up, and analysis then goes on.
    if (!set_up_fen(setboard_fen(line))) game->input_check = nullptr;
    return true;
  }
  if (line[0] == '.') return false;
  if (contains(line, "hint")) {
    send_hint();
    return false;
  }
  if (contains(line, "bk")) return false;
  if (std::strcmp(line, "quit") == 0) quit_program();
  if (contains(line, "ping")) {
    out_printf("pong %s\n", argument_after(line, 5));
    return false;
  }
  return play_typed_move(game, line);
}
