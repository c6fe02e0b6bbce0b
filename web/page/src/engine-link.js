// The page's conversation with the engine worker: lines out, replies matched to the requests that
// asked for them (the engine answers in order), and at most one search at a time, whose info lines
// and bestmove go to whoever started it.

const STOP_RETRY_MS = 500;
const STOP_TRIES = 10;
const STALL_MS = 10000;

const startsWith = word => line => line === word || line.startsWith(word + ' ');

// The engine writes its FEN as an info string; the bare form is taken too.
const fenReply = line => /^(info string |fen )?\S+\/\S+ [wb]( |$)/.test(line);

export class Search {
  constructor(onInfo) {
    this.onInfo = onInfo;
    this.cancelled = false;
    this.finished = new Promise(resolve => (this.finish = resolve));
  }
}

export class EngineLink {
  constructor(engine) {
    this.engine = engine;
    this.waiting = [];
    this.search = null;
    this.abandoned = 0; // searches given up on whose bestmove has not come yet
    this.onStall = null;
    engine.onLine = line => this.receive(line);
  }

  send(line) {
    this.engine.send(line);
  }

  // A reply that takes this long means the engine has stopped answering: onStall is told once.
  request(line, isReply) {
    return new Promise(resolve => {
      const timer = setTimeout(() => this.onStall?.(line), STALL_MS);
      this.waiting.push({
        isReply,
        resolve: reply => {
          clearTimeout(timer);
          resolve(reply);
        },
      });
      this.send(line);
    });
  }

  receive(line) {
    const head = this.waiting[0];
    if (head && head.isReply(line)) {
      this.waiting.shift();
      head.resolve(line);
    } else if (line.startsWith('bestmove') && this.abandoned) {
      this.abandoned--; // the engine answers in order: this one ends a search given up on
    } else if (line.startsWith('bestmove')) {
      const search = this.search;
      this.search = null;
      search?.finish(line.split(' ')[1]);
    } else if (line.startsWith('info') && this.search) {
      this.search.onInfo?.(line);
    }
  }

  async start() {
    await this.request('uci', startsWith('uciok'));
    await this.ready();
  }

  ready() {
    return this.request('isready', startsWith('readyok'));
  }

  // Every legal move of the engine's position: [{ uci, san }].
  async legal() {
    const reply = await this.request('legal', startsWith('legal'));
    return reply
      .split(' ')
      .slice(1)
      .filter(Boolean)
      .map(pair => {
        const colon = pair.indexOf(':');
        return { uci: pair.slice(0, colon), san: pair.slice(colon + 1) };
      });
  }

  // null while the game goes on, else { score: '1-0' | '0-1' | '1/2-1/2', reason }.
  async result() {
    const [, score, ...reason] = (await this.request('result', startsWith('result'))).split(' ');
    return score === 'none' ? null : { score, reason: reason.join(' ') };
  }

  // Whether the side to move is in check.
  async inCheck() {
    return (await this.request('incheck', startsWith('incheck'))) === 'incheck yes';
  }

  async fen() {
    return (await this.request('fen', fenReply)).replace(/^(info string |fen )/, '');
  }

  // { ok: true, fen } or { ok: false, error }; the engine's position stays as it was.
  async checkFen(text) {
    const reply = await this.request('checkfen ' + text, startsWith('checkfen'));
    const rest = reply.replace(/^checkfen ?/, '');
    if (rest.startsWith('ok')) return { ok: true, fen: rest.slice(3) };
    return { ok: false, error: rest.replace(/^error ?/, '') || 'not a position' };
  }

  async san(moves) {
    if (!moves.length) return [];
    return (await this.request('san ' + moves.join(' '), startsWith('san'))).split(' ').slice(1);
  }

  go(command, onInfo) {
    const search = new Search(onInfo);
    this.search = search;
    this.send(command);
    return search;
  }

  // Ends the search without using its move; resolves once its bestmove is in. The engine reads
  // its lines in order, so the first stop ends the search; the stop is sent again now and then
  // only so that an engine stuck elsewhere is not waited on for ever (an idle engine ignores it).
  async stop() {
    const search = this.search;
    if (!search) return;
    search.cancelled = true;
    for (let tries = 0; tries < STOP_TRIES && this.search === search; tries++) {
      this.send('stop');
      await Promise.race([search.finished, new Promise(resolve => setTimeout(resolve, STOP_RETRY_MS))]);
    }
    if (this.search === search) {
      console.warn('brimvale: the engine did not answer "stop"; its search is left behind');
      this.search = null;
      this.abandoned++;
    }
  }

  // Ends the search early; its bestmove is played as usual.
  moveNow() {
    if (this.search) this.send('stop');
  }
}

// The fields of one info line with a pv: { multipv, depth, score: { cp } | { mate }, nps, pv }.
export function parseInfo(line) {
  const words = line.split(' ');
  const info = { multipv: 1, pv: [] };
  for (let i = 1; i < words.length; i++) {
    const word = words[i];
    if (word === 'pv') {
      info.pv = words.slice(i + 1);
      break;
    }
    if (word === 'score') {
      info.score = { [words[i + 1]]: Number(words[i + 2]) };
      i += 2;
    } else if (['multipv', 'depth', 'nps', 'nodes', 'time', 'seldepth'].includes(word)) {
      info[word] = Number(words[++i]);
    } else if (word === 'string') {
      return null;
    }
  }
  return info.pv.length && info.score ? info : null;
}
