// A real window played by the autopilot, measured from outside: each frame's
// time (from the run's own recording, `--record`), split into her runs and
// the win screens (from the `--verbose` haptic lines: a win's pulse to the
// Next tap's), and the process's resident memory at each level it reaches.
// Runs any build of the game, so two builds can be set side by side; without
// DISPLAY it starts its own Xvfb.
//
//   node bench/window_run.mjs GAME [--seconds S] [--level N] [--levels N]
//
// GAME is the program (build/app/tresses). --level stores that level before
// the start (default 1); the run ends after S seconds (default 90) or once N
// levels were won. Prints one JSON object.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { openDisplay } from './xvfb.mjs';

const args = process.argv.slice(2);
const game = path.resolve(args[0] ?? 'build/app/tresses');
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const seconds = option('--seconds', 90);
const startLevel = option('--level', 1);
const levelsToWin = option('--levels', Infinity);
if (!existsSync(game)) {
  console.error(`window_run: ${game} is not built`);
  process.exit(1);
}

const storedLevel = (dir) => {
  try {
    const m = /^level=(\d+)$/m.exec(readFileSync(path.join(dir, 'settings.txt'), 'utf8'));
    return m ? Number(m[1]) : startLevel;
  } catch {
    return startLevel;
  }
};
const residentMiB = (pid) => {
  try {
    const m = /^VmRSS:\s+(\d+) kB$/m.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
    return m ? Number(m[1]) / 1024 : null;
  } catch {
    return null;
  }
};

const display = await openDisplay();
const dataDir = mkdtempSync(path.join(tmpdir(), 'tresses-window-run-'));
writeFileSync(path.join(dataDir, 'settings.txt'), `level=${startLevel}\nloopLevel=${startLevel}\n`);
const recording = path.join(dataDir, 'run.txt');
const t0 = performance.now();
const child = spawn(game, ['--autopilot', '--consent', 'not-applies', '--verbose', '--data-dir', dataDir,
  '--record', recording], { env: display.env, stdio: ['ignore', 'ignore', 'pipe'] });

// Wall-clock moments (s since the spawn) of the win screens' pulses and taps.
const pulses = [];
let pending = '';
child.stderr.on('data', (d) => {
  pending += d;
  let end;
  while ((end = pending.indexOf('\n')) >= 0) {
    const line = pending.slice(0, end).trim();
    pending = pending.slice(end + 1);
    const m = /^haptic: (\w+)/.exec(line);
    if (m) pulses.push({ at: (performance.now() - t0) / 1000, kind: m[1].toLowerCase() });
  }
});

const memory = new Map();  // level -> largest resident MiB seen while on it
const sampler = setInterval(() => {
  const mib = residentMiB(child.pid);
  if (mib === null) return;
  const level = storedLevel(dataDir);
  memory.set(level, Math.max(memory.get(level) ?? 0, mib));
  if (level - startLevel >= levelsToWin) child.kill('SIGINT');
}, 500);
const limit = setTimeout(() => child.kill('SIGINT'), seconds * 1000);
const code = await new Promise((ok) => child.on('close', ok));
const wall = (performance.now() - t0) / 1000;
clearInterval(sampler);
clearTimeout(limit);
display.close();

const frames = [];
try {
  for (const line of readFileSync(recording, 'utf8').split('\n')) {
    const p = line.trim().split(/\s+/);
    if (p[1] === 'dt') frames.push(Number(p[2]) * 1000);
  }
} catch {
  console.error(`window_run: the game wrote no recording (exit ${code})`);
  process.exit(1);
}
rmSync(dataDir, { recursive: true, force: true });

// The frames' own clock, lined up with the wall clock at the run's end.
const total = frames.reduce((a, b) => a + b, 0) / 1000;
const offset = Math.max(0, wall - total);
const winScreens = [];
for (let i = 0; i < pulses.length; ++i) {
  if (pulses[i].kind !== 'success') continue;
  const next = pulses.slice(i + 1).find((p) => p.kind === 'selection');
  winScreens.push([pulses[i].at - offset, (next ? next.at : wall) - offset]);
}
const onWinScreen = (t) => winScreens.some(([a, b]) => t >= a && t < b);

function figures(ms) {
  const sorted = [...ms].sort((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.round(p * (sorted.length - 1)))] ?? 0;
  const over = sorted.filter((x) => x > 1000 / 60).length;
  return { frames: sorted.length, p50_ms: at(0.5), p99_ms: at(0.99), max_ms: sorted.at(-1) ?? 0,
    over_16ms_share: sorted.length ? over / sorted.length : 0 };
}
const run = [], win = [];
let t = 0;
for (const ms of frames) {
  (onWinScreen(t) ? win : run).push(ms);
  t += ms / 1000;
}
const round = (o) => JSON.parse(JSON.stringify(o, (k, v) => (typeof v === 'number' ? Number(v.toFixed(4)) : v)));
console.log(JSON.stringify(round({
  game: game,
  seconds: wall,
  levelsReached: [...memory.keys()].sort((a, b) => a - b),
  all: figures(frames),
  playing: figures(run),
  winScreens: { count: winScreens.length, ...figures(win) },
  residentMiB: Object.fromEntries([...memory.entries()].sort((a, b) => a[0] - b[0])),
}), null, 1));
