# "quit" during a search ends the program at once; the lines after it are not read.
printf 'uci\nposition startpos\ngo infinite\n'
sleep 0.3
printf 'quit\nisready\n'
sleep 0.3
