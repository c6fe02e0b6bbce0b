# Speed and time depend on the machine, the table's cap on its memory.
s/ nps [0-9]+ time [0-9]+/ nps N time MS/
s/^(option name Hash .* max )[0-9]+$/\1(half the memory)/
