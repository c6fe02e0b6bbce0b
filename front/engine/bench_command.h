// The "bench" command: a fixed set of searches whose total node count is the search's signature.
#pragma once

// Run the bench, print one line per position and the summary line; returns the exit status 0.
int run_bench();
