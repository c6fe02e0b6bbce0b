#include "front/xboard/search_handlers.h"

#include <cinttypes>
#include <cstring>

#include "front/engine/game_record.h"
#include "front/input_poll.h"
#include "front/line_reader.h"
#include "front/output.h"
#include "front/xboard/command_table.h"
#include "front/xboard/exclusion_commands.h"
#include "front/xboard/game_commands.h"
#include "front/kept_lines.h"
#include "front/xboard/move_reply.h"
#include "front/xboard/pause.h"
#include "front/xboard/search_commands.h"
#include "game/make_move.h"
#include "search/bookkeeping.h"
#include "search/root_exclusion.h"
#include "search/time_control.h"

namespace {

enum search_mode_t { THINKING, PONDERING, ANALYSING };

enum line_action_t {
  IGNORE,         // nothing to do
  HANDLE,         // handled now; the search goes on
  KEEP,           // kept for the command loop; the search goes on ("ping" waits for the move)
  KEEP_AND_STOP,  // kept; the search stops (its move, if it has one, is played first)
  STOP,           // the search stops and plays its move ("?")
  WITHDRAW,       // kept; the search stops and its move is not played
  STATUS,         // the analysis status line
  PAUSE,
  QUIT,
};

struct line_rule_t {
  const char* word;  // a command table row's word, or the first word of the line
  line_action_t action[3];  // by search_mode_t
};

// Lines not listed: kept for after the move while thinking (a console command, an option), and
// the end of pondering or of the analysis search otherwise (a move, a mode change, an option,
// anything unknown). The lines the engine ignores are ignored in every search.
constexpr line_action_t DEFAULT_ACTION[] = {KEEP, KEEP_AND_STOP, KEEP_AND_STOP};

const line_rule_t LINE_RULES[] = {
    {"?", {STOP, IGNORE, IGNORE}},
    {"exclude", {KEEP, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"include", {KEEP, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"force", {WITHDRAW, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"new", {WITHDRAW, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"variant", {WITHDRAW, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"setboard", {WITHDRAW, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"readfen", {WITHDRAW, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"undo", {WITHDRAW, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"remove", {WITHDRAW, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"result", {WITHDRAW, KEEP_AND_STOP, KEEP_AND_STOP}},
    {"go", {IGNORE, KEEP_AND_STOP, KEEP_AND_STOP}},  // while thinking the engine plays the side on move
    {"ping", {KEEP, HANDLE, HANDLE}},
    {"time", {IGNORE, HANDLE, HANDLE}},
    {"otim", {IGNORE, IGNORE, IGNORE}},
    {"post", {HANDLE, HANDLE, HANDLE}},
    {"nopost", {HANDLE, HANDLE, HANDLE}},
    {"easy", {HANDLE, HANDLE, HANDLE}},
    {"hard", {HANDLE, HANDLE, HANDLE}},
    {"random", {HANDLE, HANDLE, HANDLE}},
    {"level", {KEEP_AND_STOP, HANDLE, HANDLE}},
    {"st", {KEEP_AND_STOP, HANDLE, HANDLE}},
    {"sd", {KEEP_AND_STOP, HANDLE, HANDLE}},
    {"nps", {KEEP_AND_STOP, HANDLE, HANDLE}},
    {"maxnodes", {KEEP_AND_STOP, HANDLE, HANDLE}},
    {"hint", {KEEP, HANDLE, HANDLE}},
    {"lift", {KEEP, HANDLE, HANDLE}},
    {"put", {KEEP, HANDLE, HANDLE}},
    {"computer", {IGNORE, IGNORE, IGNORE}},
    {"draw", {IGNORE, IGNORE, IGNORE}},
    {"name", {IGNORE, IGNORE, IGNORE}},
    {"rating", {IGNORE, IGNORE, IGNORE}},
    {"ics", {IGNORE, IGNORE, IGNORE}},
    {"cores", {IGNORE, IGNORE, IGNORE}},
    {"egtpath", {IGNORE, IGNORE, IGNORE}},
    {"hover", {IGNORE, IGNORE, IGNORE}},
    {"accepted", {IGNORE, IGNORE, IGNORE}},
    {"rejected", {IGNORE, IGNORE, IGNORE}},
    {".", {IGNORE, IGNORE, STATUS}},
    {"bk", {IGNORE, IGNORE, IGNORE}},
    {"resume", {IGNORE, IGNORE, IGNORE}},
    {"pause", {PAUSE, PAUSE, PAUSE}},
    {"quit", {QUIT, QUIT, QUIT}},
};

char in_search_line[LINE_BUFFER_SIZE];
bool move_withdrawn = false;

// Limits a handled line set while a search ran, for the next search.
struct held_limits_t {
  bool time_up_held;
  game_callback_t time_up;
  bool node_limit_held;
  uint64_t node_limit;
};
held_limits_t held = {false, nullptr, false, 0};

// The line is the command of the table row with this word, matched as the command loop matches it
// ("quit now" is no "quit" but an unknown command).
bool is_command(const char* line, const char* word) {
  const char* row_word = find_command(line)->word;
  return row_word && std::strcmp(row_word, word) == 0;
}

line_action_t action_for(const char* line, search_mode_t mode) {
  if (line[0] == '\0') return IGNORE;  // a blank line is no command
  const char* word = find_command(line)->word;
  for (const line_rule_t& rule : LINE_RULES)
    if (word && std::strcmp(word, rule.word) == 0) return rule.action[mode];
  return DEFAULT_ACTION[mode];
}

// One waiting line into in_search_line, trimmed at both ends as the command loop takes it; false
// when none waits. The end of input ends the program: nobody is left to read a move.
bool read_waiting_line() {
  if (!input_waiting()) return false;
  read_status_t status = read_line(in_search_line, sizeof in_search_line);
  if (status == READ_END) quit_program();
  if (status == READ_TOO_LONG) out_printf("Error (line too long)\n");
  if (status != READ_LINE) return false;
  const char* start = trim_line(in_search_line);
  std::memmove(in_search_line, start, std::strlen(start) + 1);
  return true;
}

// Run the line's command while a search runs: the search keeps its own time test and node limit,
// and what the command set for them waits for the next search.
void handle_now(game_t* game, const char* line) {
  game_callback_t time_up = game->time_up;
  uint64_t node_limit = game->node_limit;
  find_command(line)->handler(line);
  if (game->time_up != time_up) held.time_up_held = true, held.time_up = game->time_up;
  if (game->node_limit != node_limit) held.node_limit_held = true, held.node_limit = game->node_limit;
  game->time_up = time_up;
  game->node_limit = node_limit;
}

// "stat01: TIME NODES DEPTH MOVES_LEFT MOVES_TOTAL MOVE": centiseconds and moves searched since
// the search began, the iteration in progress, the root moves it has still to search (the one in
// progress included) of all it searches, and the one in progress.
void send_status(const game_t* game) {
  uint64_t now = read_clock_us();
  uint64_t centiseconds = now > game->search_start ? (now - game->search_start) / 10000 : 0;
  int total = search_state.root_moves_total;
  int left = search_state.root_move ? total - search_state.root_move_index : total;
  char move[MOVE_REPLY_SIZE] = "";
  if (search_state.root_move) move_reply_text(search_state.root_move, move);
  out_printf("stat01: %" PRIu64 " %" PRIu64 " %d %d %d%s%s\n", centiseconds, search_state.moves_searched,
             search_state.root_depth > 0 ? search_state.root_depth : 1, left, total, *move ? " " : "", move);
}

bool act_on_lines_kept_while_paused(game_t* game, search_mode_t mode, int kept_before);

// What the action asks of a search; true when the search is to stop.
bool act(game_t* game, search_mode_t mode, line_action_t action, const char* line) {
  switch (action) {
    case IGNORE: return false;
    case HANDLE: handle_now(game, line); return false;
    case KEEP: keep_line(line); return false;
    case KEEP_AND_STOP: keep_line(line); return true;
    case STOP: return true;
    case WITHDRAW:
      keep_line(line);
      move_withdrawn = true;
      return true;
    case STATUS: send_status(game); return false;
    case PAUSE: {
      int kept_before = kept_line_count();
      game->search_start += pause_until_resume();
      return act_on_lines_kept_while_paused(game, mode, kept_before);
    }
    case QUIT: quit_program();
  }
  return false;
}

// The lines kept during a pause are taken at "resume" as if they came then, in their order (a
// "ping" is answered at once while pondering, a "force" stops thinking without a move); left in
// the queue they would wait for the end of the search. The lines kept before the pause, a "pause"
// (the engine pauses again after the search) and every line after one the search stops for stay
// kept, in the same order.
bool act_on_lines_kept_while_paused(game_t* game, search_mode_t mode, int kept_before) {
  static char line[LINE_BUFFER_SIZE];
  int kept = kept_line_count();
  bool stop = false;
  for (int i = 0; i < kept && take_kept_line(line, sizeof line); i++) {
    line_action_t action = i < kept_before || stop ? KEEP : action_for(line, mode);
    stop = act(game, mode, action == PAUSE ? KEEP : action, line) || stop;
  }
  return stop;
}

bool handle_waiting_line(game_t* game, search_mode_t mode) {
  // With no room to keep another line the search stops rather than read one it would lose.
  if (kept_lines_full()) return input_waiting();
  if (!read_waiting_line()) return false;
  return act(game, mode, action_for(in_search_line, mode), in_search_line);
}

// The analysed position changes, or analysis ends, by a line the search stopped for.
void change_analysis(game_t* game, const char* line) {
  search_state.result_settled = false;
  command_handler_t handler = find_command(line)->handler;
  if (handler == command_undo || handler == command_remove) {
    for (int n = handler == command_undo ? 1 : 2; n > 0 && game->ply_count > 0; n--) take_back(game);
    include_all_root_moves();
  } else if (handler == command_new) {
    game_reset(game);
    include_all_root_moves();
    game->analysing = 1;  // a new position to analyse; "exit" leaves analysis
  } else if (handler == command_setboard) {
    // A refused position leaves nothing to analyse: the analysis step waits in the command loop
    // until a position is set up, and analysis then goes on.
    set_up_fen(setboard_fen(line));
  } else if (handler == command_force || is_command(line, "result") || is_command(line, "exit")) {
    game->analysing = 0;
  } else if (handler == command_exclude || handler == command_include) {
    handler(line);  // the analysis starts again with the new set
  } else if (handler == command_variant || handler == command_chess960) {
    game->analysing = 0;  // a new game record: the command loop makes it
    keep_line(line);
  } else if (handler == command_go) {
    out_printf("Error (command not legal now): %s\n", line);  // analysis plays no move
  } else {
    handler(line);  // a move, or any other line as between searches ("option", "show", ...)
  }
  refresh_legal_moves();
}

}  // namespace

bool search_input_handler(game_t* game) { return handle_waiting_line(game, THINKING); }
bool ponder_input_handler(game_t* game) { return handle_waiting_line(game, PONDERING); }
bool analysis_input_handler(game_t* game) { return handle_waiting_line(game, ANALYSING); }

bool take_move_withdrawn() {
  bool withdrawn = move_withdrawn;
  move_withdrawn = false;
  return withdrawn;
}

void apply_held_limits(game_t* game) {
  if (held.time_up_held) game->time_up = held.time_up;
  if (held.node_limit_held) game->node_limit = held.node_limit;
  held = {false, nullptr, false, 0};
}

void analysis_line_step(game_t* game) {
  char* line = in_search_line;
  if (!take_kept_line(line, sizeof in_search_line) && !read_waiting_line()) return;
  line_action_t action = action_for(line, ANALYSING);
  if (action == KEEP_AND_STOP) change_analysis(game, line);
  else act(game, ANALYSING, action, line);
}
