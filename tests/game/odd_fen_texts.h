// Test helper: texts the FEN reader must refuse or read safely, from empty and garbage to boards
// that run over and fields out of range.
#pragma once
#include <string>
#include <vector>

inline std::vector<std::string> odd_fen_texts() {
  std::vector<std::string> t = {
      "",
      "   ",
      "8/8/8/8/8/8/8/8 w - -",
      "8/8/8/8/8/8/8/R6N w KQkq -",                 // no kings, rights for empty squares
      "4k3/8/8/8/8/8/8/4R2K w - -",                 // the side to move can take the king
      "4k3/8/8/8/8/8/3q1q2/4K3 w - -",              // double check
      "PPPPPPPP/pppppppp/8/8/8/8/PPPPPPPP/pppppppp w - -",  // pawns on their last ranks
      "P3k2P/8/8/8/8/8/8/p3K2p b - -",
      "kkk5/8/8/8/8/8/8/KKK5 w - -",                // three royal pieces a side
      "k1k1k3/8/8/8/8/8/8/R1R1R2K b - -",           // three royal pieces, all attacked
      "r3k2r/8/8/8/8/8/8/R2KK2R w KQkq -",
      "r3r2r/8/8/8/8/8/8/R3R2R w KQkq -",           // rights without kings on e1/e8
      "rrrrkrrr/8/8/8/8/8/8/RRRRKRRR w 0",          // every back-rank piece unmoved
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w ABCDEFGHabcdefgh - 0 1",
      "r3k2r/8/8/8/8/8/8/R3K2R [Hh] b Eh -",      // file letters without wing letters
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkqb -",
      "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
      "4k3/8/8/8/3pP3/8/8/4K3 b - e3e4 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [PNBRQKHEpnbrqkhe] w KQkq -",
      "kkkkkkkk/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ -",
      "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR b KQ -",
      "4k3/8/8/8/8/8/8/hhhhK3 b - -",
      "QQQQQQQQ/8/QQQQQQQQ/8/8/qqqqqqqq/8/qqqqqqqq w - -",
      "rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",  // a rank that runs over
      "kqqqqqqqqqqqqqqqqqqq/QQQQQQQQQQQQ/K7 b - -",        // later ranks land on earlier ones
      "hello world",
      "\x01\x02\x7f////////]][[",
      "[[[[",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3e4e5e6 999999999999999999999 -1",
      "K/" + std::string(20000, '1') + " b",
      std::string(100000, 'Q'),
      std::string(50000, '/') + "K w",
      "[" + std::string(50000, 'H') + "] w",
  };
  std::string many_ranks;
  for (int i = 0; i < 5000; i++) many_ranks += "Kq/";
  t.push_back(many_ranks + " w KQkq e3");
  return t;
}
