# The option lines have a transcript of their own; the info lines depend on the machine.
/^option name /d
/^info depth /d
