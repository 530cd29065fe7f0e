// A display for the window benchmarks: the one the environment names, or an
// Xvfb of our own when there is none. Xvfb picks a free display number and
// writes it to the given descriptor.
//
//   const display = await openDisplay();
//   spawn(game, args, { env: display.env });
//   ...
//   display.close();
import { spawn } from 'node:child_process';

function startXvfb() {
  return new Promise((ok, fail) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    x.on('error', fail);
    x.stdio[3].once('data', (d) => ok({ display: ':' + String(d).trim(), stop: () => x.kill() }));
  });
}

export async function openDisplay() {
  const own = process.env.DISPLAY ? null : await startXvfb();
  return {
    env: { ...process.env, ...(own ? { DISPLAY: own.display } : {}) },
    name: own ? 'Xvfb' : process.env.DISPLAY,
    close: () => own?.stop(),
  };
}
