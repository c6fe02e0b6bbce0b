# The "go" forms that the clock ends or that wait for "stop" or "ponderhit": movetime, a clock
# with increments and moves to go, infinite, ponder; "stop" and "ponderhit" at once and during a
# search, "isready" during a search, and a search that ends by itself (a mate) while "go" waits.
send() { printf '%s\n' "$@"; }
send uci 'position startpos moves e2e4' 'go movetime 200'; sleep 0.6
send 'go wtime 3000 btime 2000 winc 100 binc 100 movestogo 10'; sleep 0.8
send 'go infinite'; sleep 0.3
send isready; sleep 0.2
send stop; sleep 0.2
send 'go infinite' stop; sleep 0.3
send 'go ponder wtime 1000 btime 1000' ponderhit; sleep 0.5
send 'go ponder wtime 1000 btime 1000'; sleep 0.3
send isready; sleep 0.2
send ponderhit; sleep 0.8
send 'go ponder wtime 1000 btime 1000'; sleep 0.3
send stop; sleep 0.2
# No search runs: "stop" and "ponderhit" are no fault.
send stop ponderhit isready
send 'position fen 6k1/5ppp/8/8/8/8/8/K3R3 w - - 0 1' 'go infinite'; sleep 0.5
send isready; sleep 0.2
send stop; sleep 0.2
send 'go ponder'; sleep 0.5
send isready ponderhit; sleep 0.2
# Lines that come while "go" waits are handled after its bestmove, in order.
send 'go infinite'; sleep 0.2
send 'position startpos' 'go depth 3' isready stop; sleep 0.3
send isready
# A line that arrives in two pieces does not hold a search up: the clock ends the search before
# the rest of the line comes, and the line is answered once it is whole.
send 'go movetime 1000'; sleep 0.1
printf 'isr'; sleep 1.5
send eady
