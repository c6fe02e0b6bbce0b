// The engine's turn after every command: think and send the move, announce a finished game,
// ponder on the expected reply, or analyse.
#pragma once
#include "front/xboard/engine_settings.h"
#include "game/game.h"

// After-command steps: the engine turn (think, or ponder), then the analysis step.
void engine_turn();
void analysis_step();

// True when the loop should ponder instead of waiting for a line: pondering is on, the engine
// plays and waits for the opponent, and it has a reply to think on.
bool ponder_pending();

// A position set up anew has its result sent again when the engine is to move in it, even when
// it is the finished position whose result was sent last.
void forget_sent_result();

// The "move" line of a move the engine played.
void send_move_line(move_t move);
