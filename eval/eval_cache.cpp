#include "eval/eval_cache.h"

#include "eval/eval_tables.h"
#include "eval/evaluate.h"
#include "game/hash_keys.h"

namespace {

constexpr int CACHE_BITS = 16;
constexpr uint64_t CACHE_MASK = (uint64_t(1) << CACHE_BITS) - 1;
constexpr uint64_t SCORE_BITS = 0xFFFF;

// One word per slot: the position's fingerprint above the low 16 bits (which the slot's index
// already fixes), the score from White's view in them. 0 in a slot never written.
uint64_t cache[uint64_t(1) << CACHE_BITS];

// Everything evaluate reads: the pieces and holdings of the position key, without its side to
// move (the evaluation is one score from White's view, negated for Black), the unmoved pieces
// (castling and gating) and the fifty-move counter where it fades the score (below that, the
// same position reached after other moves shares its slot); and the evaluation tables in use.
uint64_t fingerprint(const board_t* b) {
  int fifty = b->fifty_counter > FIFTY_FADE_START ? b->fifty_counter : 0;
  uint64_t extra = b->unmoved * 0x9E3779B97F4A7C15ull ^ uint64_t(fifty) * 0xC2B2AE3D27D4EB4Full ^
                   uint64_t(evaluation_epoch) * 0x165667B19E3779F9ull;
  uint64_t pieces = b->hash_key ^ (b->side_to_move == BLACK ? side_key : 0);
  return (pieces ^ extra ^ (extra >> 29)) | (SCORE_BITS + 1);
}

}  // namespace

int cached_evaluation(const board_t* board) {
  uint64_t check = fingerprint(board);
  uint64_t& slot = cache[check & CACHE_MASK];
  if ((slot & ~SCORE_BITS) != (check & ~SCORE_BITS))
    slot = (check & ~SCORE_BITS) | uint16_t(evaluate(board, WHITE));
  int16_t white_score = int16_t(slot & SCORE_BITS);
  return board->side_to_move == WHITE ? white_score : int16_t(-white_score);
}
