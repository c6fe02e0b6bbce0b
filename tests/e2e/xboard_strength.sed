# The version text differs between builds; the thinking line's time in centiseconds depends on
# the machine.
s/myversion="[^"]*"/myversion="VERSION"/
s/^( *-?[0-9]+ +-?[0-9]+ +)[0-9]+( +[0-9]+ )/\1cs\2/
