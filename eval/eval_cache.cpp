#include "eval/eval_cache.h"

#include "eval/eval_tables.h"
#include "eval/evaluate.h"

namespace {

constexpr int CACHE_BITS = 16;
constexpr uint64_t CACHE_MASK = (uint64_t(1) << CACHE_BITS) - 1;

struct cache_entry_t {
  uint64_t check;  // the position's fingerprint; 0 in a slot never written
  uint32_t epoch;  // evaluation tables the score was computed with
  int32_t score;
};
cache_entry_t cache[uint64_t(1) << CACHE_BITS];

// Everything evaluate reads besides what the position key already holds (pieces, side to move,
// holdings): the unmoved pieces (castling and gating) and the fifty-move counter (the fade).
uint64_t fingerprint(const board_t* b) {
  uint64_t extra = (b->unmoved ^ uint64_t(uint8_t(b->fifty_counter)) << 8) * 0x9E3779B97F4A7C15ull;
  return (b->hash_key ^ extra ^ (extra >> 29)) | 1;
}

}  // namespace

int cached_evaluation(const board_t* board) {
  uint64_t check = fingerprint(board);
  cache_entry_t& entry = cache[check & CACHE_MASK];
  if (entry.check == check && entry.epoch == evaluation_epoch) return entry.score;
  int score = int16_t(evaluate(board, board->side_to_move));
  entry = {check, evaluation_epoch, score};
  return score;
}
