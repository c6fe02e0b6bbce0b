# A table size past the cap is capped and said so (the huge values too, without overflow). The cap
# is half the machine's memory; whether that much can be had depends on the machine and the build
# (a 32-bit engine cannot address it and says which smaller table it keeps).
s/capped at [0-9]+$/capped at CAP/
/^telluser Not enough memory for [0-9]+ hash entries; using [0-9]+ entries \([0-9]+ MB\)$/d
