# The largest table is half of the machine's memory.
s/^(option name Hash type spin default [0-9]+ min 1 max )[0-9]+$/\1(half the memory)/
s/(Hash: [0-9]+ is out of range 1\.\.)[0-9]+$/\1(half the memory)/
