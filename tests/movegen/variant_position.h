// Test helpers for the generator: positions of any variant from FEN, and readable move texts.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/castling.h"
#include "game/fen.h"
#include "game/game.h"
#include "game/hash_keys.h"
#include "game/make_move.h"
#include "game/pieces.h"
#include "game/variants.h"
#include "movegen/generator.h"
#include "movegen/move_lists.h"

namespace variant_position {

enum variant_t { CHESS, BEROLINA, SEIRAWAN, SPARTAN, FISCHERANDOM };

inline game_t* (*const SETUPS[5])() = {chess_setup, berolina_setup, seirawan_setup, spartan_setup,
                                       fischerandom_setup};

// A game of one variant set to a FEN position; the process-wide tables are put back to their
// start-up state afterwards so other suites see what they expect.
class VariantPosition : public ::testing::Test {
 protected:
  game_t* game = nullptr;

  board_t* set_up(variant_t variant, const char* fen) {
    game_free(game);
    init_hash_keys();
    game = SETUPS[variant]();
    game_reset(game);
    read_fen(game, fen);
    return &game->board;
  }

  void TearDown() override {
    game_free(game);
    init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE);
    promotion_types[WHITE] = 0x001E;
    promotion_types[BLACK] = 0x0F80;
    castling_any_files = false;
    fischerandom_start = ORTHODOX_ARRAY_NUMBER;
    reset_piece_letters();
  }
};

// The legal moves of the position, each made and tested.
inline std::vector<move_t> legal_moves(game_t* game) {
  movelist_t list;
  generate_all_moves(&list, &game->board, game->board.side_to_move);
  bool evading = game->board.in_check;
  std::vector<move_t> legal;
  for (int i = 0; i < list.count; ++i) {
    make_move(game, list.moves[i]);
    if (evading || legal_after_move(&game->board, list.moves[i])) legal.push_back(list.moves[i]);
    take_back(game);
  }
  return legal;
}

// Piece letter by type: H is the south pawn (black pawn, hoplite), S the second king type.
constexpr const char* TYPE_LETTERS = "PNBRQKHLCGWSM";

inline std::string entry_text(unsigned entry) {
  std::string text = entry_side(entry) ? "b" : "w";
  text += TYPE_LETTERS[entry_type(entry)];
  int square = entry_square(entry);
  text += char('a' + square_file(square));
  text += char('1' + square_rank_of(square));
  return text;
}

// Every part of the word: pickups, ">", drops, then the flags (R clock reset, D double step,
// G holding change). "wPe2>wPe4 RD" is the double step e2-e4.
inline std::string move_text(move_t m) {
  std::string text;
  int pickups = move_pickups(m), entries = pickups + move_drops(m);
  for (int k = 0; k < entries; ++k) {
    if (k == pickups) text += ">";
    else if (k) text += " ";
    text += entry_text(move_entry(m, k));
  }
  if (pickups == entries) text += ">";
  std::string flags;
  if (move_is_clock_reset(m)) flags += "R";
  if (move_is_double_step(m)) flags += "D";
  if (move_has_holding_change(m)) flags += "G";
  if (!flags.empty()) text += " " + flags;
  if (m & (1ull << 60 | 1ull << 62)) text += " !unused bits";
  return text;
}

inline std::vector<std::string> list_texts(const movelist_t& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count; ++i) texts.push_back(move_text(list.moves[i]));
  return texts;
}

inline int square_of(const char* name) { return make_square(name[0] - 'a', name[1] - '1'); }

inline bitboard_t bit_of(const char* name) { return 1ull << square_of(name); }

}  // namespace variant_position
