// The page's side of the engine conversation, against a scripted engine: replies matched to
// requests while search output runs between them, stop and its bestmove, info lines read.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { EngineLink, parseInfo } from '../src/engine-link.js';

// An engine that records what it is sent and answers through answer(line).
function scriptedEngine(replies = {}) {
  const engine = {
    sent: [],
    onLine: null,
    send(line) {
      engine.sent.push(line);
      const reply = replies[line.split(' ')[0]];
      if (reply) queueMicrotask(() => reply(line).forEach(out => engine.onLine(out)));
    },
    answer: line => engine.onLine(line),
  };
  return engine;
}

test('replies reach their requests in order while a search writes between them', async () => {
  const engine = scriptedEngine({
    san: () => ['info depth 3 score cp 10 pv e2e4', 'san e4 e5'],
    legal: () => ['info depth 4 score cp 12 pv e2e4 e7e5', 'legal e2e4:e4 g1f3:Nf3'],
    fen: () => ['info string rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'],
    incheck: () => ['info depth 5 score cp 11 pv e2e4', 'incheck yes'],
    checkfen: line => [line.endsWith('x') ? 'checkfen error the board is not eight ranks' : 'checkfen ok 8/8 w - - 0 1'],
  });
  const link = new EngineLink(engine);
  const infos = [];
  link.go('go infinite', line => infos.push(line));
  const [sans, moves, fen, check, bad, good] = await Promise.all([
    link.san(['e2e4', 'e7e5']),
    link.legal(),
    link.fen(),
    link.inCheck(),
    link.checkFen('x'),
    link.checkFen('8/8 w'),
  ]);
  assert.deepEqual(sans, ['e4', 'e5']);
  assert.deepEqual(moves, [
    { uci: 'e2e4', san: 'e4' },
    { uci: 'g1f3', san: 'Nf3' },
  ]);
  assert.equal(fen, 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1');
  assert.equal(check, true);
  assert.deepEqual(bad, { ok: false, error: 'the board is not eight ranks' });
  assert.deepEqual(good, { ok: true, fen: '8/8 w - - 0 1' });
  assert.equal(infos.length, 3);
});

test('stop: the cancelled search ends with its bestmove; a stop left unanswered is sent again', async () => {
  const engine = scriptedEngine();
  const link = new EngineLink(engine);
  const search = link.go('go infinite');
  const stopped = link.stop();
  assert.equal(search.cancelled, true);
  engine.answer('bestmove e2e4');
  await stopped;
  assert.equal(await search.finished, 'e2e4');
  assert.equal(link.search, null);

  const late = link.go('go infinite');
  const waiting = link.stop();
  await new Promise(resolve => setTimeout(resolve, 700));
  assert.equal(engine.sent.filter(line => line === 'stop').length, 3, 'the first stop, then once more after 500 ms');
  engine.answer('bestmove d2d4');
  await waiting;
  assert.equal(await late.finished, 'd2d4');
});

test('a search given up on: its late bestmove is not taken for the next search', async t => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  t.mock.method(console, 'warn', () => {});
  const engine = scriptedEngine();
  const link = new EngineLink(engine);
  const lost = link.go('go infinite');
  const stopping = link.stop();
  const settled = () => new Promise(resolve => setImmediate(resolve));
  for (let tick = 0; tick < 10; tick++) {
    await settled();
    t.mock.timers.tick(500);
  }
  await stopping;
  assert.equal(engine.sent.filter(line => line === 'stop').length, 10);
  assert.equal(link.search, null, 'given up after ten stops');
  const next = link.go('go movetime 100');
  let move = null;
  next.finished.then(best => (move = best));
  engine.answer('bestmove e2e4');
  await settled();
  assert.equal(move, null, "the old search's bestmove does not end the new one");
  assert.equal(link.search, next);
  engine.answer('bestmove d2d4');
  assert.equal(await next.finished, 'd2d4');
  assert.equal(lost.cancelled, true);
});

test('info lines: depth, multipv, scores in centipawns and mates, bounds; no pv, no line', () => {
  assert.deepEqual(parseInfo('info depth 12 seldepth 18 multipv 2 score cp -35 nodes 5000 nps 100000 time 50 pv e7e5 g1f3'), {
    multipv: 2,
    depth: 12,
    seldepth: 18,
    score: { cp: -35 },
    nodes: 5000,
    nps: 100000,
    time: 50,
    pv: ['e7e5', 'g1f3'],
  });
  assert.deepEqual(parseInfo('info depth 9 score mate -3 upperbound nodes 10 pv h7h8q').score, { mate: -3 });
  assert.equal(parseInfo('info depth 9 score cp 5 nodes 10'), null);
  assert.equal(parseInfo('info string depth 3 pv e2e4'), null);
});
