#!/usr/bin/env python3
"""Measure the WebAssembly engine in headless Chromium: the bench, how soon a search answers
"stop", how soon "san" is answered during a search, and the speed of a 3-second search.

Serves the bundle (build-web/web by default) on 127.0.0.1 with the cross-origin isolation headers
the engine's shared input needs, adds a measuring page of its own, starts Chromium on it and
prints what the page reports. Python's standard library only.

Usage: tools/web_speed.py [--chromium PATH] [--runs N] [--answer-limit MS] [DIR]
With --answer-limit the status is 1 when a "stop" or a "san" took longer than MS milliseconds
in any run, as it is when a run reports no figures.
"""

import argparse
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading

import serve_web

PAGE = """<!doctype html><meta charset="utf-8"><title>engine speed</title>
<link rel="icon" href="data:,">
<script type="module">
import { Engine } from './engine.js';
const report = (result) => fetch('/report', { method: 'POST', body: JSON.stringify(result) });
const WORKER = new URL('brimvale-worker.js', import.meta.url);

// Lines as they come, and a wait for the first one that matches.
function start() {
  const engine = new Engine(WORKER);
  const waiting = [];
  engine.onLine = (line) => {
    engine.last = line.startsWith('info depth') ? line : engine.last;
    const k = waiting.findIndex((w) => w.pattern.test(line));
    if (k >= 0) waiting.splice(k, 1)[0].resolve(line);
  };
  engine.expect = (pattern) => new Promise((resolve) => waiting.push({ pattern, resolve }));
  return engine;
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

try {
  const bench = start();
  await bench.ready;
  bench.send('bench');  // the console's bench: the first line is no "uci"
  const benchLine = await bench.expect(/^bench /);

  const engine = start();
  await engine.ready;
  engine.send('uci');
  await engine.expect(/^uciok/);
  const stopMs = [];
  for (let k = 0; k < 5; k++) {
    engine.send('position startpos moves e2e4 e7e5 g1f3 b8c6');
    engine.send('go infinite');
    await engine.expect(/^info depth 8 /);
    await pause(200 + 100 * k);
    const sent = performance.now();
    engine.send('stop');
    await engine.expect(/^bestmove /);
    stopMs.push(performance.now() - sent);
  }
  engine.send('go infinite');
  await engine.expect(/^info depth 9 /);
  const asked = performance.now();
  engine.send('san f1b5 a7a6 b5a4');
  await engine.expect(/^san Bb5 a6 Ba4$/);
  const sanMs = performance.now() - asked;
  engine.send('stop');
  await engine.expect(/^bestmove /);
  engine.send('ucinewgame');
  engine.send('position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7');
  engine.send('go movetime 3000');
  await engine.expect(/^bestmove /);
  report({ bench: benchLine, stopMs, sanMs, search: engine.last });
} catch (error) {
  report({ error: String(error) });
}
</script>
"""

# The bundle as serve_web.py serves it, with the measuring page and its report added.
class Handler(serve_web.Handler):
    def __init__(self, *args, reports, **kwargs):
        self.reports = reports
        super().__init__(*args, **kwargs)

    def do_GET(self):
        if self.path != "/web-speed.html":
            return super().do_GET()
        body = PAGE.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", 0))
        self.reports.put(json.loads(self.rfile.read(length)))
        self.send_response(204)
        self.end_headers()

    def log_message(self, *args):
        pass


def chromium_command(chromium, url, profile):
    command = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
    return command + [url]


def measure(chromium, url, reports):
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        browser = subprocess.Popen(chromium_command(chromium, url, profile),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            return reports.get(timeout=120)
        except queue.Empty:
            return {"error": "no report within 120 s"}
        finally:
            browser.terminate()
            browser.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory", nargs="?", default="build-web/web")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--answer-limit", type=float, metavar="MS")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.directory, "engine.js")):
        sys.exit(f"no engine.js in {options.directory}: build the web target first")

    reports = queue.Queue()
    handler = functools.partial(Handler, directory=options.directory, reports=reports)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/web-speed.html"
    failed = False
    for run in range(options.runs):
        result = measure(options.chromium, url, reports)
        if "error" in result:
            print(f"run {run + 1}: {result['error']}")
            failed = True
            continue
        stops = ", ".join(f"{ms:.1f}" for ms in result["stopMs"])
        print(f"run {run + 1}: {result['bench']}")
        print(f"  stop answered after {stops} ms; san during a search after {result['sanMs']:.1f} ms")
        print(f"  3 s search: {result['search']}")
        slowest = max(result["stopMs"] + [result["sanMs"]])
        if options.answer_limit is not None and slowest > options.answer_limit:
            print(f"  an answer took {slowest:.1f} ms, more than {options.answer_limit:g} ms")
            failed = True
    server.shutdown()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
