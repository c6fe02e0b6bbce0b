# A table size past the cap is capped and said so (the huge values too, without overflow).
# The cap is half the machine's memory.
s/capped at [0-9]+$/capped at CAP/
