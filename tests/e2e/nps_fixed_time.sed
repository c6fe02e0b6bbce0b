# The centiseconds column depends on the machine; the node counts do not.
s/^( *[0-9]+ +-?[0-9]+) +[0-9]+ /\1 CS /
