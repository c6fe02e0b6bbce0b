// The lookups of the sliding attacks and the table they share, built once at start-up.
#include "game/slider_attacks.h"

#include "game/bitboard.h"

slider_lookup_t rook_lookup[64];
slider_lookup_t bishop_lookup[64];

namespace {

// Multipliers found by a random search over sparse 64-bit numbers: each maps the subsets of its
// square's mask to 2^popcount(mask) slots with no two different attack sets in one slot.
constexpr uint64_t ROOK_MAGICS[64] = {
    0x1080004008801020ull, 0x0840092002C03000ull, 0x1900200010400900ull,
    0x0880100008000480ull, 0x4200100420080200ull, 0x8100020100080400ull,
    0x0200040110886200ull, 0x0200008040220411ull, 0x0404800084400220ull,
    0x0000401000402000ull, 0x0086001081220440ull, 0x0408800800100280ull,
    0x000A001201040820ull, 0x8848800200840080ull, 0x4001000100040200ull,
    0x0442000102105084ull, 0x9080010020804100ull, 0x0040404000201009ull,
    0x0000808010002009ull, 0x2200090021D00100ull, 0x0008008008040080ull,
    0x0004004002010040ull, 0x0011040008015042ull, 0x00000A0001768104ull,
    0x0000800080204009ull, 0x2010004140002001ull, 0x9800200280100080ull,
    0x1000100080080080ull, 0x0442000A00049020ull, 0x2100040080020080ull,
    0x0800120400900148ull, 0x0010040A00128541ull, 0x2800804000800030ull,
    0x1010002000400041ull, 0x4000200011004100ull, 0x0610008410800800ull,
    0x0400802402800800ull, 0xC100020080800400ull, 0x0002000802000401ull,
    0x0182085882000401ull, 0x0220204000808000ull, 0x2860100040024022ull,
    0x0001002004110040ull, 0x99101042000A0020ull, 0x0004080004008080ull,
    0x0010040002008080ull, 0x2012004881020004ull, 0x8300842444820011ull,
    0x0088403882010200ull, 0x0820400080210100ull, 0x0110910040A00300ull,
    0x0801100280080480ull, 0x0242009008200600ull, 0x1002000489500200ull,
    0x0040800200010080ull, 0x0091800041000080ull, 0x0000209300488001ull,
    0x04C1002414824001ull, 0x020020000B001041ull, 0x7000100004200901ull,
    0x8002002004100802ull, 0x30010002084C0007ull, 0x0888221800813004ull,
    0x4000002840840112ull,
};
constexpr uint64_t BISHOP_MAGICS[64] = {
    0xA010041108003100ull, 0x006082020A002900ull, 0x6810010619200000ull,
    0x08281A0520000408ull, 0x0001104001000400ull, 0x0018901008048400ull,
    0x00040A0210245280ull, 0x000200210808A402ull, 0x9140048410821200ull,
    0x0800091010820041ull, 0x20504804832202C0ull, 0x0100091401081000ull,
    0x8021011140000012ull, 0x0810020804450400ull, 0x208B0542109008A2ull,
    0x0080084A08040204ull, 0x0040E2A80811244Cull, 0x2505022008008108ull,
    0x0430220100420040ull, 0x010A040420220040ull, 0x1105000290400000ull,
    0x0093001200822120ull, 0x4000A62048043004ull, 0x280120048A015004ull,
    0x006090002A020814ull, 0x44042000240800D0ull, 0x01102800040A4400ull,
    0x1004080080220040ull, 0x0001001011004024ull, 0x0010044000805040ull,
    0x0914041200820100ull, 0x0004821012821480ull, 0x0024040500C05021ull,
    0x0088611002080200ull, 0x0116080A00040020ull, 0x4000020080080080ull,
    0x2450450140840040ull, 0x0000880201484100ull, 0x0222020404020092ull,
    0x8081110600002E00ull, 0x2842101105000801ull, 0x1100809008001025ull,
    0x00020202221C0400ull, 0x0422014022009020ull, 0x0210046102100C00ull,
    0xC004008082029102ull, 0x00AA461801101200ull, 0x0404080080201108ull,
    0x020542108C205002ull, 0x0410544804100100ull, 0x0040910841100000ull,
    0x0400200042021100ull, 0x00004204850400C0ull, 0x0200100410A42102ull,
    0x1040020801210102ull, 0x0805040410420000ull, 0x2884804130100200ull,
    0x800C262201242000ull, 0x1058000194108800ull, 0x0014221054420204ull,
    0x0104000012A02200ull, 0x0200881003300100ull, 0x0140400202840100ull,
    0x0402020801010201ull,
};

constexpr int ROOK_TABLE_SIZE = 102400;   // the sum of 2^popcount(mask) over the squares
constexpr int BISHOP_TABLE_SIZE = 5248;
bitboard_t slider_table[ROOK_TABLE_SIZE + BISHOP_TABLE_SIZE];

struct direction_t {
  int dr, df;
};
constexpr direction_t ROOK_DIRECTIONS[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr direction_t BISHOP_DIRECTIONS[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool on_board(int rank, int file) { return rank >= 0 && rank < 8 && file >= 0 && file < 8; }

// The squares reached from `square` along the four directions, each ray stopping at the first
// occupied square; with `inner` the rays end one square short of the edge and ignore occupancy.
bitboard_t walk_rays(int square, bitboard_t occupancy, const direction_t* directions, bool inner) {
  bitboard_t reached = 0;
  for (int d = 0; d < 4; ++d) {
    int dr = directions[d].dr, df = directions[d].df;
    for (int r = square_rank_of(square) + dr, f = square_file(square) + df; on_board(r, f);
         r += dr, f += df) {
      if (inner && !on_board(r + dr, f + df)) break;
      bitboard_t bit = bitboard_t(1) << make_square(f, r);
      reached |= bit;
      if (occupancy & bit) break;
    }
  }
  return reached;
}

// Fills the lookups of one kind from `next` on in the table; returns the first slot after them.
bitboard_t* build_lookups(slider_lookup_t* lookups, const uint64_t* magics,
                          const direction_t* directions, bitboard_t* next) {
  for (int square = 0; square < 64; ++square) {
    slider_lookup_t& lookup = lookups[square];
    lookup.mask = walk_rays(square, 0, directions, true);
    lookup.magic = magics[square];
    lookup.shift = 64 - popcount(lookup.mask);
    lookup.attacks = next;
    // Every subset of the mask, by the carry-rippler walk.
    bitboard_t subset = 0;
    do {
      next[slider_index(lookup, subset)] = walk_rays(square, subset, directions, false);
      subset = (subset - lookup.mask) & lookup.mask;
    } while (subset);
    next += size_t(1) << popcount(lookup.mask);
  }
  return next;
}

}  // namespace

void init_slider_attacks() {
  static bool built = false;
  if (built) return;
  bitboard_t* next = build_lookups(rook_lookup, ROOK_MAGICS, ROOK_DIRECTIONS, slider_table);
  build_lookups(bishop_lookup, BISHOP_MAGICS, BISHOP_DIRECTIONS, next);
  built = true;
}
