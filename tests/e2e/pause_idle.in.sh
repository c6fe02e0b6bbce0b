# "pause" while idle is no move: the engine waits for "resume", keeping any other line for after
# it, then goes on; a paused engine ends at "quit".
printf 'xboard\npause\n'
sleep 0.2
printf 'ping 1\nresume\nping 2\npause\n'
sleep 0.2
printf 'quit\nping 3\n'
sleep 0.2
