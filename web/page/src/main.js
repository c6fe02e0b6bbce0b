// The board page: one game against the engine (or the engine against itself, or analysis),
// its settings and its record. Every rule question (legal moves, SAN, the end of the game, whether
// a FEN is sound) is asked of the engine; the page keeps the moves, the positions the engine
// wrote after each of them and what the person chose.
import { Chessground } from 'chessgroundx';
import './page.css';
import { Engine } from './engine.js';
import { EngineLink, parseInfo } from './engine-link.js';
import { moveNumber, readPgn, sameSan, standardSan, writePgn } from './pgn.js';
import { boardOf, handsOf, pieceIconClass, pieceName, sideToMove } from './pieces.js';
import * as store from './store.js';
import { drawGraph } from './graph.js';

const $ = id => document.getElementById(id);
const HINT_MS = 1000;
const REASONS = {
  checkmate: 'checkmate',
  stalemate: 'stalemate',
  repetition: 'threefold repetition',
  'fifty moves': 'the fifty-move rule',
  'insufficient material': 'insufficient material',
  'duple check': 'duple check',
  time: 'time',
};
const VARIANT_NAMES = { chess: 'Orthodox chess', berolina: 'Berolina chess', seirawan: 'Seirawan chess', spartan: 'Spartan chess' };

let link;
let board;
let settings;
let engineVariant = null;
let game = emptyGame('chess', null);
let legal = []; // the moves of the shown position: { uci, san }
let inCheck = false; // whether the side to move is in check in the shown position
let viewPly = null; // null: the live position, else the ply shown
let search = null; // { kind: 'play' | 'analysis' | 'hint', handle }
let generation = 0; // grows with every change of the shown position
let lines = []; // analysis: one { depth, score, nps, pv, sans } per multipv
let turnStart = performance.now();
let tasks = Promise.resolve();

// Page actions run one after another, each beginning once the last has finished; the page is
// marked busy while any is waiting or running.
let pending = 0;
function act(action) {
  pending++;
  document.querySelector('main').setAttribute('aria-busy', 'true');
  tasks = tasks
    .then(action)
    .catch(error => notice(`Something went wrong: ${error.message}`))
    .finally(() => {
      if (--pending === 0) document.querySelector('main').setAttribute('aria-busy', 'false');
    });
  return tasks;
}

function emptyGame(variant, startFen) {
  return { variant, startFen, moves: [], sans: [], fens: [], evals: [], result: null, clocks: null };
}

const shownPly = () => viewPly ?? game.moves.length;
const isLive = () => viewPly === null;
const shownFen = () => game.fens[shownPly()];
// Both clocks at the start of a game with a clock, null for a time per move.
const freshClocks = () => (settings.clock === 'clock' ? [settings.minutes * 60000, settings.minutes * 60000] : null);

function positionCommand(startFen, moves) {
  const start = startFen ? `fen ${startFen}` : 'startpos';
  return `position ${start}${moves.length ? ' moves ' + moves.join(' ') : ''}`;
}

function engineToMove() {
  if (settings.analysis || game.result) return false;
  const side = sideToMove(game.fens[game.moves.length]);
  return settings.side === 'both' || (settings.side === 'white') !== (side === 'white');
}

// ---- the engine ----------------------------------------------------------------------------

async function useVariant(variant) {
  if (engineVariant === variant) return;
  link.send(`setoption name UCI_Variant value ${variant}`);
  await link.ready();
  engineVariant = variant;
}

function sendStrength() {
  const limited = settings.level !== 'full';
  link.send(`setoption name UCI_LimitStrength value ${limited}`);
  if (limited) link.send(`setoption name UCI_Elo value ${settings.level}`);
}

async function stopSearch() {
  if (!search) return;
  search = null;
  await link.stop();
}

// Sets the engine to the shown position and reads its legal moves, FEN, check and result.
async function readPosition() {
  const ply = shownPly();
  link.send(positionCommand(game.startFen, game.moves.slice(0, ply)));
  const [fen, moves, check, result] = await Promise.all([link.fen(), link.legal(), link.inCheck(), link.result()]);
  game.fens[ply] = fen;
  legal = moves;
  inCheck = check;
  if (isLive() && !game.result) game.result = result;
}

// Before the engine has set up the first game there is nothing to keep (and the stored game
// must not be overwritten).
function saveState() {
  if (!game.fens.length) return;
  store.save(settings, { variant: game.variant, startFen: game.startFen, moves: game.moves, clocks: game.clocks });
}

// After every change: the engine's view of the position, the board, the record, the next search.
async function settle() {
  await stopSearch();
  generation++;
  await readPosition();
  turnStart = performance.now();
  lines = [];
  saveState();
  render();
  if (settings.analysis && !(isLive() && game.result)) startAnalysis();
  else if (isLive() && engineToMove()) startEngineMove();
}

function goCommand() {
  if (settings.clock === 'move') return `go movetime ${Math.round(settings.moveSeconds * 1000)}`;
  const [white, black] = game.clocks.map(ms => Math.max(1, Math.round(ms)));
  const increment = Math.round(settings.increment * 1000);
  return `go wtime ${white} btime ${black} winc ${increment} binc ${increment}`;
}

function startEngineMove() {
  const ply = game.moves.length;
  const started = generation;
  link.send('setoption name MultiPV value 1');
  const handle = link.go(goCommand(), line => {
    const info = parseInfo(line);
    if (info) game.evals[ply] = whiteScore(info.score, game.fens[ply]);
  });
  search = { kind: 'play', handle };
  render();
  handle.finished.then(best => {
    if (handle.cancelled || started !== generation) return;
    act(async () => {
      if (started !== generation) return;
      search = null;
      if (best === '0000' || !legal.some(move => move.uci === best)) return settle();
      await addMove(best);
    });
  });
}

function startAnalysis() {
  const started = generation;
  link.send(`setoption name MultiPV value ${settings.multipv}`);
  const ply = shownPly();
  const handle = link.go('go infinite', line => {
    const info = parseInfo(line);
    if (!info || started !== generation) return;
    const moves = info.pv.join(' ');
    const previous = lines[info.multipv - 1];
    const same = previous && previous.pv.join(' ') === moves;
    lines[info.multipv - 1] = { ...info, sans: same ? previous.sans : null };
    if (info.multipv === 1) game.evals[ply] = whiteScore(info.score, game.fens[ply]);
    if (!same) {
      // The SAN arrives later; it belongs to the line as long as that line is still shown.
      link.san(info.pv).then(sans => {
        const entry = lines[info.multipv - 1];
        if (started === generation && entry && entry.pv.join(' ') === moves) entry.sans = sans;
        scheduleAnalysisRender();
      });
    }
    scheduleAnalysisRender();
  });
  search = { kind: 'analysis', handle };
  renderAnalysis();
}

function whiteScore(score, fen) {
  const sign = sideToMove(fen) === 'white' ? 1 : -1;
  return score.mate !== undefined ? { mate: sign * score.mate } : { cp: sign * score.cp };
}

// ---- changes of the game ----------------------------------------------------------------

// Plays a move of the shown position; from an earlier position the later moves are dropped.
async function addMove(uci) {
  const move = legal.find(candidate => candidate.uci === uci);
  if (!move) return settle();
  await stopSearch();
  const ply = shownPly();
  if (ply < game.moves.length) cutGame(ply);
  chargeClock(sideToMove(game.fens[ply]));
  game.moves.push(move.uci);
  game.sans.push(move.san);
  viewPly = null;
  await settle();
}

// Drops the moves after `ply`, with their positions, evaluations and the result.
function cutGame(ply) {
  for (const list of [game.moves, game.sans]) list.length = ply;
  game.fens.length = ply + 1;
  game.evals.length = ply + 1;
  game.result = null;
}

function chargeClock(mover) {
  if (!game.clocks || settings.analysis) return;
  const index = mover === 'white' ? 0 : 1;
  game.clocks[index] += settings.increment * 1000 - (performance.now() - turnStart);
}

async function newGame(variant = settings.variant, startFen = null) {
  await stopSearch();
  await useVariant(variant);
  game = emptyGame(variant, startFen);
  // The lines of the old game would be drawn on a game that has no position yet.
  lines = [];
  ioMessage('');
  game.clocks = freshClocks();
  viewPly = null;
  await settle();
}

// Takes back the last move; against the engine, back to the person's last turn (their move and
// the engine's reply, or the engine's winning move with the person's before it).
async function takeBack() {
  await stopSearch();
  const againstEngine = !settings.analysis && settings.side !== 'both';
  let keep = Math.max(0, game.moves.length - 1);
  while (againstEngine && keep > 0 && sideToMove(game.fens[keep]) !== settings.side) keep--;
  cutGame(keep);
  viewPly = null;
  await settle();
}

// Replays moves from a start position, each matched against the engine's legal moves; the game is
// taken only when every move is found. { game } or { error }.
async function replay(variant, startFen, words, matches) {
  await useVariant(variant);
  const built = emptyGame(variant, null);
  if (startFen) {
    const checked = await link.checkFen(startFen);
    if (!checked.ok) return { error: checked.error };
    built.startFen = checked.fen;
  }
  for (let ply = 0; ; ply++) {
    link.send(positionCommand(built.startFen, built.moves));
    const [fen, moves] = await Promise.all([link.fen(), link.legal()]);
    built.fens.push(fen);
    if (ply === words.length) break;
    const move = moves.find(candidate => matches(words[ply], candidate));
    if (!move) {
      const number = Math.floor(ply / 2) + 1;
      return { error: `move ${number}${ply % 2 ? '...' : '.'} ${words[ply]} is not legal in that position` };
    }
    built.moves.push(move.uci);
    built.sans.push(move.san);
  }
  return { game: built };
}

async function takeGame(built, variant) {
  settings.variant = variant;
  game = built;
  game.clocks = freshClocks();
  viewPly = null;
  await settle();
}

async function importText(text) {
  await stopSearch();
  const trimmed = text.trim();
  if (!trimmed) return ioMessage('Paste a PGN game or a FEN first.');
  const before = engineVariant;
  // A game starts with a tag or a move number; anything else is taken as a FEN of the variant
  // played, for the engine to judge.
  const isPgn = /^\[\w+\s+"/.test(trimmed) || /(^|\s)\d+\.\s*\S/.test(trimmed);
  let variant = settings.variant;
  let result;
  if (!isPgn) {
    result = await replay(variant, trimmed, [], null);
  } else {
    const pgn = readPgn(trimmed);
    if (pgn.error) return ioMessage(`Not loaded: ${pgn.error}.`);
    variant = pgn.variant;
    result = await replay(variant, pgn.fen, pgn.sans, (word, move) => sameSan(word, move.san));
  }
  if (result.error) {
    await useVariant(before);
    await settle();
    return ioMessage(`Not loaded: ${result.error}`);
  }
  ioMessage(`Loaded: ${VARIANT_NAMES[variant]}, ${result.game.moves.length} moves.`);
  await takeGame(result.game, variant);
}

// ---- the person's moves ----------------------------------------------------------------

// The squares a person clicks for a move: castling is the king's move to its castling square,
// also where the engine writes a gate on the rook's square as the rook "taking" the king.
function clickOf(move) {
  const from = move.uci.slice(0, 2);
  const to = move.uci.slice(2, 4);
  if (move.san.startsWith('O-O') && move.uci[0] !== 'e') {
    return [to, (move.san.startsWith('O-O-O') ? 'c' : 'g') + to[1]];
  }
  return [from, to];
}

function movesByClick() {
  const groups = new Map();
  for (const move of legal) {
    const key = clickOf(move).join('');
    groups.set(key, [...(groups.get(key) ?? []), move]);
  }
  return groups;
}

function personMayMove() {
  if (search?.kind === 'play' || (isLive() && game.result)) return false;
  if (settings.analysis) return true;
  return isLive() && !engineToMove();
}

async function personMoves(from, to) {
  const candidates = movesByClick().get(from + to) ?? [];
  let uci = candidates.length === 1 ? candidates[0].uci : null;
  if (candidates.length > 1) uci = await chooseAmong(candidates);
  if (uci) await addMove(uci);
  else render();
}

// Promotions and Seirawan gates: one button for each of the moves that share the clicked squares.
function chooseAmong(candidates) {
  const dialog = $('choice');
  const options = $('choice-options');
  const promotion = !candidates.some(move => move.san.includes('/'));
  const color = sideToMove(shownFen());
  $('choice-title').textContent = promotion ? 'Promote to' : 'Bring in from the hand';
  options.replaceChildren(
    ...candidates.map(move => {
      const button = document.createElement('button');
      button.value = move.uci;
      button.dataset.uci = move.uci;
      const gate = /\/([A-Z])([a-h][1-8])?/.exec(move.san);
      const letter = move.uci[4];
      const icon = document.createElement('span');
      icon.className = letter ? pieceIconClass(game.variant, letter, color) : 'piece-icon none';
      const label = promotion
        ? pieceName(game.variant, letter)
        : gate
          ? `${pieceName(game.variant, letter)} on ${gate[2] ?? move.uci.slice(0, 2)}`
          : 'Nothing';
      button.append(icon, label);
      button.setAttribute('aria-label', `${label} (${move.san})`);
      return button;
    }),
  );
  dialog.returnValue = '';
  dialog.showModal();
  return new Promise(resolve => {
    dialog.addEventListener(
      'close',
      () => resolve(candidates.some(move => move.uci === dialog.returnValue) ? dialog.returnValue : null),
      { once: true },
    );
  });
}

function typedMove(text) {
  const word = text.trim();
  const move = legal.find(m => m.uci === word || sameSan(word, m.san));
  if (!move || !personMayMove()) return ioMessage(`"${word}" is no move you can play now.`, $('status'));
  $('move-input').value = '';
  return addMove(move.uci);
}

// ---- drawing ---------------------------------------------------------------------------

function orientation() {
  const black = (settings.side === 'black') !== settings.flipped;
  return black ? 'black' : 'white';
}

const sideName = side => (side === 'white' ? 'White' : 'Black');

// The elements "PREFIX-top" and "PREFIX-bottom" with the side each belongs to as the board is turned.
function edgesOf(prefix) {
  const bottom = orientation();
  return [
    [`${prefix}-top`, bottom === 'white' ? 'black' : 'white'],
    [`${prefix}-bottom`, bottom],
  ];
}

function render() {
  const fen = shownFen();
  const ply = shownPly();
  const turn = sideToMove(fen);
  const lastSan = game.sans[ply - 1] ?? '';
  const lastMove = ply ? clickOf({ uci: game.moves[ply - 1], san: lastSan }) : undefined;
  const may = personMayMove();
  const dests = new Map();
  if (may) for (const [from, to] of [...movesByClick().keys()].map(k => [k.slice(0, 2), k.slice(2)])) {
    dests.set(from, [...(dests.get(from) ?? []), to]);
  }
  for (const variant of store.VARIANTS) $('board').classList.toggle(`variant-${variant}`, variant === game.variant);
  board.set({
    fen: boardOf(fen),
    orientation: orientation(),
    turnColor: turn,
    lastMove,
    check: inCheck ? turn : false,
    movable: { color: may ? turn : undefined, dests },
  });
  board.setAutoShapes([]);
  $('board').dataset.fen = fen;
  renderHands(fen);
  renderClocks();
  renderStatus();
  renderMoves();
  renderAnalysis();
  const list = $('legal-moves');
  list.replaceChildren(
    ...(may ? legal : []).map(move => {
      const option = document.createElement('option');
      option.value = move.san;
      option.dataset.uci = move.uci;
      return option;
    }),
  );
  for (const [id, value] of Object.entries({
    variant: settings.variant,
    side: settings.side,
    level: settings.level,
    clock: settings.clock,
  })) {
    $(id).value = value;
  }
  $('analysis-on').checked = settings.analysis;
  $('multipv').value = String(settings.multipv);
  $('legend-open').hidden = game.variant !== 'spartan';
  $('move-now').disabled = !search || search.kind === 'analysis';
  $('hint').disabled = !isLive() || settings.analysis || !may;
  $('take-back').disabled = game.moves.length === 0;
}

function renderHands(fen) {
  const hands = handsOf(fen);
  for (const [id, color] of edgesOf('hand')) {
    const element = $(id);
    element.setAttribute(
      'aria-label',
      `${sideName(color)} in hand: ${hands[color].map(l => pieceName(game.variant, l)).join(', ') || 'nothing'}`,
    );
    element.replaceChildren(
      ...hands[color].map(letter => {
        const icon = document.createElement('span');
        icon.className = pieceIconClass(game.variant, letter, color);
        icon.title = pieceName(game.variant, letter);
        return icon;
      }),
    );
  }
}

function formatClock(ms) {
  const seconds = Math.max(0, Math.ceil(ms / 1000));
  const minutes = Math.floor(seconds / 60);
  return `${minutes}:${String(seconds % 60).padStart(2, '0')}`;
}

function renderClocks() {
  const turn = sideToMove(game.fens[game.moves.length]);
  const running = !settings.analysis && !game.result;
  for (const [id, color] of edgesOf('clock')) {
    const element = $(id);
    const name = sideName(color);
    let text = `${name}: ${settings.moveSeconds} s a move`;
    if (game.clocks) {
      const index = color === 'white' ? 0 : 1;
      const left = game.clocks[index] - (running && turn === color ? performance.now() - turnStart : 0);
      text = `${name} ${formatClock(left)}`;
    }
    element.textContent = text;
    element.classList.toggle('running', running && turn === color);
  }
}

function resultText(result) {
  const reason = REASONS[result.reason] ?? result.reason;
  if (result.score === '1/2-1/2') return `Draw by ${reason}`;
  return `${result.score === '1-0' ? 'White' : 'Black'} wins by ${reason}`;
}

function renderStatus() {
  const turn = sideName(sideToMove(game.fens[game.moves.length]));
  let text;
  if (game.result) text = `${resultText(game.result)} (${game.result.score})`;
  else if (search?.kind === 'play') text = `The engine is thinking (${turn} to move)`;
  else if (settings.analysis) text = `Analysis: ${sideName(sideToMove(shownFen()))} to move`;
  else text = `${turn} to move: your move`;
  if (!isLive()) text += ` (showing ${shownPly() ? `the position after ${moveText(shownPly() - 1)} ${standardSan(game.moves[shownPly() - 1], game.sans[shownPly() - 1])}` : 'the start'}; click the last move to return)`;
  $('status').textContent = text;
  $('result').textContent = game.result ? resultText(game.result) : '';
}

function renderMoves() {
  const list = $('moves');
  const items = [];
  const start = document.createElement('li');
  start.className = 'start';
  start.append(moveButton(0, 'Start'));
  items.push(start);
  game.sans.forEach((san, index) => {
    const ply = index + 1;
    if (moveNumber(game.startFen, index).whiteMoves || index === 0) {
      const item = document.createElement('li');
      item.append(`${moveText(index)} `);
      items.push(item);
    }
    items[items.length - 1].append(moveButton(ply, standardSan(game.moves[index], san)), ' ');
  });
  list.replaceChildren(...items);
  list.querySelector('[aria-current]')?.scrollIntoView({ block: 'nearest' });
}

// "12." for White's move at `index`, "12..." for Black's.
function moveText(index) {
  const { number, whiteMoves } = moveNumber(game.startFen, index);
  return `${number}.${whiteMoves ? '' : '..'}`;
}

function moveButton(ply, text) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'move';
  button.dataset.ply = ply;
  button.textContent = text;
  if (ply === shownPly()) button.setAttribute('aria-current', 'true');
  return button;
}

function scoreText(score) {
  if (score.mate !== undefined) return score.mate > 0 ? `#${score.mate}` : `#-${-score.mate}`;
  return (score.cp > 0 ? '+' : '') + (score.cp / 100).toFixed(2);
}

// While a pointer is pressed on the lines they are not redrawn: a press and a release that land
// on two different buttons (the line redrawn in between) make no click, so the move would be lost.
let linesHeld = false;
let analysisFrame = 0;
function scheduleAnalysisRender() {
  if (!analysisFrame) analysisFrame = requestAnimationFrame(() => ((analysisFrame = 0), renderAnalysis()));
}

function holdLines() {
  linesHeld = true;
}

function releaseLines() {
  if (!linesHeld) return;
  linesHeld = false;
  scheduleAnalysisRender();
}

function renderAnalysis() {
  const section = $('analysis');
  const running = search?.kind === 'analysis';
  section.dataset.state = running ? 'running' : 'stopped';
  section.dataset.fen = running ? shownFen() : '';
  const fen = shownFen();
  const best = lines[0];
  $('analysis-stats').textContent = running && best ? `depth ${best.depth}, ${Math.round((best.nps ?? 0) / 1000)} kN/s` : running ? 'thinking…' : settings.analysis ? 'stopped' : 'off';
  drawGraph($('graph'), game.evals, game.moves.length, shownPly());
  if (!linesHeld) renderLines(fen);
}

function renderLines(fen) {
  $('lines').replaceChildren(
    ...(settings.analysis ? lines : []).filter(Boolean).map(line => {
      const item = document.createElement('li');
      item.dataset.depth = line.depth;
      const score = document.createElement('span');
      score.className = 'score';
      score.textContent = scoreText(whiteScore(line.score, fen));
      item.append(score, ' ');
      (line.sans ?? line.pv).forEach((word, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'pv-move';
        button.textContent = word;
        button.dataset.moves = line.pv.slice(0, index + 1).join(' ');
        item.append(button, ' ');
      });
      return item;
    }),
  );
}

function notice(text) {
  const element = $('notice');
  element.textContent = text;
  element.hidden = !text;
}

function ioMessage(text, element = $('io-message')) {
  element.textContent = text;
}

// ---- controls --------------------------------------------------------------------------

function tick() {
  if (!link || game.fens.length <= game.moves.length) return;
  renderClocks();
  if (!game.clocks || settings.analysis || game.result || !isLive()) return;
  const turn = sideToMove(game.fens[game.moves.length]);
  const left = game.clocks[turn === 'white' ? 0 : 1] - (performance.now() - turnStart);
  if (left <= 0) {
    act(async () => {
      await stopSearch();
      game.result = { score: turn === 'white' ? '0-1' : '1-0', reason: 'time' };
      render();
    });
  }
}

function numberSetting(id, name) {
  const value = Number($(id).value);
  if (Number.isFinite(value) && value >= Number($(id).min) && value <= Number($(id).max)) settings[name] = value;
  $(id).value = settings[name];
  saveState();
}

function bindControls() {
  const on = (id, event, handler) => $(id).addEventListener(event, handler);
  on('new-game', 'click', () => act(() => newGame()));
  on('take-back', 'click', () => act(takeBack));
  on('flip', 'click', () => {
    settings.flipped = !settings.flipped;
    act(() => (saveState(), render()));
  });
  on('hint', 'click', () => act(hint));
  on('move-now', 'click', () => search?.kind !== 'analysis' && link.moveNow());
  on('variant', 'change', event => {
    settings.variant = event.target.value;
    act(() => newGame(settings.variant));
  });
  on('side', 'change', event => {
    settings.side = event.target.value;
    act(settle);
  });
  on('level', 'change', event => {
    settings.level = event.target.value;
    act(async () => {
      await stopSearch();
      sendStrength();
      await settle();
    });
  });
  on('clock', 'change', event => {
    settings.clock = event.target.value;
    showClockFields();
    act(() => newGame());
  });
  on('move-seconds', 'change', () => (numberSetting('move-seconds', 'moveSeconds'), act(settle)));
  on('minutes', 'change', () => numberSetting('minutes', 'minutes'));
  on('increment', 'change', () => numberSetting('increment', 'increment'));
  on('analysis-on', 'change', event => {
    settings.analysis = event.target.checked;
    act(settle);
  });
  on('multipv', 'change', event => {
    settings.multipv = Number(event.target.value);
    act(settle);
  });
  on('moves', 'click', event => {
    const ply = event.target.closest('button.move')?.dataset.ply;
    if (ply !== undefined) act(() => view(Number(ply)));
  });
  on('lines', 'pointerdown', holdLines);
  for (const type of ['pointerup', 'pointercancel']) document.addEventListener(type, releaseLines);
  window.addEventListener('blur', releaseLines);  // a release outside the window may never come
  on('lines', 'click', event => {
    const moves = event.target.closest('button.pv-move')?.dataset.moves;
    if (moves) act(() => playLine(moves.split(' ')));
  });
  on('import', 'click', () => act(() => importText($('io-text').value)));
  on('export-pgn', 'click', exportPgn);
  on('copy-fen', 'click', copyFen);
  on('type-move', 'submit', event => {
    event.preventDefault();
    act(() => typedMove($('move-input').value));
  });
  on('legend-open', 'click', () => $('legend').showModal());
  on('graph', 'click', event => {
    const box = $('graph').getBoundingClientRect();
    const ply = Math.round(((event.clientX - box.left) / box.width) * game.moves.length);
    act(() => view(Math.min(game.moves.length, Math.max(0, ply))));
  });
  document.addEventListener('keydown', event => {
    if (event.target.closest('input, textarea, select, dialog')) return;
    const step = { ArrowLeft: -1, ArrowRight: 1 }[event.key];
    if (step) act(() => view(Math.min(game.moves.length, Math.max(0, shownPly() + step))));
  });
}

function showClockFields() {
  $('move-time').hidden = settings.clock !== 'move';
  $('clock-time').hidden = settings.clock !== 'clock';
}

async function view(ply) {
  viewPly = ply === game.moves.length ? null : ply;
  await settle();
}

async function playLine(moves) {
  for (const uci of moves) {
    if (!legal.some(move => move.uci === uci)) break;
    await addMove(uci);
  }
}

async function hint() {
  if (!personMayMove() || settings.analysis) return;
  await stopSearch();
  const started = generation;
  link.send('setoption name MultiPV value 1');
  const handle = link.go(`go movetime ${HINT_MS}`);
  search = { kind: 'hint', handle };
  $('status').textContent = 'Looking for a hint…';
  render();
  handle.finished.then(best => {
    if (handle.cancelled || started !== generation) return;
    search = null;
    const move = legal.find(candidate => candidate.uci === best);
    render();
    if (!move) return;
    const [orig, dest] = clickOf(move);
    board.setAutoShapes([{ orig, dest, brush: 'blue' }]);
    $('status').textContent = `Hint: ${move.san}`;
  });
}

function exportPgn() {
  const names = { white: 'You', black: 'brimvale' };
  if (settings.side === 'black') Object.assign(names, { white: 'brimvale', black: 'You' });
  if (settings.side === 'both') Object.assign(names, { white: 'brimvale', black: 'brimvale' });
  const text = writePgn({
    variant: game.variant,
    startFen: game.startFen,
    sans: game.sans.map((san, ply) => standardSan(game.moves[ply], san)),
    result: game.result?.score ?? '*',
    white: names.white,
    black: names.black,
    date: new Date().toISOString().slice(0, 10).replace(/-/g, '.'),
  });
  $('io-text').value = text;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'application/x-chess-pgn' }));
  link.download = `brimvale-${game.variant}.pgn`;
  link.textContent = 'Download the PGN file';
  $('io-message').replaceChildren('The game is in the box above. ', link);
}

async function copyFen() {
  const fen = shownFen();
  $('io-text').value = fen;
  try {
    await navigator.clipboard.writeText(fen);
    ioMessage('FEN copied to the clipboard.');
  } catch {
    $('io-text').select();
    ioMessage('The FEN is in the box above (the browser allowed no copying).');
  }
}

// ---- start -----------------------------------------------------------------------------

async function start() {
  const loaded = store.load();
  settings = loaded.settings;
  $('move-seconds').value = settings.moveSeconds;
  $('minutes').value = settings.minutes;
  $('increment').value = settings.increment;
  showClockFields();
  board = Chessground($('board'), {
    autoCastle: false,
    coordinates: true,
    premovable: { enabled: false },
    drawable: { enabled: true },
    movable: { free: false, showDests: true, events: { after: (from, to) => act(() => personMoves(from, to)) } },
  });
  // The board caches where it is on the page; anything that moves it makes it measure again.
  new ResizeObserver(() => board.state.dom.bounds.clear()).observe(document.body);
  bindControls();
  try {
    const engine = new Engine('brimvale-worker.js');
    await engine.ready;
    link = new EngineLink(engine);
    link.onStall = line => notice(`The engine has not answered "${line.split(' ')[0]}" for ten seconds: reload the page.`);
    await link.start();
  } catch (error) {
    $('status').textContent = `The engine could not start in this browser: ${error.message ?? error}`;
    return;
  }
  sendStrength();
  let notes = loaded.notice;
  if (loaded.game) {
    const restored = await replay(loaded.game.variant, loaded.game.startFen, loaded.game.moves, (word, move) => word === move.uci);
    if (restored.game) {
      settings.variant = loaded.game.variant;
      game = restored.game;
      game.clocks = settings.clock === 'clock' ? (loaded.game.clocks ?? freshClocks()) : null;
      return settle().then(() => notice(notes));
    }
    notes = `The stored game could not be replayed (${restored.error}) and was dropped.`;
  }
  await newGame(settings.variant);
  notice(notes);
}

act(start);
setInterval(tick, 250);
