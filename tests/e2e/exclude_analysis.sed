# How deep each position is analysed depends on the time it gets: of the thinking lines only
# those of the first iteration (depth 2) are kept, as their first move, and only whole ones (an
# iteration stopped by the next line at once shows its first move alone).
/every move is excluded/b
/^ *[0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ /{
  /^  2 .*[0-9]\. +(\.\.\. +)?[^ ]+ +[^ ]/!d
  s/^[^.]*[0-9]\. +(\.\.\. +)?([^ ]+).*/best \2/
}
