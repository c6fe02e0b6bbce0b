// The evaluation graph: one point per position of the game, White's advantage upwards, scores
// beyond five pawns and mates drawn at the edge.
const LIMIT = 500;
const WIDTH = 300;
const HEIGHT = 80;
const SVG = 'http://www.w3.org/2000/svg';

const clamp = score => {
  if (!score) return null;
  const value = score.mate !== undefined ? Math.sign(score.mate) * LIMIT : score.cp;
  return Math.max(-LIMIT, Math.min(LIMIT, value));
};

function element(name, attributes) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  return node;
}

export function drawGraph(svg, evals, lastPly, shownPly) {
  const plies = Math.max(lastPly, 1);
  const x = ply => (ply / plies) * WIDTH;
  const y = value => HEIGHT / 2 - (value / LIMIT) * (HEIGHT / 2 - 2);
  const points = [];
  for (let ply = 0; ply <= lastPly; ply++) {
    const value = clamp(evals[ply]);
    if (value !== null) points.push(`${x(ply).toFixed(1)},${y(value).toFixed(1)}`);
  }
  const nodes = [
    element('rect', { x: 0, y: 0, width: WIDTH, height: HEIGHT / 2, class: 'graph-black' }),
    element('rect', { x: 0, y: HEIGHT / 2, width: WIDTH, height: HEIGHT / 2, class: 'graph-white' }),
    element('line', { x1: x(shownPly), x2: x(shownPly), y1: 0, y2: HEIGHT, class: 'graph-cursor' }),
  ];
  if (points.length) nodes.push(element('polyline', { points: points.join(' '), class: 'graph-line' }));
  svg.replaceChildren(...nodes);
  const known = evals.filter(Boolean).length;
  svg.setAttribute('aria-label', `Evaluation graph over ${lastPly} moves, ${known} positions evaluated`);
}
