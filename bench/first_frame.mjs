// Start-up of the desktop window: wall time from starting the process to the
// return of its first buffer swap, for the game (`tresses --frames 1`) and for
// a minimal GLFW window with the same context (bench/first_frame/
// minimal_window.cpp), run in turns on one display so both see the same
// machine load. A probe preloaded into both (first_swap_probe.cpp) stamps the
// first swap, so what a program does after its first frame (saving, closing
// the window and the audio device) is not counted. Without DISPLAY it starts
// its own Xvfb.
//
//   node bench/first_frame.mjs [build] [runs=15]
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { openDisplay } from './xvfb.mjs';

const build = path.resolve(process.argv[2] ?? 'build');
const runs = Math.max(1, Number(process.argv[3] ?? 15) | 0);
const game = path.join(build, 'app/tresses');
const minimal = path.join(build, 'bench/first_frame_minimal_window');
const probe = path.join(build, 'bench/libfirst_frame_swap_probe.so');
const missing = [game, minimal, probe].filter((f) => !existsSync(f));
if (missing.length) {
  console.error(`first_frame: ${missing.join(', ')} not built (make build)`);
  process.exit(1);
}

// Milliseconds from spawning `file` to the return of its first swap.
function timeRun(file, args, env) {
  return new Promise((ok, fail) => {
    const t0 = process.hrtime.bigint();
    const child = spawn(file, args, {
      env: { ...env, LD_PRELOAD: probe, FIRST_SWAP_FD: '3' },
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    let errors = '';
    let stamp = '';
    child.stderr.on('data', (d) => { errors += d; });
    child.stdio[3].on('data', (d) => { stamp += d; });
    child.on('error', fail);
    child.on('close', (code) => {
      const name = path.basename(file);
      if (code !== 0) fail(new Error(`${name} exited with ${code}: ${errors.trim()}`));
      else if (!stamp.trim()) fail(new Error(`${name} swapped no frame`));
      else ok(Number(BigInt(stamp.trim()) - t0) / 1e6);
    });
  });
}

const display = await openDisplay();
const dataDir = mkdtempSync(path.join(tmpdir(), 'tresses-first-frame-'));
const env = display.env;
const times = { game: [], minimal: [] };
try {
  // One of each first, untimed: it warms the disk cache for both.
  await timeRun(minimal, [], env);
  await timeRun(game, ['--frames', '1', '--data-dir', dataDir], env);
  for (let i = 0; i < runs; ++i) {
    times.minimal.push(await timeRun(minimal, [], env));
    times.game.push(await timeRun(game, ['--frames', '1', '--data-dir', dataDir], env));
  }
} catch (e) {
  console.error(`first_frame: ${e.message}`);
  process.exitCode = 1;
} finally {
  display.close();
  rmSync(dataDir, { recursive: true, force: true });
}
if (!process.exitCode) {
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const line = (name, xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return `${name.padEnd(16)} median ${median(xs).toFixed(0)} ms (min ${s[0].toFixed(0)}, max ${s[s.length - 1].toFixed(0)})`;
  };
  console.log(`process start to its first swap, ${runs} runs each, under ${display.name}`);
  console.log(line('minimal window', times.minimal));
  console.log(line('tresses', times.game));
  console.log(`ratio ${(median(times.game) / median(times.minimal)).toFixed(2)} (goal: at most 1.5)`);
}
