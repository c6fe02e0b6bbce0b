# The option lines have a transcript of their own.
/^option name /d
