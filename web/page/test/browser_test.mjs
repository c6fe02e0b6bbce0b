// The page in a real browser: headless Chromium driven by puppeteer-core against
// tools/serve_web.py on 127.0.0.1. A game in each variant played by clicking squares (random legal
// moves for the person, the engine answering), a Seirawan gate and promotions chosen in the dialog,
// an illegal drop, analysis with three lines, a bad FEN, a reload; no page error, console error or
// failed request anywhere. Screenshots of each variant's board and of analysis mode.
//
// node browser_test.mjs NODE_MODULES_DIR BUNDLE_DIR [SCREENSHOT_DIR]
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [modules, bundle, screenshots] = process.argv.slice(2);
if (!modules || !bundle) {
  console.error('usage: node browser_test.mjs NODE_MODULES_DIR BUNDLE_DIR [SCREENSHOT_DIR]');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const { default: puppeteer } = await import(
  pathToFileURL(join(modules, 'puppeteer-core', 'lib', 'puppeteer', 'puppeteer-core.js')).href
);

const PERSON_MOVES = 8; // a game may stop after this many moves of the person
const ENGINE_SECONDS = '0.2';
const WAIT_MS = 30000;

let passed = 0;
let failed = 0;
const problems = []; // page errors, console errors and failed requests, all of them failures
const serverLog = []; // the server's request lines, shown when something failed

function check(condition, what) {
  if (condition) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}`);
  }
}

// ---- the server and the browser -------------------------------------------------------

function startServer() {
  const server = spawn('python3', [join(here, '..', '..', '..', 'tools', 'serve_web.py'), '--port', '0', resolve(bundle)], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  server.stderr.on('data', data => serverLog.push(String(data)));
  return new Promise((resolveUrl, reject) => {
    server.on('exit', code => reject(new Error(`serve_web.py ended with ${code}`)));
    server.stdout.once('data', data => resolveUrl({ server, url: String(data).trim().split('\n')[0] }));
  });
}

// CHROMIUM, else the first chromium on PATH.
function browserPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (folder && existsSync(join(folder, name))) return join(folder, name);
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to the browser)');
}

async function launch(profile) {
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: browserPath(), headless: true, args });
}

function watch(page) {
  page.on('pageerror', error => problems.push(`page error: ${error.message}`));
  page.on('console', message => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    if (message.type() === 'warn') console.log(`console warning: ${message.text()}`);
  });
  page.on('requestfailed', request => problems.push(`failed request: ${request.url()} ${request.failure()?.errorText}`));
  page.on('response', response => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
}

// ---- reading and driving the page --------------------------------------------------------

const sleep = ms => new Promise(done => setTimeout(done, ms));

// The person's legal moves as the page offers them: [{ uci, san }]; empty while they may not move.
const offeredMoves = page =>
  page.$$eval('#legal-moves option', options => options.map(o => ({ uci: o.dataset.uci, san: o.value })));

const movesPlayed = page => page.$$eval('#moves button.move', buttons => buttons.length - 1);
const boardFen = page => page.$eval('#board', board => board.dataset.fen);
const resultText = page => page.$eval('#result', result => result.textContent);

// Waits until every action of the page has run.
const idle = page => page.waitForFunction(() => document.querySelector('main').getAttribute('aria-busy') === 'false', { timeout: WAIT_MS });

// Waits until the person may move (true) or the game is over (false).
async function personsTurn(page) {
  await page.waitForFunction(
    () =>
      document.querySelector('main').getAttribute('aria-busy') === 'false' &&
      (document.querySelector('#legal-moves option') || document.querySelector('#result').textContent),
    { timeout: WAIT_MS },
  );
  return (await offeredMoves(page)).length > 0;
}

async function squareCentre(page, key) {
  return page.$eval(
    '#board',
    (board, key) => {
      const box = board.querySelector('cg-board').getBoundingClientRect();
      const white = board.classList.contains('orientation-white');
      const file = key.charCodeAt(0) - 97;
      const rank = Number(key[1]) - 1;
      const x = white ? file : 7 - file;
      const y = white ? 7 - rank : rank;
      return [box.left + ((x + 0.5) * box.width) / 8, box.top + ((y + 0.5) * box.height) / 8];
    },
    key,
  );
}

async function clickSquare(page, key) {
  const [x, y] = await squareCentre(page, key);
  await page.mouse.click(x, y);
}

// The squares a person clicks for a move (castling: the king to its castling square).
function clicksOf(move) {
  const to = move.uci.slice(2, 4);
  if (move.san.startsWith('O-O') && move.uci[0] !== 'e') return [to, (move.san.startsWith('O-O-O') ? 'c' : 'g') + to[1]];
  return [move.uci.slice(0, 2), to];
}

// Plays a move by clicking; where a dialog offers a choice, picks the option of that move.
async function clickMove(page, move) {
  const before = await movesPlayed(page);
  const [from, to] = clicksOf(move);
  await clickSquare(page, from);
  await clickSquare(page, to);
  await sleep(50);
  const open = await page.$eval('#choice', dialog => dialog.open);
  if (open) await page.click(`#choice-options button[data-uci="${move.uci}"]`);
  await page.waitForFunction(count => document.querySelectorAll('#moves button.move').length - 1 > count, { timeout: WAIT_MS }, before);
  return open;
}

async function newGame(page, variant, side = 'white') {
  if (await page.$eval('#analysis-on', box => box.checked)) await page.click('#analysis-on');
  await page.select('#side', side);
  await page.$eval('#move-seconds', (input, seconds) => {
    input.value = seconds;
    input.dispatchEvent(new Event('change'));
  }, ENGINE_SECONDS);
  if ((await page.$eval('#variant', select => select.value)) !== variant) await page.select('#variant', variant);
  else await page.click('#new-game');
  await idle(page);
}

async function loadText(page, text) {
  await page.$eval('#io-text', (area, text) => (area.value = text), text);
  await page.$eval('#io-message', message => (message.textContent = ''));
  await page.click('#import');
  await page.waitForFunction(() => document.querySelector('#io-message').textContent, { timeout: WAIT_MS });
  await idle(page);
  return page.$eval('#io-message', message => message.textContent);
}

// A screenshot once the board's move animation (150 ms) is over.
async function picture(page, name) {
  await sleep(300);
  await page.screenshot({ path: join(screenshots, `${name}.png`) });
}

const random = list => list[Math.floor(Math.random() * list.length)];

// ---- the cases --------------------------------------------------------------------------

// A game against the engine: random legal moves, up to the cap. In Seirawan chess the person gates
// whenever a gate is offered, so the game shows the choice. Returns the choices made.
async function playGame(page, variant) {
  await newGame(page, variant);
  const choices = [];
  for (let count = 0; count < PERSON_MOVES; count++) {
    if (!(await personsTurn(page))) break;
    // The picture shows the game early, while the Seirawan hands are still full.
    if (count === 2 && screenshots) await picture(page, variant);
    const moves = await offeredMoves(page);
    const gates = moves.filter(move => move.san.includes('/'));
    const move = variant === 'seirawan' && gates.length && count >= 2 ? random(gates) : random(moves);
    if (await clickMove(page, move)) choices.push(move);
  }
  return choices;
}

async function gameCases(page) {
  for (const variant of ['chess', 'berolina', 'seirawan', 'spartan']) {
    const choices = await playGame(page, variant);
    const played = await movesPlayed(page);
    check(played >= Math.min(2 * PERSON_MOVES, 2) || (await resultText(page)), `${variant}: moves were played by clicking (${played} plies)`);
    if (variant === 'seirawan') {
      check(choices.some(move => move.san.includes('/')), 'seirawan: a gate was chosen in the dialog');
      const sans = await page.$$eval('#moves button.move', buttons => buttons.map(b => b.textContent));
      check(sans.some(san => san.includes('/')), 'seirawan: the move list shows the gate');
    }
  }
}

async function promotionCases(page) {
  await newGame(page, 'chess');
  let message = await loadText(page, '4k3/P7/8/8/8/8/8/4K3 w - - 0 1');
  check(message.startsWith('Loaded'), `a promotion position loads (${message})`);
  await personsTurn(page);
  await clickSquare(page, 'a7');
  await clickSquare(page, 'a8');
  await page.waitForSelector('#choice[open]');
  const chess = await page.$$eval('#choice-options button', buttons => buttons.map(b => b.dataset.uci).sort());
  check(chess.join(' ') === 'a7a8b a7a8n a7a8q a7a8r', `orthodox promotion offers Q R B N (${chess.join(' ')})`);
  await page.click('#choice-options button[data-uci="a7a8n"]');
  await page.waitForFunction(() => document.querySelectorAll('#moves button.move').length === 2, { timeout: WAIT_MS });
  const san = await page.$eval('#moves button.move[data-ply="1"]', button => button.textContent);
  check(/^a8=?N/.test(san), `the knight promotion is played (${san})`);

  // A Spartan hoplite on its seventh step with one king left: the Spartan pieces and a king.
  await newGame(page, 'spartan', 'black');
  message = await loadText(page, '4k3/8/8/8/8/8/h7/4K3 b - - 0 1');
  check(message.startsWith('Loaded'), `a hoplite promotion position loads (${message})`);
  await personsTurn(page);
  const moves = (await offeredMoves(page)).filter(move => move.uci.startsWith('a2'));
  const target = moves.find(move => move.uci.length === 5);
  const [from, to] = clicksOf(target);
  await clickSquare(page, from);
  await clickSquare(page, to);
  await page.waitForSelector('#choice[open]');
  const letters = await page.$$eval('#choice-options button', buttons => buttons.map(b => b.dataset.uci.slice(4)).sort());
  check(letters.join('') === 'cgklw', `the hoplite offers captain, general, king, lieutenant, warlord (${letters.join('')})`);
  await page.click('#choice-cancel');
  await page.waitForFunction(() => !document.querySelector('#choice').open);
  check((await movesPlayed(page)) === 0, 'a cancelled promotion plays nothing');
}

// Hint, take back, PGN out and in again, the clock and the engine playing itself.
async function controlCases(page) {
  await newGame(page, 'seirawan');
  await personsTurn(page);
  await page.click('#hint');
  await page.waitForFunction(() => /^Hint: /.test(document.querySelector('#status').textContent), { timeout: WAIT_MS });
  const arrows = await page.$$eval('#board svg.cg-shapes g > *', shapes => shapes.length);
  check(arrows > 0, `a hint is shown as an arrow and in words (${await page.$eval('#status', e => e.textContent)})`);

  await clickMove(page, random(await offeredMoves(page)));
  await personsTurn(page);
  await page.click('#export-pgn');
  const pgn = await page.$eval('#io-text', area => area.value);
  const sans = await page.$$eval('#moves button.move', buttons => buttons.slice(1).map(b => b.textContent));
  check(pgn.includes('[Variant "seirawan"]') && pgn.includes(`1. ${sans[0]} ${sans[1]} *`), 'the PGN has the variant tag and the moves');
  await page.click('#take-back');
  await idle(page);
  check((await movesPlayed(page)) === 0, 'take back removes the engine\'s reply and the person\'s move');
  await newGame(page, 'chess');
  const message = await loadText(page, pgn);
  const restored = await page.$$eval('#moves button.move', buttons => buttons.slice(1).map(b => b.textContent));
  check(
    message.startsWith('Loaded') && (await page.$eval('#variant', v => v.value)) === 'seirawan' && restored.join(' ') === sans.join(' '),
    `the exported PGN loads back as the same Seirawan game (${message})`,
  );

  for (const [id, value] of [['#minutes', '1'], ['#increment', '1']]) {
    await page.$eval(id, (input, value) => {
      input.value = value;
      input.dispatchEvent(new Event('change'));
    }, value);
  }
  await page.select('#clock', 'clock');
  await idle(page);
  await personsTurn(page);
  await clickMove(page, random(await offeredMoves(page)));
  await personsTurn(page);
  const clocks = await page.$$eval('.clock', elements => elements.map(e => e.textContent));
  check(clocks.every(text => /^(White|Black) \d+:\d\d$/.test(text)), `both clocks are shown (${clocks.join(', ')})`);
  await page.select('#clock', 'move');
  await idle(page);

  // Move now: a search of a minute answered at once; then the move list shows an earlier position.
  await page.$eval('#move-seconds', input => {
    input.value = '60';
    input.dispatchEvent(new Event('change'));
  });
  await personsTurn(page);
  const count = await movesPlayed(page);
  await clickMove(page, random(await offeredMoves(page)));
  await page.waitForFunction(() => !document.querySelector('#move-now').disabled, { timeout: WAIT_MS });
  await page.click('#move-now');
  await page.waitForFunction(c => document.querySelectorAll('#moves button.move').length - 1 === c + 2, { timeout: WAIT_MS }, count);
  check(true, 'move now: the engine answers a one-minute search at once');
  const live = await boardFen(page);
  await page.click('#moves button.move[data-ply="1"]');
  await page.waitForFunction(old => document.querySelector('#board').dataset.fen !== old, { timeout: WAIT_MS }, live);
  const viewing = await page.$eval('#status', status => status.textContent);
  check(/showing the position after 1\. \S/.test(viewing) && (await offeredMoves(page)).length === 0, `a click in the move list shows that position (${viewing})`);
  await page.click(`#moves button.move[data-ply="${count + 2}"]`);
  await page.waitForFunction(fen => document.querySelector('#board').dataset.fen === fen, { timeout: WAIT_MS }, live);
  await page.$eval('#move-seconds', (input, seconds) => {
    input.value = seconds;
    input.dispatchEvent(new Event('change'));
  }, ENGINE_SECONDS);
  await idle(page);

  await page.select('#side', 'both');
  await page.waitForFunction(() => document.querySelectorAll('#moves button.move').length - 1 >= 2, { timeout: WAIT_MS });
  check(true, 'the engine plays itself');
  await page.select('#side', 'white');
  await idle(page);
}

// A mate played by the person ends the game with its reason; no move is offered after it.
async function gameEndCase(page) {
  await newGame(page, 'chess');
  const message = await loadText(page, '6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1');
  check(message.startsWith('Loaded'), `a mate-in-one position loads (${message})`);
  await personsTurn(page);
  await clickMove(page, { uci: 'a1a8', san: 'Ra8#' });
  await page.waitForFunction(() => document.querySelector('#result').textContent, { timeout: WAIT_MS });
  const result = await resultText(page);
  check(result === 'White wins by checkmate' && (await offeredMoves(page)).length === 0, `the game ends: ${result}`);
}

async function illegalDropCase(page) {
  await newGame(page, 'chess');
  await personsTurn(page);
  const before = await boardFen(page);
  const [x1, y1] = await squareCentre(page, 'e2');
  const [x2, y2] = await squareCentre(page, 'e5');
  await page.mouse.move(x1, y1);
  await page.mouse.down();
  await page.mouse.move((x1 + x2) / 2, (y1 + y2) / 2, { steps: 5 });
  await page.mouse.move(x2, y2, { steps: 5 });
  await page.mouse.up();
  await sleep(300);
  const pieceOnE2 = await page.$$eval('#board piece', pieces => pieces.some(p => p.cgKey === 'e2' && !p.classList.contains('ghost')));
  check(pieceOnE2 && (await movesPlayed(page)) === 0 && (await boardFen(page)) === before, 'an illegal drop (e2 to e5) snaps back');
}

async function analysisCase(page) {
  await newGame(page, 'chess');
  await page.select('#multipv', '3');
  await page.click('#analysis-on');
  for (let count = 0; count < 4; count++) {
    await personsTurn(page);
    await clickMove(page, random(await offeredMoves(page)));
  }
  const lineCount = () => page.$$eval('#lines li', items => items.filter(item => item.querySelector('.pv-move')).length);
  await page.waitForFunction(() => document.querySelectorAll('#lines li').length === 3 && Number(document.querySelector('#lines li').dataset.depth) >= 5, { timeout: WAIT_MS });
  check((await lineCount()) === 3, 'analysis shows three lines with MultiPV 3');
  const firstWords = await page.$$eval('#lines li .pv-move', buttons => buttons.slice(0, 3).map(b => b.textContent));
  check(firstWords.every(word => /^[NBRQK]?[a-h]?[1-8]?x?[a-h][1-8]|^O-O/.test(word)), `the lines are in SAN (${firstWords.join(' ')})`);
  if (screenshots) await picture(page, 'analysis');

  const analysed = await page.$eval('#analysis', section => section.dataset.fen);
  const move = random(await offeredMoves(page));
  await clickMove(page, move);
  await page.waitForFunction(
    old => {
      const section = document.querySelector('#analysis');
      return section.dataset.state === 'running' && section.dataset.fen && section.dataset.fen !== old;
    },
    { timeout: WAIT_MS },
    analysed,
  );
  check(true, `after ${move.san} the analysis of the old position stopped and the new one started`);

  // Clicking the first move of a line plays it, also when the analysis reports new figures
  // between the press and the release (a line redrawn then would have swallowed the click). A
  // search that has found its mate reports nothing more: then the press is let go after a while.
  await page.waitForSelector('#lines li .pv-move', { timeout: WAIT_MS });
  const before = await movesPlayed(page);
  // The aim is taken a moment before the press, so a redraw may still move the button away: the
  // press is taken once it holds a move's button.
  let word = null;
  for (let aims = 0; aims < 5 && !word; aims++) {
    const [x, y] = await page.$eval('#lines li .pv-move', button => {
      const box = button.getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    });
    await page.mouse.move(x, y);
    await page.mouse.down();
    word = await page.evaluate((x, y) => {
      const button = document.elementFromPoint(x, y)?.closest('button.pv-move');
      return button ? `${button.textContent} (${button.dataset.moves})` : null;
    }, x, y);
    if (!word) {
      await page.mouse.move(0, 0);
      await page.mouse.up();
    }
  }
  const stats = await page.$eval('#analysis-stats', element => element.textContent);
  const reported = await page
    .waitForFunction(old => document.querySelector('#analysis-stats').textContent !== old, { timeout: 5000 }, stats)
    .then(() => true, () => false);
  await page.mouse.up();
  const played = await page
    .waitForFunction(count => document.querySelectorAll('#moves button.move').length - 1 > count, { timeout: 5000 }, before)
    .then(() => true, () => false);
  const offered = played ? '' : `; offered: ${(await offeredMoves(page)).map(move => move.uci).join(' ')}`;
  check(
    played && (await movesPlayed(page)) === before + 1,
    `a line's move is played by clicking it while the analysis goes on (pressed ${word}${reported ? ', new figures during the press' : ', no new figures'}${offered})`,
  );

  // A new game in analysis mode drops the old lines and analyses the start position.
  await page.click('#new-game');
  await page.waitForFunction(() => {
    const section = document.querySelector('#analysis');
    return section.dataset.state === 'running' && section.dataset.fen.startsWith('rnbqkbnr/pppppppp/') && document.querySelector('#lines li');
  }, { timeout: WAIT_MS });
  check((await movesPlayed(page)) === 0, 'a new game during analysis starts the analysis of the start position');
  await page.click('#analysis-on');
}

async function badFenCase(page) {
  await newGame(page, 'chess');
  await personsTurn(page);
  await clickMove(page, (await offeredMoves(page))[0]);
  await personsTurn(page);
  const before = { fen: await boardFen(page), moves: await movesPlayed(page) };
  const message = await loadText(page, 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1');
  check(/^Not loaded: \S/.test(message), `a bad FEN shows the engine's error (${message})`);
  check((await boardFen(page)) === before.fen && (await movesPlayed(page)) === before.moves, 'a bad FEN keeps the game');

  // A position loaded with the side to move in check shows the check, though no move led to it.
  const loaded = await loadText(page, '4k3/8/8/8/8/8/8/r3K3 w - - 0 1');
  const checked = await page.$$eval('#board square.check', squares => squares.map(square => square.cgKey).join(' '));
  check(checked === 'e1', `a FEN with White in check shows the king on e1 in check (${loaded}; check on: ${checked || 'none'})`);
}

async function reloadCase(page) {
  const before = {
    fen: await boardFen(page),
    moves: await page.$eval('#moves', list => list.textContent),
    variant: await page.$eval('#variant', select => select.value),
  };
  await page.reload();
  await page.waitForFunction(() => document.querySelector('#board').dataset.fen, { timeout: WAIT_MS });
  await sleep(200);
  const after = {
    fen: await boardFen(page),
    moves: await page.$eval('#moves', list => list.textContent),
    variant: await page.$eval('#variant', select => select.value),
  };
  const notice = await page.$eval('#notice', element => element.textContent);
  check(JSON.stringify(after) === JSON.stringify(before), `a reload restores the game (${after.moves}${notice ? '; ' + notice : ''})`);

  await page.evaluate(() => localStorage.setItem('brimvale-page', '{"game": {"variant": "chess", "moves": ["e2e5"], "startFen": null}}'));
  await page.reload();
  await page.waitForFunction(() => !document.querySelector('#notice').hidden, { timeout: WAIT_MS });
  await idle(page);
  const dropped = await page.$eval('#notice', element => element.textContent);
  const left = await movesPlayed(page);
  check(/dropped/.test(dropped) && left === 0, `a corrupt stored game is dropped with a notice (${dropped}; ${left} moves left)`);
}

// ---- run --------------------------------------------------------------------------------

const profile = mkdtempSync(join(tmpdir(), 'brimvale-browser-'));
const { server, url } = await startServer();
let browser;
try {
  if (screenshots) mkdirSync(screenshots, { recursive: true });
  browser = await launch(profile);
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  watch(page);
  await page.goto(url);
  await page.waitForFunction(() => document.querySelector('#board').dataset.fen, { timeout: WAIT_MS });
  for (const run of [gameCases, promotionCases, controlCases, gameEndCase, illegalDropCase, analysisCase, badFenCase, reloadCase]) {
    try {
      await run(page);
    } catch (error) {
      const status = await page
        .$eval('#status', element => `${element.textContent}; busy: ${document.querySelector('main').getAttribute('aria-busy')}`)
        .catch(() => '?');
      check(false, `${run.name}: ${error.message} (the page says: ${status})`);
      if (screenshots) await page.screenshot({ path: join(screenshots, `failed-${run.name}.png`) });
    }
  }
  // A phone opens the page at its own size.
  await page.setViewport({ width: 390, height: 844 });
  await page.reload();
  await page.waitForFunction(() => document.querySelector('#board').dataset.fen, { timeout: WAIT_MS });
  await idle(page);
  await page.evaluate(() => window.scrollTo(0, 0));
  if (screenshots) await picture(page, 'phone');
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  check(overflow <= 0, `a phone-sized screen needs no sideways scrolling (${overflow} px too wide)`);
} finally {
  await browser?.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
for (const problem of problems) console.log(`FAILED: ${problem}`);
if (failed || problems.length) console.log(`The server's log:\n${serverLog.join('')}`);
failed += problems.length;
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
