// Download size of the web build: each file the page fetches, raw and as a
// server would send it compressed (gzip at zlib's default level 6, and
// brotli), against the 0.45 MB (450,000 bytes) gzip budget of a first visit.
//
//   node bench/web_size.mjs [build-web/web]
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';

const dir = path.resolve(process.argv[2] ?? 'build-web/web');
const BUDGET = 450_000;
const kb = (n) => (n / 1024).toFixed(1).padStart(8);

let files;
try {
  files = readdirSync(dir).filter((f) => statSync(path.join(dir, f)).isFile()).sort();
} catch {
  console.error(`web_size: no build in ${dir} (make web)`);
  process.exit(1);
}
if (!files.includes('tresses.wasm')) {
  console.error(`web_size: ${dir} has no tresses.wasm (make web)`);
  process.exit(1);
}

const rows = files.map((name) => {
  const bytes = readFileSync(path.join(dir, name));
  return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 6 }).length, brotli: brotliCompressSync(bytes).length };
});
const total = (key, pick = () => true) => rows.filter(pick).reduce((s, r) => s + r[key], 0);

console.log(`web build in ${dir}`);
console.log(`${'file'.padEnd(22)}  raw KB   gzip KB  brotli KB`);
for (const r of rows) console.log(`${r.name.padEnd(22)}${kb(r.raw)}  ${kb(r.gzip)}  ${kb(r.brotli)}`);
const game = (r) => /^tresses\.(wasm|js|data)$/.test(r.name);
console.log(`${'game (wasm+js+data)'.padEnd(22)}${kb(total('raw', game))}  ${kb(total('gzip', game))}  ${kb(total('brotli', game))}`);
console.log(`${'everything'.padEnd(22)}${kb(total('raw'))}  ${kb(total('gzip'))}  ${kb(total('brotli'))}`);
const gz = total('gzip');
console.log(`gzip total ${gz} bytes = ${(100 * gz / BUDGET).toFixed(1)}% of the ${BUDGET}-byte budget`);
