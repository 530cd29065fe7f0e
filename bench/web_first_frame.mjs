// Time from navigation to the first drawn frame of the web build in
// headless Chromium on an emulated phone (390 x 844 at DPR 2), cold (a new
// browser profile: nothing cached) and warm (a reload: HTTP cache and the
// service worker's copy), over several runs, with the bytes the server sent
// for each (headers included; a cold visit counts until the service worker
// is ready); then the steady frame rate of the cover screen. Software WebGL
// (SwiftShader) on a loaded machine is far slower than a phone's GPU:
// compare runs of this script, not absolutes.
//
//   node bench/web_first_frame.mjs [build-web/web] [runs=5]
import path from 'node:path';
import { firstFrame, launch, phoneContext, report, serve } from '../tests/web/browser.mjs';

const dir = path.resolve(process.argv[2] ?? 'build-web/web');
const runs = Math.max(1, Number(process.argv[3] ?? 5) | 0);

const server = await serve(dir).catch((e) => {
  console.error(`web_first_frame: ${e.message}`);
  process.exit(1);
});
const browser = await launch();
const cold = { ms: [], bytes: [] };
const warm = { ms: [], bytes: [] };
let fps = null;
// Lets late requests (the worker's own fetches, icons) reach the count.
const settle = (page) => page.waitForTimeout(500);
try {
  for (let i = 0; i < runs; ++i) {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    let sent = server.sentBytes();
    await page.goto(server.url + '?seed=1');
    cold.ms.push(await firstFrame(page));
    await page.evaluate(() => navigator.serviceWorker?.ready);
    await settle(page);
    cold.bytes.push(server.sentBytes() - sent);
    sent = server.sentBytes();
    await page.reload();
    warm.ms.push(await firstFrame(page));
    await settle(page);
    warm.bytes.push(server.sentBytes() - sent);
    if (i === runs - 1) {
      const a = await report(page);
      const t0 = Date.now();
      await page.waitForTimeout(3000);
      const b = await report(page);
      fps = (b.frames - a.frames) / ((Date.now() - t0) / 1000);
    }
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const stats = ({ ms, bytes }) => {
  const s = [...ms].sort((a, b) => a - b);
  return `median ${median(ms).toFixed(0)} ms (min ${s[0].toFixed(0)}, max ${s[s.length - 1].toFixed(0)}, ` +
         `${s.length} runs), ${(median(bytes) / 1024).toFixed(1)} KB sent`;
};
console.log(`navigation to first frame, cold: ${stats(cold)}`);
console.log(`navigation to first frame, warm: ${stats(warm)}`);
console.log(`cover screen in headless Chromium: ${fps.toFixed(1)} frames per second (software WebGL)`);
