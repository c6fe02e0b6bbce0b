// The four variant set-ups: a new game record plus the process-wide tables of the variant.
#include "game/variants.h"

#include <cstdlib>
#include <cstring>

#include "game/attacks.h"
#include "game/move_list.h"
#include "game/pieces.h"

void (*variant_tables_hook)() = nullptr;
// Indexed by side, one bit per piece type: 0x001E is types 1 to 4, knight to queen, and 0x0F80 is
// types 7 to 11, lieutenant to second king.
uint16_t promotion_types[2] = {0x001E, 0x0F80};  // orthodox chess until a set-up runs

namespace {

// One variant's settings, applied by set_up. A letter's position in the letter strings is its
// piece type: the p in " nbrqkp" is at index 6, SOUTH_PAWN.
struct variant_t {
  const char* name;
  const char* start_fen;
  pawn_kind_t north_pawns, south_pawns;
  uint16_t promotions[2];
  const char* white_letters;
  const char* black_letters;
  const char* notation_letters;
  const char* south_pawn_name;   // type 6: Black's pawn, the Spartan hoplite
  const char* warlord_name;      // type 10
  const char* rook_knight_name;  // type 12
};

constexpr const char* ORTHODOX_START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

const variant_t CHESS = {"Chess",          ORTHODOX_START, PAWN_ORTHODOX,   PAWN_ORTHODOX,
                         {0x001E, 0x001E}, "PNBRQK      ", " nbrqkp     ", " NBRQK LCGWKM",
                         "Pawn",           "Warlord",      "R+N"};
const variant_t BEROLINA = {"Berolina chess", ORTHODOX_START, PAWN_BEROLINA,   PAWN_BEROLINA,
                            {0x001E, 0x001E}, "PNBRQK      ", " nbrqkp     ", " NBRQK LCGWKM",
                            "Pawn",           "Warlord",      "R+N"};
// 0x141E is 0x001E plus bits 10 and 12, so pawns may also become a Hawk or an Elephant.
const variant_t SEIRAWAN = {"Seirawan chess",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq -",
                            PAWN_ORTHODOX,
                            PAWN_ORTHODOX,
                            {0x141E, 0x141E},
                            "PNBRQK    H E",
                            " nbrqkp   h e",
                            " NBRQK LCGHKE",
                            "Pawn",
                            "Hawk",
                            "Elephant"};
// Black's letters start at index 6, as its army uses types 6 to 11. Bit 11 of 0x0F80 allows
// promotion to a second king, which the move generator drops while two are on the board.
const variant_t SPARTAN = {"Spartan chess",
                           "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ -",
                           PAWN_ORTHODOX,
                           PAWN_HOPLITE,
                           {0x001E, 0x0F80},
                           "PNBRQK      ",
                           "      hlcgwk",
                           " NBRQK LCGWKM",
                           "Hoplite",
                           "Warlord",
                           "R+N"};

// Returns null when memory runs out. The tables are shared by the whole process, so the latest
// set-up governs older game records too.
game_t* set_up(const variant_t& variant) {
  game_t* game = game_new();
  if (!game) return nullptr;
  init_attack_tables(variant.north_pawns, variant.south_pawns);
  if (variant_tables_hook) variant_tables_hook();
  std::free(game->start_fen);
  game->start_fen = strdup(variant.start_fen);
  game->variant_name = strdup(variant.name);
  // Checked before the promotions, letters and names are written, so a failed copy leaves those as
  // they were.
  if (!game->start_fen || !game->variant_name) {
    game_free(game);
    return nullptr;
  }
  promotion_types[WHITE] = variant.promotions[WHITE];
  promotion_types[BLACK] = variant.promotions[BLACK];
  set_piece_letters(variant.white_letters, variant.black_letters, variant.notation_letters);
  // All three names are written each time, so a chess set-up after a Spartan one turns Hoplite
  // back into Pawn.
  piece_names[SOUTH_PAWN] = variant.south_pawn_name;
  piece_names[WARLORD] = variant.warlord_name;
  piece_names[ROOK_KNIGHT] = variant.rook_knight_name;
  return game;
}

}  // namespace

game_t* chess_setup() { return set_up(CHESS); }
game_t* seirawan_setup() { return set_up(SEIRAWAN); }
game_t* berolina_setup() { return set_up(BEROLINA); }
game_t* spartan_setup() { return set_up(SPARTAN); }
