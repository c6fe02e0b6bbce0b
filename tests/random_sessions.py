#!/usr/bin/env python3
"""Random sessions: lines a GUI or a person might send, in random order, with random bytes and
overlong lines among them, bad positions, numbers and command words too, piped into the engine.
Every session must end with status 0 and, in a sanitizer build, without a report, and after a
last "new" the engine still answers. Seeded, so a failing session can be replayed.
Usage: random_sessions.py <engine> <sessions> [first seed]"""
import random, subprocess, sys, threading
words = ["xboard","protover 2","new","variant normal","variant berolina","variant seirawan","variant spartan","variant xyz",
 "variant fischerandom","chess960 0","chess960 959","chess960 960","chess960 x",
 "setboard 1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1","setboard r5kr/8/8/8/8/8/8/R5KR w KQkq - 0 1",
 "setboard 4k3/8/8/8/8/8/8/R3K3 w K -","setboard rr2k3/8/8/8/8/8/8/RR2K3 w AB -","e1b1","g1h1","g8a8",
 "force","go","sd 2","sd 0","sd -5","sd 99999999999","st 0","st -3","level 40 0:01 0","level 0 0:01 0.1","level x y z","level 0 1","time 100","time -5","time 999999999999","otim 10",
 "nps 1000","nps -1","maxnodes 500","maxnodes -9","memory 1","memory 0","memory 64","random","easy","hard","post","nopost","hint","ping 1","ping","?","result 1-0 {x}",
 "undo","remove","board","moves","eval","show","fen","help","lift e2","lift","perft 2","divide 1","analyze","exit",".","bk","pause","resume",
 "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1","setboard 8/8/8/8/8/8/8/8 w - - 0 1","setboard k7/8/8/8/8/8/8/K7 b - -",
 "setboard 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1","setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQBCDFGkqbcdfg - 0 1",
 "setboard lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1","setboard QQQQQQQQ/QQQQQQQQ/8/8/8/8/qqqqqqqq/kkkkKKKK[HHHHEEEEhhhhEEEE] w KQkqABCDEFGH - 99 1",
 "setboard","setboard xx","readfen /etc/passwd","readfen /nonexistent",
 # positions no variant plays, one check each
 "setboard 4k3/8/8/8/8/8/8/3KK3 w - - 0 1","setboard 4k3/8/8/8/8/8/8/4K4 w - - 0 1","setboard 4k3/8/8/8/8/8/4K3 w - - 0 1",
 "setboard 4k3/8/8/8/8/8/8/P3K3 w - - 0 1","setboard 4k3/8/8/8/8/8/8/4K2R x - - 0 1","setboard 4k3/8/8/8/8/8/8/4R2K w - - 0 1",
 "setboard 4k3/8/8/8/8/8/8/4K3 w - e3 0 1","setboard 4k3/8/8/8/8/8/8/4K3 w - - x y","setboard 4k3/8/8/8/4z3/8/8/4K3 w - -",
 "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[Kk] w KQkq - 0 1","setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[PPPP] w KQkq - 0 1",
 "setboard lgkckkwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1","setboard 2k2k2/8/8/8/8/8/8/2R1KR2 w - - 0 1","setboard 2k2k2/8/8/8/8/8/8/2R1K3 w - - 0 1",
 # numbers and words that are no command, or no number
 "sd","sd abc","st","st 99999999999999999999","time","time abc","otim x","memory lots","memory -1",
 "level","level foo","level 40 0:75 0","level 99999999999 99999999999 99999999999","nps","nps abc","maxnodes","perft","perft 99","divide -1",
 "algorithm","stopping","I do not want to undo","hlep","uci","draw","name Fairy-Max","rating 2000 1800","computer","ics -","cores 2",
 "egtpath syzygy x","option MultiPV=3","option Nonesuch=1","accepted setboard","rejected pause","hover e4","variant Seirawan","variant crazyhouse","variant",
 "Nf3","exd5","e2-e4","E2E4","O-O/Eh1","Qxh7+","P@e4","e2e4","e7e5","g1f3","b8c6","e1g1","O-O","O-O-O","e7e8q","a7a8n","g1f3h","e1g1e","h1e1e","zzzz","quit\0now","","    "]
def session(seed):
    r = random.Random(seed)
    lines = [r.choice(["xboard","new"]), r.choice(["sd 3","maxnodes 2000","sd 2"])]
    for _ in range(r.randint(5,60)):
        w = r.choice(words)
        if r.random() < 0.05: w = ''.join(chr(r.randint(1,255)) for _ in range(r.randint(1,40)))
        if r.random() < 0.03: w = w * r.randint(2,500)
        lines.append(w)
    # A fresh game answers at the end. A "pause" kept while paused, or one that waits behind a
    # search, pauses the engine again later: each "resume" more it gets while unanswered goes to
    # such a pause (a "resume" while idle or thinking does nothing).
    lines += ["resume", "new", "ping 4242"]
    data = ("\n".join(lines)+"\n").encode('latin-1')
    # Input stays open until the last "ping" is answered (the end of input ends the program at
    # once, also in a search that would answer it only after its move), at most 60 seconds.
    p = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err_chunks, answered = bytearray(), [], threading.Event()
    def read_out():
        for chunk in iter(lambda: p.stdout.read1(65536), b""):
            out.extend(chunk)
            if b"pong 4242" in out: answered.set()
    readers = [threading.Thread(target=read_out, daemon=True),
               threading.Thread(target=lambda: err_chunks.append(p.stderr.read()), daemon=True)]
    for t in readers: t.start()
    try:
        p.stdin.write(data); p.stdin.flush()
        for _ in range(12):
            if answered.wait(5): break
            p.stdin.write(b"resume\nping 4242\n"); p.stdin.flush()
        p.stdin.close()
    except BrokenPipeError:
        pass
    p.wait(timeout=60)
    for t in readers: t.join(timeout=60)
    err = b"".join(err_chunks).decode('latin-1')
    bad = p.returncode != 0 or 'Sanitizer' in err or 'runtime error' in err or not answered.is_set()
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
