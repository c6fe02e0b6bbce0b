# The option lines have a transcript of their own; speed and time depend on the machine.
/^option name /d
s/ nps [0-9]+ time [0-9]+/ nps N time MS/
