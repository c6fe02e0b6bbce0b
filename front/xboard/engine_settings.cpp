/*
 * Defines the dialogue's settings and latest level, and returns both to their start-up defaults.
 */
#include "front/xboard/engine_settings.h"

#include "game/types.h"
#include "search/root_search.h"

engine_settings_t engine;
level_t last_level = {false, 0, 0, 0};

void reset_engine_settings() {
  engine = {BLACK, true, ROOT_DEPTH_CAP, -1, 0, false};
  forget_time_control();
}

void forget_time_control() { last_level = {false, 0, 0, 0}; }
