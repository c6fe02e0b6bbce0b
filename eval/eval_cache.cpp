#include "eval/eval_cache.h"

#include "eval/eval_tables.h"
#include "eval/evaluate.h"
#include "game/hash_keys.h"

namespace {

constexpr int CACHE_BITS = 16;
constexpr uint64_t CACHE_MASK = (uint64_t(1) << CACHE_BITS) - 1;

struct cache_entry_t {
  uint64_t check;  // the position's fingerprint; 0 in a slot never written
  uint32_t epoch;  // evaluation tables the score was computed with
  int16_t white_score;
};
cache_entry_t cache[uint64_t(1) << CACHE_BITS];

// Everything evaluate reads: the pieces and holdings of the position key, without its side to
// move (the evaluation is one score from White's view, negated for Black), the unmoved pieces
// (castling and gating) and the fifty-move counter where it fades the score (below that, the
// same position reached after other moves shares its slot).
uint64_t fingerprint(const board_t* b) {
  int fifty = b->fifty_counter > FIFTY_FADE_START ? b->fifty_counter : 0;
  uint64_t extra = (b->unmoved ^ uint64_t(uint8_t(fifty)) << 8) * 0x9E3779B97F4A7C15ull;
  uint64_t pieces = b->hash_key ^ (b->side_to_move == BLACK ? side_key : 0);
  return (pieces ^ extra ^ (extra >> 29)) | 1;
}

}  // namespace

int cached_evaluation(const board_t* board) {
  uint64_t check = fingerprint(board);
  cache_entry_t& entry = cache[check & CACHE_MASK];
  if (entry.check != check || entry.epoch != evaluation_epoch)
    entry = {check, evaluation_epoch, int16_t(evaluate(board, WHITE))};
  return board->side_to_move == WHITE ? entry.white_score : int16_t(-entry.white_score);
}
