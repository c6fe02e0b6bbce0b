// What survives a reload: the settings, the analysis choice and the game as its start and moves.
// A stored record that does not have the expected shape is dropped; whether its moves are legal
// is checked by replaying them through the engine.

const KEY = 'brimvale-page';
export const VARIANTS = ['chess', 'berolina', 'seirawan', 'spartan'];
export const SIDES = ['white', 'black', 'both'];
export const LEVELS = ['full', '1350', '1400', '1500', '1600', '1700', '1800'];

export const DEFAULT_SETTINGS = {
  variant: 'chess',
  side: 'white',
  level: 'full',
  clock: 'move',
  moveSeconds: 2,
  minutes: 5,
  increment: 3,
  analysis: false,
  multipv: 3,
  flipped: false,
};

const isMove = move => typeof move === 'string' && /^[a-h][1-8][a-h][1-8][a-z]?$/.test(move);

const SETTING_CHECKS = {
  variant: value => VARIANTS.includes(value),
  side: value => SIDES.includes(value),
  level: value => LEVELS.includes(value),
  clock: value => value === 'move' || value === 'clock',
  moveSeconds: value => Number.isFinite(value) && value >= 0.1 && value <= 600,
  minutes: value => Number.isFinite(value) && value >= 0 && value <= 600,
  increment: value => Number.isFinite(value) && value >= 0 && value <= 600,
  analysis: value => typeof value === 'boolean',
  multipv: value => Number.isInteger(value) && value >= 1 && value <= 5,
  flipped: value => typeof value === 'boolean',
};

function validGame(game) {
  return (
    game &&
    typeof game === 'object' &&
    VARIANTS.includes(game.variant) &&
    (game.startFen === null || (typeof game.startFen === 'string' && game.startFen.length < 400)) &&
    Array.isArray(game.moves) &&
    game.moves.every(isMove) &&
    (game.clocks === undefined || game.clocks === null ||
      (Array.isArray(game.clocks) && game.clocks.length === 2 && game.clocks.every(Number.isFinite)))
  );
}

// { settings, game (or null), notice (or null) }
export function load(storage = window.localStorage) {
  let raw;
  try {
    raw = storage.getItem(KEY);
  } catch {
    return { settings: { ...DEFAULT_SETTINGS }, game: null, notice: null };
  }
  if (raw === null) return { settings: { ...DEFAULT_SETTINGS }, game: null, notice: null };
  let stored;
  try {
    stored = JSON.parse(raw);
  } catch {
    stored = null;
  }
  const settings = { ...DEFAULT_SETTINGS };
  for (const [name, check] of Object.entries(SETTING_CHECKS)) {
    if (stored?.settings && check(stored.settings[name])) settings[name] = stored.settings[name];
  }
  if (stored?.game === null) return { settings, game: null, notice: null };
  if (!validGame(stored?.game)) {
    return { settings, game: null, notice: 'The stored game could not be read and was dropped.' };
  }
  return { settings, game: stored.game, notice: null };
}

export function save(settings, game, storage = window.localStorage) {
  try {
    storage.setItem(KEY, JSON.stringify({ settings, game }));
  } catch {
    // A full or forbidden storage only costs the reload.
  }
}
