// Bundles the page into OUT: page.js (the scripts with chessgroundx), page.css (its styles and the
// piece images), index.html, the favicon and the licence note. engine.js, the engine's own
// module, stays a separate file that the engine build puts beside them.
import { copyFileSync, mkdirSync } from 'node:fs';
import { dirname, isAbsolute, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [modules, out] = process.argv.slice(2).map(path => path && resolve(path));
if (!modules || !out) {
  console.error('usage: node build.mjs NODE_MODULES_DIR OUT_DIR');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const esbuild = await import(pathToFileURL(join(modules, 'esbuild', 'lib', 'main.js')).href);

mkdirSync(out, { recursive: true });
await esbuild.build({
  entryPoints: { page: join(here, 'src', 'main.js') },
  outdir: out,
  bundle: true,
  format: 'esm',
  target: 'es2022',
  minify: true,
  sourcemap: true,
  nodePaths: [modules],
  external: ['./engine.js'],
  loader: { '.svg': 'dataurl' },
  logLevel: 'warning',
});
for (const [from, to] of [['index.html', 'index.html'], ['img/favicon.svg', 'favicon.svg'], ['LICENSE.md', 'LICENSE.md'], [join(modules, 'chessgroundx', 'LICENSE'), 'LICENSE-GPL-3.0.txt']]) {
  copyFileSync(isAbsolute(from) ? from : join(here, from), join(out, to));
}
