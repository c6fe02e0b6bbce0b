# The thinking line's time in centiseconds depends on the machine.
s/^( *-?[0-9]+ +-?[0-9]+ +)[0-9]+( +[0-9]+ )/\1cs\2/
