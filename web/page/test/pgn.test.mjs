// PGN reading and writing: the parts of a game text the page takes apart itself.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { moveNumber, readPgn, sameSan, standardSan, writePgn } from '../src/pgn.js';

test('movetext: comments, variations, NAGs, move numbers and the result are left out', () => {
  const text = `[Event "x"]
[White "A \\"B\\" C"]
[Variant "Seirawan"]

1. e4 {best by test} e5 (1... c5 2. Nf3 (2. c3) d6) 2. Nf3/H $1 Nc6!? ; a remark
3... a6 4.Bb5 1-0 5. h3`;
  const game = readPgn(text);
  assert.equal(game.variant, 'seirawan');
  assert.equal(game.tags.White, 'A "B" C');
  assert.deepEqual(game.sans, ['e4', 'e5', 'Nf3/H', 'Nc6', 'a6', 'Bb5']);
  assert.equal(game.fen, null);
});

test('the variant tag as XBoard and cutechess write it, or none', () => {
  const cases = [
    ['', 'chess'],
    ['[Variant "normal"]', 'chess'],
    ['[Variant "standard"]', 'chess'],
    ['[Variant "berolina"]', 'berolina'],
    ['[Variant "spartan"]', 'spartan'],
  ];
  for (const [tag, variant] of cases) assert.equal(readPgn(`${tag}\n\n1. e4 *`).variant, variant, tag);
});

test('a text the page cannot take gets a reason', () => {
  for (const text of ['[Variant "crazyhouse"]\n\n1. e4', '1. e4 {open', '1. e4 (1. d4', '1. e4 )']) {
    assert.match(readPgn(text).error, /\w/, text);
  }
});

test('writing: tags, numbering from a set-up position with Black to move, and reading it back', () => {
  const game = {
    variant: 'spartan',
    startFen: 'lgkcckwl/hhhhhhhh/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQ - 0 7',
    sans: ['fe5', 'Nf3', 'Lf6'],
    result: '*',
    white: 'You',
    black: 'brimvale',
    date: '2027.01.02',
  };
  const text = writePgn(game);
  assert.match(text, /^\[Variant "spartan"\]$/m);
  assert.match(text, /^\[SetUp "1"\]$/m);
  assert.match(text, /\n7\.\.\. fe5 8\. Nf3 Lf6 \*\n$/);
  const back = readPgn(text);
  assert.deepEqual([back.variant, back.fen, back.sans], ['spartan', game.startFen, game.sans]);
  assert.doesNotMatch(writePgn({ ...game, variant: 'chess', startFen: null }), /Variant|FEN/);
});

test('SAN as written against SAN as the engine writes it', () => {
  assert.ok(sameSan('Nf3+', 'Nf3'));
  assert.ok(sameSan('e8=Q#', 'e8Q#'));
  assert.ok(sameSan('0-0-0', 'O-O-O'));
  assert.ok(!sameSan('O-O', 'O-O-O'));
  assert.ok(!sameSan('Nf3', 'Nf3/H'));
  assert.equal(standardSan('a7a8n', 'a8N+'), 'a8=N+');
  assert.equal(standardSan('g1f3h', 'Nf3/Hg1'), 'Nf3/Hg1');
});

test('move numbers count on from a start FEN, Black first where it is to move', () => {
  const cases = [
    [null, 0, 1, true],
    [null, 3, 2, false],
    ['4k3/8/8/8/8/8/8/r3K3 w - - 0 30', 0, 30, true],
    ['4k3/8/8/8/8/8/8/r3K3 w - - 0 30', 2, 31, true],
    ['4k3/8/8/8/8/8/8/r3K3 b - - 0 30', 0, 30, false],
    ['4k3/8/8/8/8/8/8/r3K3 b - - 0 30', 1, 31, true],
    ['4k3/8/8/8/8/8/8/r3K3 w - - 0 x', 1, 1, false],
  ];
  for (const [fen, ply, number, whiteMoves] of cases) assert.deepEqual(moveNumber(fen, ply), { number, whiteMoves }, `${fen} ${ply}`);
});
