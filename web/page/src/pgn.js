// PGN text in and out. The moves stay SAN text here: which move a SAN names is the engine's to
// say, so reading a game is splitting it into tags and move words only.

// The Variant tag as XBoard and cutechess write it; orthodox chess has none.
const VARIANT_TAGS = { chess: null, berolina: 'berolina', seirawan: 'seirawan', spartan: 'spartan' };
const TAG_VARIANTS = {
  '': 'chess',
  standard: 'chess',
  normal: 'chess',
  chess: 'chess',
  berolina: 'berolina',
  seirawan: 'seirawan',
  'seirawan chess': 'seirawan',
  'seirawan-chess': 'seirawan',
  spartan: 'spartan',
};
const RESULTS = ['1-0', '0-1', '1/2-1/2', '*'];

const quote = text => String(text).replace(/\\/g, '\\\\').replace(/"/g, '\\"');

// game: { variant, startFen (null from the start position), sans, result ('*' while it goes on),
// white, black, date (YYYY.MM.DD) }
export function writePgn(game) {
  const tags = [
    ['Event', 'Casual game'],
    ['Site', 'brimvale web page'],
    ['Date', game.date],
    ['Round', '-'],
    ['White', game.white],
    ['Black', game.black],
    ['Result', game.result],
  ];
  if (VARIANT_TAGS[game.variant]) tags.push(['Variant', VARIANT_TAGS[game.variant]]);
  if (game.startFen) tags.push(['SetUp', '1'], ['FEN', game.startFen]);

  const words = [];
  game.sans.forEach((san, ply) => {
    const { number, whiteMoves } = moveNumber(game.startFen, ply);
    if (whiteMoves) words.push(`${number}.`);
    else if (ply === 0) words.push(`${number}...`);
    words.push(san);
  });
  words.push(game.result);
  return tags.map(([name, value]) => `[${name} "${quote(value)}"]`).join('\n') + '\n\n' + wrap(words) + '\n';
}

// The number of the move made at `ply` (0: the first) from a start FEN (null: the start
// position), counted on from the FEN's move number, and whether White makes it.
export function moveNumber(startFen, ply) {
  const fields = startFen ? startFen.split(' ') : [];
  const given = Number(fields[fields.length - 1]);
  const first = Number.isInteger(given) && given > 0 ? given : 1;
  const blackFirst = fields[1] === 'b' ? 1 : 0;
  return { number: first + Math.floor((ply + blackFirst) / 2), whiteMoves: (ply + blackFirst) % 2 === 0 };
}

function wrap(words) {
  const lines = [''];
  for (const word of words) {
    const last = lines.length - 1;
    if (lines[last] && lines[last].length + 1 + word.length > 79) lines.push(word);
    else lines[last] = lines[last] ? `${lines[last]} ${word}` : word;
  }
  return lines.join('\n');
}

// The first game of a PGN text: { tags, variant, fen (or null), sans } or { error }.
export function readPgn(text) {
  const tags = {};
  const tagPattern = /^\s*\[\s*(\w+)\s+"((?:[^"\\]|\\.)*)"\s*\]\s*$/;
  const lines = text.replace(/\r/g, '').split('\n');
  let line = 0;
  for (; line < lines.length; line++) {
    if (lines[line].trim() === '' || lines[line].startsWith('%')) {
      if (Object.keys(tags).length && lines[line].trim() === '') break;
      continue;
    }
    const tag = tagPattern.exec(lines[line]);
    if (!tag) break;
    tags[tag[1]] = tag[2].replace(/\\(.)/g, '$1');
  }
  const variant = TAG_VARIANTS[(tags.Variant ?? '').toLowerCase()];
  if (!variant) return { error: `the variant "${tags.Variant}" is not one this page plays` };

  const movetext = stripMovetext(lines.slice(line).join('\n'));
  if (movetext.error) return movetext;
  const sans = [];
  for (const word of movetext.words) {
    if (RESULTS.includes(word)) break;
    if (/^\d+\.*$/.test(word) || /^\$\d+$/.test(word)) continue;
    const san = word.replace(/^\d+\.+/, '').replace(/[!?]+$/, '');
    if (san) sans.push(san);
  }
  const fen = tags.FEN ? tags.FEN.trim() : null;
  if (!sans.length && !fen && !Object.keys(tags).length) return { error: 'no PGN tags or moves found' };
  return { tags, variant, fen, sans };
}

// Move words with comments, variations and escape lines taken out.
function stripMovetext(text) {
  let depth = 0;
  let out = '';
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '{') {
      const end = text.indexOf('}', i);
      if (end < 0) return { error: 'a comment "{" is not closed' };
      i = end;
      out += ' ';
    } else if (c === ';') {
      const end = text.indexOf('\n', i);
      i = end < 0 ? text.length : end;
      out += ' ';
    } else if (c === '(') {
      depth++;
      out += ' ';
    } else if (c === ')') {
      if (--depth < 0) return { error: 'a ")" closes no variation' };
    } else if (depth === 0) {
      out += c;
    }
  }
  if (depth > 0) return { error: 'a variation "(" is not closed' };
  return { words: out.split(/\s+/).filter(Boolean) };
}

// SAN as people write it against SAN as the engine writes it: check marks, the "=" of a
// promotion and the zero-for-O castling spelling do not count.
export function sameSan(written, engine) {
  const plain = san => san.replace(/[+#]+$/, '').replace(/=/g, '').replace(/0/g, 'O');
  return plain(written) === plain(engine);
}

// The engine writes a promotion without "=" (e8Q); PGN readers and people expect e8=Q.
export function standardSan(uci, san) {
  if (uci.length !== 5 || san.includes('/')) return san;
  return san.replace(/([a-h][1-8])([A-Z])([+#]?)$/, '$1=$2$3');
}
