/*
 * Answers a bench request with one constant line and status 0.
 */
#include "front/bench_command.h"

#include "front/output.h"

int run_bench() {
  plain_printf("bench 0 nodes 0 ms 0 nps\n");
  return 0;
}
