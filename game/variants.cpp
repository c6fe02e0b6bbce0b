// The variant set-ups: a new game record plus the process-wide tables of the variant.
#include "game/variants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "game/attacks.h"
#include "game/castling.h"
#include "game/move_list.h"
#include "game/pieces.h"
#include "game/random.h"

// Turns one constant record per variant into a new game and makes the process-wide state follow
// it: the castling rule, attack tables, promotion masks, piece letters and piece names. Each
// public set-up passes its record to set_up, and Fischer random then swaps in a computed start
// FEN. That state is shared by all games, so the latest set-up decides the rules for every one of
// them. A set-up returns null when memory runs out.
void (*variant_tables_hook)() = nullptr;
uint16_t promotion_types[2] = {0x001E, 0x0F80};  // orthodox chess until a set-up runs

namespace {

struct variant_t {
  const char* name;
  const char* start_fen;
  pawn_kind_t north_pawns, south_pawns;
  // Bit masks by piece type, indexed by side: 0x001E has bits 1 to 4 set, so knight, bishop, rook
  // and queen.
  uint16_t promotions[2];
  // In the letter strings the position is the piece type, with a blank where the side has no such
  // piece: in Seirawan's "PNBRQK    H E" the H is at 10 (WARLORD) and the E at 12 (ROOK_KNIGHT).
  const char* white_letters;
  const char* black_letters;
  const char* notation_letters;
  const char* south_pawn_name;   // type 6: Black's pawn, the Spartan hoplite
  const char* warlord_name;      // type 10
  const char* rook_knight_name;  // type 12
  bool castling_any_files = false;
};

constexpr const char* ORTHODOX_START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

const variant_t CHESS = {"Chess",          ORTHODOX_START, PAWN_ORTHODOX,   PAWN_ORTHODOX,
                         {0x001E, 0x001E}, "PNBRQK      ", " nbrqkp     ", " NBRQK LCGWKM",
                         "Pawn",           "Warlord",      "R+N"};
const variant_t BEROLINA = {"Berolina chess", ORTHODOX_START, PAWN_BEROLINA,   PAWN_BEROLINA,
                            {0x001E, 0x001E}, "PNBRQK      ", " nbrqkp     ", " NBRQK LCGWKM",
                            "Pawn",           "Warlord",      "R+N"};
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
// Black's mask 0x0F80 covers types 7 to 11, including SECOND_KING, which the move generator drops
// while two of them are on the board.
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

const variant_t FISCHERANDOM = {"Fischer random chess", ORTHODOX_START, PAWN_ORTHODOX,   PAWN_ORTHODOX,
                                {0x001E, 0x001E},       "PNBRQK      ", " nbrqkp     ", " NBRQK LCGWKM",
                                "Pawn",                 "Warlord",      "R+N",          true};

game_t* set_up(const variant_t& variant) {
  game_t* game = game_new();
  if (!game) return nullptr;
  // Written on every set-up, so that chess after Fischer random turns free castling off again.
  castling_any_files = variant.castling_any_files;
  init_attack_tables(variant.north_pawns, variant.south_pawns);
  // Must follow init_attack_tables, since the hook rebuilds tables that depend on the move tables.
  if (variant_tables_hook) variant_tables_hook();
  std::free(game->start_fen);
  game->start_fen = strdup(variant.start_fen);
  game->variant_name = strdup(variant.name);
  if (!game->start_fen || !game->variant_name) {
    game_free(game);
    return nullptr;
  }
  promotion_types[WHITE] = variant.promotions[WHITE];
  promotion_types[BLACK] = variant.promotions[BLACK];
  set_piece_letters(variant.white_letters, variant.black_letters, variant.notation_letters);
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

int fischerandom_start = ORTHODOX_ARRAY_NUMBER;

// The standard numbering: the light-squared bishop's file, then the dark-squared bishop's, the
// queen's place among the six free squares, the knights' pair among the five left, and rook,
// king, rook on the last three.
void fischerandom_start_fen(int number, char* buffer) {
  constexpr int KNIGHT_PAIRS[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                       {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  char rank[9] = "        ";
  // Peels off mixed-radix digits 4, 4, 6 and 10. For 518 they are 2, 1, 2 and 5: bishops on f and
  // c, queen on d, knights on b and g, which leaves a, e and h for rook, king, rook.
  int n = number;
  rank[2 * (n % 4) + 1] = 'b', n /= 4;
  rank[2 * (n % 4)] = 'b', n /= 4;
  // The free square of the given place (0-based), left to right.
  auto free_square = [&rank](int place) {
    // The loop has no bound, so the place must be below the number of free squares. It counts down
    // on free squares only.
    for (int file = 0;; file++)
      if (rank[file] == ' ' && place-- == 0) return file;
  };
  rank[free_square(n % 6)] = 'q', n /= 6;
  // Both knight places count the same five free squares, so the second is found before the first
  // knight is put down and shifts the count. The index n stays within 0-9 only for numbers up to
  // 959.
  int second_knight = free_square(KNIGHT_PAIRS[n][1]);
  rank[free_square(KNIGHT_PAIRS[n][0])] = 'n';
  rank[second_knight] = 'n';
  // Filling the leftmost free square each time keeps the king between the rooks.
  for (char piece : {'r', 'k', 'r'}) rank[free_square(0)] = piece;
  char white[9];
  for (int file = 0; file < 8; file++) white[file] = char(rank[file] - 'a' + 'A');
  white[8] = '\0';
  // The text takes 52 characters and the terminator, within the 64 allowed.
  std::snprintf(buffer, 64, "%s/pppppppp/8/8/8/8/PPPPPPPP/%s w KQkq -", rank, white);
}

// Only returns the number: it must be stored in fischerandom_start before fischerandom_setup to
// take effect.
int draw_fischerandom_start() { return int(next_random() % FISCHERANDOM_POSITIONS); }

game_t* fischerandom_setup() {
  game_t* game = set_up(FISCHERANDOM);
  if (!game) return nullptr;
  char fen[64];
  // A start number outside 0-959 falls back to the orthodox array.
  bool numbered = fischerandom_start >= 0 && fischerandom_start < FISCHERANDOM_POSITIONS;
  fischerandom_start_fen(numbered ? fischerandom_start : ORTHODOX_ARRAY_NUMBER, fen);
  std::free(game->start_fen);
  game->start_fen = strdup(fen);
  if (game->start_fen) return game;
  game_free(game);
  return nullptr;
}
