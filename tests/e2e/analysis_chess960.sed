# The thinking lines of the analysis depend on the machine's speed.
/^ *[0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ /d
