// What the page shows of each variant's pieces: names for the promotion and gating choices and
// the classes that give the board's piece images. The rules themselves are the engine's.

const NAMES = {
  q: 'Queen',
  r: 'Rook',
  b: 'Bishop',
  n: 'Knight',
  k: 'King',
  e: 'Elephant',
  l: 'Lieutenant',
  c: 'Captain',
  g: 'General',
  w: 'Warlord',
};

// "h" is the Hawk in Seirawan chess and the hoplite in Spartan chess.
export function pieceName(variant, letter) {
  if (letter === 'h') return variant === 'spartan' ? 'Hoplite' : 'Hawk';
  return NAMES[letter] ?? letter.toUpperCase();
}

// The class list of a small piece picture outside the board (hands, choices, legend).
export function pieceIconClass(variant, letter, color) {
  return `piece-icon ${variant === 'spartan' && color === 'black' ? 'spartan' : ''} ${color} ${letter}-piece`;
}

// The pieces in hand of a FEN's bracket part ("[HEhe]"): { white: ['h', 'e'], black: [...] }.
export function handsOf(fen) {
  const bracket = /\[([^\]]*)\]/.exec(fen.split(' ')[0]);
  const hands = { white: [], black: [] };
  for (const c of bracket ? bracket[1] : '') {
    if (/[A-Z]/.test(c)) hands.white.push(c.toLowerCase());
    else if (/[a-z]/.test(c)) hands.black.push(c);
  }
  return hands;
}

// The board part of a FEN as the board reads it: the hands left out.
export const boardOf = fen => fen.split(' ')[0].replace(/\[[^\]]*\]$/, '');
export const sideToMove = fen => (fen.split(' ')[1] === 'b' ? 'black' : 'white');
