#!/usr/bin/env python3
"""Random sessions: lines a GUI or a person might send, in random order, with random bytes and
overlong lines among them, piped into the engine. Every session must end with status 0 and,
in a sanitizer build, without a report. Seeded, so a failing session can be replayed.
Usage: random_sessions.py <engine> <sessions> [first seed]"""
import random, subprocess, sys
words = ["xboard","protover 2","new","variant normal","variant berolina","variant seirawan","variant spartan","variant xyz",
 "force","go","sd 2","sd 0","sd -5","sd 99999999999","st 0","st -3","level 40 0:01 0","level 0 0:01 0.1","level x y z","level 0 1","time 100","time -5","time 999999999999","otim 10",
 "nps 1000","nps -1","maxnodes 500","maxnodes -9","memory 1","memory 0","memory 64","random","easy","hard","post","nopost","hint","ping 1","ping","?","result 1-0 {x}",
 "undo","remove","board","moves","eval","show","fen","help","lift e2","lift","perft 2","divide 1","analyze","exit",".","bk","pause","resume",
 "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1","setboard 8/8/8/8/8/8/8/8 w - - 0 1","setboard k7/8/8/8/8/8/8/K7 b - -",
 "setboard 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1","setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQBCDFGkqbcdfg - 0 1",
 "setboard lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1","setboard QQQQQQQQ/QQQQQQQQ/8/8/8/8/qqqqqqqq/kkkkKKKK[HHHHEEEEhhhhEEEE] w KQkqABCDEFGH - 99 1",
 "setboard","setboard xx","readfen /etc/passwd","readfen /nonexistent","e2e4","e7e5","g1f3","b8c6","e1g1","O-O","O-O-O","e7e8q","a7a8n","g1f3h","e1g1e","h1e1e","zzzz","","    "]
def session(seed):
    r = random.Random(seed)
    lines = [r.choice(["xboard","new"]), r.choice(["sd 3","maxnodes 2000","sd 2"])]
    for _ in range(r.randint(5,60)):
        w = r.choice(words)
        if r.random() < 0.05: w = ''.join(chr(r.randint(1,255)) for _ in range(r.randint(1,40)))
        if r.random() < 0.03: w = w * r.randint(2,500)
        lines.append(w)
    data = ("\n".join(lines)+"\n").encode('latin-1')
    p = subprocess.run([sys.argv[1]], input=data, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
    err = p.stderr.decode('latin-1')
    bad = p.returncode != 0 or 'Sanitizer' in err or 'runtime error' in err
    return bad, p.returncode, err[-2000:], lines
failed = False
n = int(sys.argv[2]); start = int(sys.argv[3]) if len(sys.argv) > 3 else 0
for s in range(start, start+n):
    try:
        bad, rc, err, lines = session(s)
    except subprocess.TimeoutExpired:
        print("TIMEOUT seed", s, flush=True)
        failed = True
        continue
    if bad:
        print("FAIL seed", s, "rc", rc, err, flush=True)
        print("input:", "\n".join(lines), sep="\n")
        failed = True
print("%d sessions" % n)
sys.exit(1 if failed else 0)
