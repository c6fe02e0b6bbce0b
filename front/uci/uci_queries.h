// Questions a GUI with no rules of its own asks about positions (a board page in a browser): the
// legal moves with their SAN, the game's result, whether the side to move is in check, whether a
// FEN is sound, and SAN for a line of moves. None of them changes the game.
#pragma once
#include "game/game.h"

// True when there is a position to ask `command` about; else an info string says why not.
bool position_at_hand(const char* command);
// "legal": "legal" and " UCI:SAN" for every legal move of the current position.
void query_legal(const char* arguments);
// "result": "result none", or "result 1-0|0-1|1/2-1/2 REASON" when the rules end the game there.
void query_result(const char* arguments);
// "incheck": "incheck yes" when the side to move is in check (every royal piece of it attacked),
// else "incheck no".
void query_incheck(const char* arguments);
// "checkfen FEN": "checkfen ok FEN" as the engine writes the position, or "checkfen error REASON".
void query_checkfen(const char* arguments);
// "san MOVE...": "san" and the SAN of each move of the line played from the current position, up
// to the first that is not legal.
void query_san(const char* arguments);
// The same from `root`, which a running search keeps while the game's board is in its tree.
void answer_san(const board_t* root, const char* moves);
