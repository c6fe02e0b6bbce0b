# Thinking lines become one mark each, and a run of marks one mark.
s/^ +[0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ .*/(thinking)/
$!N
s/\n +[0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ .*/\n(thinking)/
/^\(thinking\)\n\(thinking\)$/D
P
D
