#!/usr/bin/env python3
"""Times the engine's answers to the commands a GUI sends while it thinks, over a pipe.

Each round starts a long search (XBoard "go" at 60 s a move, or "analyze", where a ping is
answered at once rather than after the move; UCI "go infinite"), waits a moment, sends one
command and times what shows it took effect: "ping N" until "pong N", "?" until the move,
"stop" until "bestmove", "pause" until the engine's processor time stops growing, "quit" until
the program has ended. Prints the median and the largest time of each in milliseconds.

Usage: tools/response_latency.py [-r ROUNDS] ENGINE_COMMAND...
       (for example build/brimvale, or wine build-win/brimvale.exe)
"""
import argparse
import os
import selectors
import statistics
import subprocess
import time

THINK_S = 0.3  # the search runs this long before the command is sent


class Engine:
    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, bufsize=0)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.process.stdout, selectors.EVENT_READ)
        self.pending = b""

    def send(self, text):
        self.process.stdin.write(text.encode())

    def wait_for(self, prefix, timeout_s=30.0):
        """Reads lines until one starts with `prefix`; the time it came."""
        deadline = time.monotonic() + timeout_s
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                if line.rstrip(b"\r").decode(errors="replace").startswith(prefix):
                    return time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0 or not self.selector.select(left):
                raise TimeoutError(f"no line starting with {prefix!r}")
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise EOFError(f"the engine ended before {prefix!r}")
            self.pending += chunk

    def cpu_ticks(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # user and system time

    def close(self):
        self.process.kill()
        self.process.wait()


def start_xboard_search(engine, search="st 60\ngo"):
    engine.send("xboard\nprotover 2\n")
    engine.wait_for("feature done=1")
    engine.send(f"new\npost\n{search}\n")
    time.sleep(THINK_S)


def time_ping(engine):
    start_xboard_search(engine, "analyze")
    sent = time.monotonic()
    engine.send("ping 7\n")
    return engine.wait_for("pong 7") - sent


def time_move_now(engine):
    start_xboard_search(engine)
    sent = time.monotonic()
    engine.send("?\n")
    return engine.wait_for("move ") - sent


def time_pause(engine):
    start_xboard_search(engine)
    sent = time.monotonic()
    engine.send("pause\n")
    # Idle once the processor time stays the same over 50 ms (the counters tick every 10 ms).
    last, still_since = engine.cpu_ticks(), time.monotonic()
    while time.monotonic() - still_since < 0.05:
        time.sleep(0.002)
        ticks = engine.cpu_ticks()
        if ticks != last:
            last, still_since = ticks, time.monotonic()
    return still_since - sent


def time_quit(engine):
    start_xboard_search(engine)
    sent = time.monotonic()
    engine.send("quit\n")
    engine.process.wait(timeout=30)
    return time.monotonic() - sent


def time_uci_stop(engine):
    engine.send("uci\n")
    engine.wait_for("uciok")
    engine.send("isready\n")
    engine.wait_for("readyok")
    engine.send("position startpos\ngo infinite\n")
    time.sleep(THINK_S)
    sent = time.monotonic()
    engine.send("stop\n")
    return engine.wait_for("bestmove") - sent


MEASURES = [("ping", time_ping), ("?", time_move_now), ("pause", time_pause),
            ("quit", time_quit), ("uci stop", time_uci_stop)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-r", "--rounds", type=int, default=10)
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()
    for name, measure in MEASURES:
        times = []
        for _ in range(options.rounds):
            engine = Engine(options.command)
            try:
                times.append(measure(engine) * 1000)
            finally:
                engine.close()
        print(f"{name:9} median {statistics.median(times):6.1f} ms   max {max(times):6.1f} ms")


if __name__ == "__main__":
    main()
