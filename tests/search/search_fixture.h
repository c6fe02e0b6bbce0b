// Test helpers for the search: a position of any variant ready to be searched (no output hooks,
// no clock, no node limit, counters cleared; reports go to the XBoard thinking line, so a test
// that sets the post hook sees it), moves named by their squares, and hooks that capture output.
#pragma once
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "front/xboard/thinking_line.h"
#include "game/attack_test.h"
#include "game/make_move.h"
#include "game/notation.h"
#include "search/bookkeeping.h"
#include "tests/front/console_fixture.h"
#include "tests/movegen/variant_position.h"

namespace search_test {

using namespace variant_position;

inline std::string printed, posted;

inline int append_to(std::string* to, const char* format, va_list args) {
  char text[1024];
  int length = std::vsnprintf(text, sizeof text, format, args);
  *to += text;
  return length;
}
inline int capture_print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = append_to(&printed, format, args);
  va_end(args);
  return length;
}
inline int capture_post(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = append_to(&posted, format, args);
  va_end(args);
  return length;
}

class SearchPosition : public VariantPosition {
 protected:
  // The position with nothing attached that could stop or print, and the counters zeroed.
  board_t* set_up(variant_t variant, const char* fen) {
    board_t* b = VariantPosition::set_up(variant, fen);
    init_square_names(8, 8);
    game->print_hook = nullptr;
    game->post_hook = nullptr;
    game->report_hook = post_thinking_line;
    game->time_up = nullptr;
    game->input_check = nullptr;
    game->node_limit = 0;
    reset_search_state();
    printed.clear();
    posted.clear();
    return b;
  }

  // The generated move from `from` to `to` (with the drop type when given); fails when none.
  move_t move(const char* from, const char* to, int drop_type = -1) {
    move_t m = console_test::pick(console_test::generated(game), from, to, drop_type);
    EXPECT_NE(m, 0u) << from << "-" << to;
    return m;
  }
  void play(const char* from, const char* to) { make_move(game, move(from, to)); }

  // Whether m is a generated move of the position that leaves the mover's side out of check.
  bool is_legal(move_t m) {
    movelist_t list = console_test::generated(game);
    for (int i = 0; i < list.count; i++) {
      if (list.moves[i] != m) continue;
      int side = game->board.side_to_move;
      make_move(game, m);
      bool legal = !side_in_check(&game->board, side);
      take_back(game);
      return legal;
    }
    return false;
  }
};

}  // namespace search_test
