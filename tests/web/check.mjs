// The web check: plays the WebAssembly build in headless Chromium on an
// emulated phone (390 x 844 CSS pixels at DPR 2, touch) and reads the
// game's own report (Module.tresses_report) to judge what happened.
//
//   node tests/web/check.mjs [build-web/web]
//
// Each check prints ok / FAIL / PENDING. PENDING marks a check whose game
// part is not in this build yet (its report field or UI element is absent);
// it is not a pass: TRESSES_WEB_STRICT=1 turns every pending check into a
// failure. Exit code: 0 when nothing failed, 1 otherwise.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  PHONE, canvasColours, drag, elementRect, firstFrame, hold, launch, objectPosition, phoneContext, report,
  secondFingerDrag, serve, setHidden, summary, tapElement, waitForReport,
} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] ?? path.join(here, '../../build-web/web'));
const strict = process.env.TRESSES_WEB_STRICT === '1';

// The runner's visible body, by object name.
const RUNNER_BODY = 'Player';
// UI elements the checks tap, by object name.
const UI = {
  settings: 'Settings',
  hapticToggle: 'HapticToggle',
  closeSettings: 'CloseSettings',
  next: 'Next',
};

class Pending extends Error {}
const pending = (why) => { throw new Pending(why); };
function expect(condition, message, r) {
  if (!condition) throw new Error(message + (r ? `\n      report: ${JSON.stringify(summary(r))}` : ''));
}
function need(r, field, part) {
  if (r[field] === undefined) pending(`the report has no '${field}' yet (${part})`);
}

// TRESSES_WEB_ONLY=REGEX runs only the checks whose names match (while
// working on one; the checks of the first visit build on each other).
const only = process.env.TRESSES_WEB_ONLY ? new RegExp(process.env.TRESSES_WEB_ONLY) : null;

const results = [];
async function check(name, body) {
  if (only && !only.test(name)) return;
  const started = Date.now();
  try {
    await body();
    results.push({ name, status: 'ok' });
    console.log(`ok       ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    const status = e instanceof Pending ? 'pending' : 'fail';
    results.push({ name, status, why: e.message });
    console.log(`${status === 'pending' ? 'PENDING ' : 'FAIL    '} ${name}\n      ${e.message}`);
  }
}

// Every console error, WebGL warning, uncaught exception and failed request
// of a page. Chromium reports WebGL errors as warnings, and after a few
// dozen stops reporting them at all, so one is already a fault. An error
// line that still carries the engine's "error: " prefix is one too: the
// console marks errors itself.
function watchProblems(page, into) {
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') into.push(`console error: ${text}`);
    if (m.type() === 'error' && text.startsWith('error: ')) into.push(`a doubled error prefix: ${text}`);
    // Driver performance notes ("GPU stall due to ReadPixels") come from
    // headless Chromium reading the canvas back to compose the page and
    // take screenshots, not from the game's own calls.
    const driverNote = /GL Driver Message \(OpenGL, Performance/.test(text);
    if (m.type() === 'warning' && /WebGL|GL_[A-Z_]+|GL ERROR/.test(text) && !driverNote) {
      into.push(`WebGL warning: ${text}`);
    }
  });
  page.on('pageerror', (e) => into.push(`uncaught: ${e.message}`));
  page.on('requestfailed', (r) => into.push(`request failed: ${r.url()} ${r.failure()?.errorText ?? ''}`));
  page.on('response', (r) => { if (r.status() >= 400) into.push(`HTTP ${r.status()}: ${r.url()}`); });
}

// Counts buffer uploads that hand WebGL a source offset with a length of 0:
// WebGL reads that as "up to the end of the source", which with the wasm
// heap as source is an error (bufferSubData) or a copy of the whole heap
// (bufferData). Read back as window.tressesWholeHeapUploads.
function watchUploads() {
  window.tressesWholeHeapUploads = [];
  const gl = window.WebGL2RenderingContext?.prototype;
  if (!gl) return;
  // bufferData(target, src, usage, srcOffset, length) and
  // bufferSubData(target, dstOffset, src, srcOffset, length).
  for (const [name, sourceAt] of [['bufferData', 1], ['bufferSubData', 2]]) {
    const original = gl[name];
    gl[name] = function (...args) {
      if (ArrayBuffer.isView(args[sourceAt]) && args.length >= 5 && args[4] === 0) {
        window.tressesWholeHeapUploads.push(`${name}(source offset ${args[3]}, length 0)`);
      }
      return original.apply(this, args);
    };
  }
}

async function wholeHeapUploads(page) {
  return page.evaluate(() => window.tressesWholeHeapUploads ?? []);
}

// The lines the page shows in its notice area.
async function notices(page) {
  return page.evaluate(() => [...document.querySelectorAll('#notices div')].map((d) => d.textContent));
}

// The native game, for replays of what the page recorded.
const nativeGame = process.env.TRESSES_NATIVE ?? path.join(here, '../../build/app/tresses');

// Replays a recording the page made with the command its first line gives,
// and compares what a replay must give again: the frames, where the game
// is, its screens, the wallet and the consent choices.
async function replaysTo(text, webReport) {
  const command = /^# tresses recording; replay: tresses (.*)$/m.exec(text)?.[1];
  expect(command, `the recording's first line gives no command: ${text.split('\n', 1)[0]}`);
  if (!existsSync(nativeGame)) pending(`no native game at ${nativeGame} to replay with (TRESSES_NATIVE)`);
  const scratch = mkdtempSync(path.join(tmpdir(), 'tresses-replay-'));
  try {
    const file = path.join(scratch, 'replay.txt');
    const dir = path.join(scratch, 'data');
    mkdirSync(dir);
    writeFileSync(file, text);
    // "#   key=value" lines after the first: the saved settings it began with.
    const settings = text.split('\n').filter((l) => /^#   [^=]+=-?\d+$/.test(l)).map((l) => l.slice(4) + '\n');
    if (settings.length) writeFileSync(path.join(dir, 'settings.txt'), settings.join(''));
    const args = command.split(' ').map((a) => (a === 'FILE' ? file : a === 'DIR' ? dir : a));
    const run = spawnSync(nativeGame, [...args, '--report', '-'], { encoding: 'utf8', timeout: 120000 });
    expect(run.status === 0, `the replay failed (${run.status}): ${run.stderr.slice(0, 400)}`);
    const replayed = JSON.parse(run.stdout);
    // The replay saves what the page still holds in memory: stored values
    // other than the consent choices may differ.
    const same = (r) => JSON.stringify({ frames: r.frames, gameStatus: r.gameStatus, consentScreenOpen: r.consentScreenOpen,
      currentLevel: r.currentLevel, coins: r.coins, consentAds: r.stored.consentAds, consentAnalytics: r.stored.consentAnalytics });
    expect(same(replayed) === same(webReport), `the replay ended in ${same(replayed)}, the page was in ${same(webReport)}`);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

async function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
}

const server = await serve(webDir).catch((e) => {
  console.error(`web check: ${e.message}`);
  process.exit(1);
});
// Consent rules are left out of the play-through; one fresh visit below has them.
const url = server.url + '?seed=1&consent=not-applies';
const browser = await launch();
const problems = [];

try {
  const context = await phoneContext(browser);
  // Every navigator.vibrate call is counted on the page, then passed on.
  await context.addInitScript(() => {
    window.tressesVibrations = [];
    if (!navigator.vibrate) return;
    const vibrate = navigator.vibrate.bind(navigator);
    navigator.vibrate = (pattern) => { window.tressesVibrations.push(pattern); return vibrate(pattern); };
  });
  // Every AudioContext the page makes is kept, to read its state, and its
  // state is noted a moment after the first touch ends.
  await context.addInitScript(() => {
    window.tressesAudio = [];
    document.addEventListener('touchend', () => setTimeout(() => {
      window.tressesAudioAfterFirstTouch = window.tressesAudio[0]?.state ?? 'no AudioContext';
    }, 300), { once: true });
    const Original = window.AudioContext;
    if (!Original) return;
    window.AudioContext = class extends Original {
      constructor(...args) { super(...args); window.tressesAudio.push(this); }
    };
  });
  await context.addInitScript(watchUploads);
  const page = await context.newPage();
  watchProblems(page, problems);
  // The state of the game's AudioContext once it is `wanted` (waits up to 3 s), or what it is then.
  const audioState = (wanted) => page.waitForFunction((w) => window.tressesAudio[0]?.state === w, wanted, { timeout: 3000 })
    .then(() => wanted).catch(() => page.evaluate(() => window.tressesAudio[0]?.state ?? 'no AudioContext'));

  await check('the page loads and draws its first frame', async () => {
    await page.goto(url);
    const at = await firstFrame(page);
    expect(await page.locator('#overlay.gone').count() === 1, 'the loading indicator is still shown');
    console.log(`      first frame ${at.toFixed(0)} ms after navigation`);
  });

  await check('the canvas is its CSS size times the device pixel ratio, also after a rotation', async () => {
    const [w, h] = [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor];
    expect(JSON.stringify(await canvasSize(page)) === JSON.stringify([w, h]), `canvas is ${await canvasSize(page)}, wanted ${w},${h}`);
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await waitForReport(page, (r) => r.web.canvas[0] === h && r.web.canvas[1] === w, { what: 'the landscape canvas' });
    await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
    const r = await waitForReport(page, (x) => x.web.canvas[0] === w && x.web.canvas[1] === h, { what: 'the portrait canvas' });
    expect(JSON.stringify(await canvasSize(page)) === JSON.stringify([w, h]), 'the canvas did not return to portrait', r);
  });

  await check('the canvas shows a picture, not a blank or single-colour frame', async () => {
    await page.waitForTimeout(300);
    const c = await canvasColours(page);
    expect(c.colours >= 24 && c.commonest < 0.6,
      `only ${c.colours} colours, the commonest covers ${(100 * c.commonest).toFixed(0)}% of ${c.width}x${c.height}`);
  });

  await check('the game has an AudioContext, held as a phone holds it before the first touch', async () => {
    // Headless Chromium lets audio start without a gesture; a phone's browser does not.
    await page.evaluate(() => window.tressesAudio[0]?.suspend());
    const state = await audioState('suspended');
    expect(state === 'suspended', `the AudioContext is '${state}'`);
  });

  await check('a tap leaves the cover and the run starts', async () => {
    const before = await waitForReport(page, (r) => r.gameStatus !== undefined || r.frames > 30, { what: 'the game' });
    need(before, 'gameStatus', 'game state');
    expect(before.gameStatus === 'cover', `status is '${before.gameStatus}' before the tap`, before);
    await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.6);
    const r = await waitForReport(page, (x) => x.gameStatus === 'play', { what: 'status "play" after the tap' });
    await waitForReport(page, (x) => x.playerPosition && x.playerPosition[0] > (r.playerPosition?.[0] ?? 0) + 0.5,
      { what: 'the runner moving forward (+x)' });
  });

  await check('analytics events reach the console and the localStorage log', async () => {
    const r = await report(page);
    need(r, 'analytics', 'analytics');
    if (r.analytics.length === 0) pending('the game reported no analytics events');
    const lines = (await page.evaluate(() => localStorage.getItem('tresses.analytics')) ?? '').trim().split('\n');
    const logged = lines.filter(Boolean).map((l) => JSON.parse(l));
    expect(logged.some((e) => e.event === 'game started'), `no "game started" in the log: ${lines.join(' | ')}`);
  });

  await check('a drag right moves the runner to her right (-z), a drag left to her left (+z)', async () => {
    // The visible body: the runner's root runs along +x, the strafe moves what hangs below it.
    const r0 = await report(page);
    need(r0, 'gameStatus', 'game state');
    expect(r0.gameStatus === 'play', 'the run has not started', r0);
    const z0 = (await objectPosition(page, RUNNER_BODY))?.[2];
    if (z0 === undefined) pending(`no scene object named '${RUNNER_BODY}'`);
    const mid = { x: PHONE.width / 2, y: PHONE.height * 0.7 };
    await drag(page, mid, { x: mid.x + 110, y: mid.y }, { ms: 400, hold: 150 });
    const z1 = (await objectPosition(page, RUNNER_BODY))[2];
    expect(z1 < z0 - 0.2, `z went from ${z0} to ${z1} on a right drag`, await report(page));
    await drag(page, mid, { x: mid.x - 220, y: mid.y }, { ms: 600, hold: 150 });
    const z2 = (await objectPosition(page, RUNNER_BODY))[2];
    expect(z2 > z1 + 0.2, `z went from ${z1} to ${z2} on a left drag`, await report(page));
    const view = await page.evaluate(() => ({ scroll: window.scrollX + window.scrollY, scale: visualViewport.scale }));
    expect(view.scroll === 0 && view.scale === 1, `the page scrolled or zoomed under the drags: ${JSON.stringify(view)}`);
  });

  await check('with two fingers down the runner follows the first one only', async () => {
    const r0 = await report(page);
    need(r0, 'gameStatus', 'game state');
    // A slow machine plays few frames of long game time: the run may be past its track already.
    const steering = (r) => r.gameStatus === 'play' && r.playerState === 'walk';
    if (!steering(r0)) pending(`the run is past its steering part (${r0.gameStatus}, ${r0.playerState})`);
    const z0 = (await objectPosition(page, RUNNER_BODY))?.[2];
    if (z0 === undefined) pending(`no scene object named '${RUNNER_BODY}'`);
    const still = { x: PHONE.width / 2, y: PHONE.height * 0.75 };
    await secondFingerDrag(page, still, { x: still.x - 60, y: still.y - 150 }, { x: still.x + 100, y: still.y - 150 });
    const r1 = await report(page);
    if (!steering(r1)) pending(`the run left its steering part during the drag (${r1.gameStatus}, ${r1.playerState})`);
    const z1 = (await objectPosition(page, RUNNER_BODY))[2];
    expect(Math.abs(z1 - z0) < 0.1, `the runner moved from z ${z0} to ${z1} under the second finger`, await report(page));
  });

  await check('the tap that started the run started the sound', async () => {
    const state = await page.evaluate(() => window.tressesAudioAfterFirstTouch ?? 'no touch yet');
    expect(state === 'running', `the AudioContext was '${state}' after the first tap`);
  });

  await check('hiding the page stops the frames; showing it resumes them', async () => {
    await page.evaluate(() => localStorage.removeItem('tresses.settings'));
    await setHidden(page, true);
    const a = await report(page);
    expect(a.web.hidden === true, 'the game did not notice the page was hidden', a);
    // Hiding also writes the settings out: a phone may close a hidden tab.
    const text = await page.evaluate(() => localStorage.getItem('tresses.settings'));
    const saved = Object.fromEntries((text ?? '').split('\n').filter((l) => l && !l.startsWith('#'))
      .map((l) => l.split('=')).map(([k, v]) => [k, Number(v)]));
    expect(text !== null && JSON.stringify(saved) === JSON.stringify(a.stored),
      `settings in storage ${JSON.stringify(saved)} differ from the game's ${JSON.stringify(a.stored)}`, a);
    await page.waitForTimeout(500);
    const b = await report(page);
    expect(b.frames === a.frames && b.time === a.time, `frames ran while hidden: ${a.frames} -> ${b.frames}`, b);
    await setHidden(page, false);
    const c = await waitForReport(page, (x) => x.frames > b.frames + 5, { what: 'frames after showing the page' });
    // One nominal frame bridges the pause, so game time does not jump over it.
    expect(c.time - b.time < 0.5 + (c.frames - b.frames) / 20, `game time jumped by ${c.time - b.time} s`, c);
  });

  await check('the sound is suspended while the page is hidden and runs again when it is shown', async () => {
    await setHidden(page, true);
    const hidden = await audioState('suspended');
    await setHidden(page, false);
    const shown = await audioState('running');
    expect(hidden === 'suspended' && shown === 'running', `the AudioContext is '${hidden}' hidden, '${shown}' shown`);
  });

  await check('the run goes from cover to the win screen with touch alone', async () => {
    const r0 = await report(page);
    need(r0, 'gameStatus', 'game state');
    const fell = (r) => r.playerPosition && r.playerPosition[1] < -20;
    // The runner reaches the tower: her state turns "tower" (the game status may still say "towerprepare").
    const atTower = (r) => ['tower', 'win', 'die'].includes(r.gameStatus) || r.playerState === 'tower' || fell(r);
    const tower = await waitForReport(page, atTower, { timeout: 90000, what: 'the finish tower' });
    if (fell(tower)) pending(`the runner falls through the track (y = ${tower.playerPosition[1].toFixed(0)}): no ground contacts in this build`);
    expect(tower.gameStatus !== 'die', 'the runner died on the first level', tower);
    // Holding a finger grows the tower girl's hair until it is down.
    const end = Date.now() + 40000;
    let r = tower;
    while (r.gameStatus !== 'win' && Date.now() < end) {
      await hold(page, { x: PHONE.width / 2, y: PHONE.height * 0.6 }, 1500);
      r = await report(page);
    }
    expect(r.gameStatus === 'win', 'holding the finger at the tower did not win', r);
  });

  await check('haptic pulses reach navigator.vibrate', async () => {
    const r = await report(page);
    need(r, 'haptics', 'haptics');
    if (r.web.vibrate !== true) pending('this browser has no navigator.vibrate');
    if (r.haptics.length === 0) pending('the game gave no haptic pulse in this run');
    const calls = await page.evaluate(() => window.tressesVibrations.length);
    expect(calls === r.haptics.length, `${r.haptics.length} pulses, ${calls} vibrate calls`, r);
  });

  let beforeReload = null;
  await check('"next" on the win screen saves coins and level, which survive a reload', async () => {
    const r0 = await report(page);
    if (r0.gameStatus !== 'win') pending('no win screen reached (previous check)');
    const rect = await page.waitForFunction((n) => Module.tresses_element_rect(n), UI.next, { timeout: 5000 })
      .then((h) => h.jsonValue()).catch(() => null);
    if (!rect) pending(`no UI element named '${UI.next}'`);
    // The panel takes taps once it has faded in; a player taps again until it does.
    for (let i = 0; i < 8 && (await report(page)).gameStatus === 'win'; ++i) {
      await tapElement(page, UI.next);
      await page.waitForTimeout(1000);
    }
    beforeReload = await waitForReport(page, (r) => r.gameStatus === 'play', { what: 'the next level to start' });
    expect(beforeReload.coins > 0, 'no coins were collected on the first level', beforeReload);
    expect(beforeReload.stored.coins === beforeReload.coins,
      `the wallet holds ${beforeReload.coins} coins after "next", the store ${beforeReload.stored.coins}`, beforeReload);
    await page.reload();
    await firstFrame(page);
    const after = await waitForReport(page, (r) => r.coins !== undefined && r.time > 0.2, { what: 'the reloaded game' });
    expect(after.coins === beforeReload.coins, `coins ${beforeReload.coins} before the reload, ${after.coins} after`, after);
    expect(after.currentLevel === beforeReload.currentLevel && after.loopLevel === beforeReload.loopLevel,
      `level ${beforeReload.currentLevel}/${beforeReload.loopLevel} before, ${after.currentLevel}/${after.loopLevel} after`, after);
  });

  await check('a settings change survives a reload', async () => {
    const r0 = await report(page);
    need(r0, 'gameStatus', 'game state');
    if (!(await elementRect(page, UI.settings))) pending(`no UI element named '${UI.settings}'`);
    const mutedBefore = (r0.stored.vibrate ?? 0) === 1;
    await tapElement(page, UI.settings);
    await page.waitForTimeout(500);  // the popup fades in over 0.3 s of real time
    await tapElement(page, UI.hapticToggle);
    const r1 = await waitForReport(page, (r) => ((r.stored.vibrate ?? 0) === 1) !== mutedBefore,
      { what: 'the haptics setting to change' });
    await tapElement(page, UI.closeSettings);
    await page.reload();
    await firstFrame(page);
    const r2 = await report(page);
    expect(r2.stored.vibrate === r1.stored.vibrate, `vibrate ${r1.stored.vibrate} before, ${r2.stored.vibrate} after`, r2);
  });

  await check('make serve gzips the game and answers a reload with 304s', async () => {
    const wasm = await fetch(server.url + 'tresses.wasm', { headers: { 'accept-encoding': 'gzip' } });
    expect(wasm.headers.get('content-encoding') === 'gzip', `tresses.wasm went out as ${wasm.headers.get('content-encoding') ?? 'identity'}`);
    const etag = wasm.headers.get('etag');
    expect(etag && wasm.headers.get('last-modified'), 'tresses.wasm has no ETag or Last-Modified');
    await wasm.arrayBuffer();
    const again = await fetch(server.url + 'tresses.wasm', { headers: { 'accept-encoding': 'gzip', 'if-none-match': etag } });
    expect(again.status === 304, `a request with its ETag got ${again.status}`);
    const before = server.sentBytes();
    await page.reload();
    await firstFrame(page);
    await page.waitForTimeout(500);
    const sent = server.sentBytes() - before;
    expect(sent <= 50 * 1024, `a reload made the server send ${(sent / 1024).toFixed(1)} KB`);
  });

  await check('a reload in the middle of a run keeps the coins picked up', async () => {
    const r0 = await waitForReport(page, (r) => r.gameStatus === 'cover' && r.time > 0.2, { what: 'the cover' });
    await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.6);
    const mid = await waitForReport(page, (r) => r.gameStatus === 'play' && r.coins > r0.coins,
      { timeout: 30000, what: 'coins picked up' });
    await page.reload();  // pagehide: what the game holds reaches localStorage
    await firstFrame(page);
    const after = await waitForReport(page, (r) => r.coins !== undefined && r.time > 0.2, { what: 'the reloaded game' });
    expect(after.coins >= mid.coins, `coins ${mid.coins} before the reload, ${after.coins} after`, after);
  });

  await check('after the first visit the game starts offline', async () => {
    const ready = await page.evaluate(() => navigator.serviceWorker?.ready.then(() => true));
    expect(ready === true, 'no service worker became active');
    await page.reload();  // the worker now controls the page and has cached every file
    await firstFrame(page);
    await server.close();
    await page.reload();
    await firstFrame(page);
  });

  // The offline check stopped the server on purpose; its failed requests are expected.
  const onlineProblems = problems.filter((p) => !p.includes('ERR_CONNECTION_REFUSED') && !p.includes('ERR_FAILED'));
  await check('no console errors, WebGL warnings, uncaught exceptions or failed requests', async () => {
    expect(onlineProblems.length === 0, onlineProblems.join('\n      '));
  });
  await check('no buffer upload hands WebGL the whole heap (a length of 0)', async () => {
    const uploads = await wholeHeapUploads(page);
    expect(uploads.length === 0, `${uploads.length} such uploads, the first: ${uploads.slice(0, 3).join(', ')}`);
  });
  await context.close();

  // Fresh visits, each in its own browser profile.
  const fresh = await serve(webDir);
  const freshUrl = fresh.url + '?seed=1&consent=not-applies';
  const visit = async (setup) => {
    const ctx = await phoneContext(browser);
    await ctx.addInitScript(watchUploads);
    const p = await ctx.newPage();
    const seen = [];
    watchProblems(p, seen);
    if (setup) await setup(p);
    return { ctx, page: p, problems: seen };
  };

  await check('the Space key takes the cover down as a tap does', async () => {
    const { ctx, page: p } = await visit();
    await p.goto(freshUrl);
    await firstFrame(p);
    const r0 = await waitForReport(p, (r) => r.gameStatus !== undefined || r.frames > 30, { what: 'the game' });
    need(r0, 'gameStatus', 'game state');
    await p.keyboard.press('Space');
    await waitForReport(p, (r) => r.gameStatus === 'play', { what: 'status "play" after Space' });
    await ctx.close();
  });

  await check('with ?autopilot=1 the computer player runs the level, and SAVE REPLAY downloads its touches', async () => {
    const { ctx, page: p } = await visit();
    await p.goto(freshUrl + '&autopilot=1');
    await firstFrame(p);
    const r = await waitForReport(p, (x) => x.gameStatus === 'play' && x.strafe !== 0, { timeout: 30000, what: 'the autopilot steering' });
    expect(r.autopilot === true, 'the report does not say the autopilot plays', r);
    const recording = await p.evaluate(() => Module.tresses_recording(''));
    // The autopilot's finger is recorded under its own id: "<t> finger 10 touch X Y".
    expect(/\n[0-9.e-]+ finger \d+ touch /.test(recording) && /\n[0-9.e-]+ finger \d+ move /.test(recording) &&
      / dt /.test(recording),
      `the recording lacks its touches, moves or frame times: ${recording.slice(0, 200)}`);
    await tapElement(p, UI.settings);
    await p.waitForTimeout(500);  // the popup fades in
    const download = p.waitForEvent('download', { timeout: 10000 });
    await tapElement(p, 'SaveReplay');
    const file = await download;
    expect(file.suggestedFilename() === 'tresses-replay.txt', `downloaded ${file.suggestedFilename()}`);
    await ctx.close();
  });

  await check('on a desktop browser the mouse is a finger: click starts, a drag steers', async () => {
    const ctx = await browser.newContext({ viewport: { width: PHONE.width, height: PHONE.height } });
    const p = await ctx.newPage();
    await p.goto(freshUrl);
    await firstFrame(p);
    const r0 = await waitForReport(p, (r) => r.gameStatus !== undefined || r.frames > 30, { what: 'the game' });
    need(r0, 'gameStatus', 'game state');
    await p.mouse.click(PHONE.width / 2, PHONE.height * 0.6);
    await waitForReport(p, (r) => r.gameStatus === 'play', { what: 'status "play" after a click' });
    const z0 = (await objectPosition(p, RUNNER_BODY))?.[2];
    if (z0 === undefined) pending(`no scene object named '${RUNNER_BODY}'`);
    await p.mouse.move(PHONE.width / 2, PHONE.height * 0.7);
    await p.mouse.down();
    await p.mouse.move(PHONE.width / 2 + 110, PHONE.height * 0.7, { steps: 12 });
    await p.waitForTimeout(300);
    await p.mouse.up();
    const z1 = (await objectPosition(p, RUNNER_BODY))[2];
    expect(z1 < z0 - 0.2, `z went from ${z0} to ${z1} on a right mouse drag`, await report(p));
    await ctx.close();
  });

  await check('saved settings load; damaged ones give defaults and are kept aside', async () => {
    // Written before the page's own scripts run, once per visit: the game
    // owns the item while it runs and writes it back when the page hides.
    const seeded = async (text) => visit((pg) => pg.addInitScript((t) => {
      if (sessionStorage.getItem('seeded')) return;
      localStorage.setItem('tresses.settings', t);
      sessionStorage.setItem('seeded', '1');
    }, text));
    {
      const { ctx, page: p } = await seeded('coins=42\nlevel=2\nloopLevel=7\n');
      await p.goto(freshUrl);
      await firstFrame(p);
      const r = await waitForReport(p, (x) => x.time > 0.2, { what: 'the game' });
      expect(r.stored.coins === 42 && r.stored.loopLevel === 7, 'the stored values were not loaded', r);
      if (r.coins !== undefined) expect(r.coins === 42, `the wallet shows ${r.coins}, stored 42`, r);
      await ctx.close();
    }
    // The native store's rules: a malformed line, a key that is not UTF-8
    // (a lone surrogate in the browser's text), more than 1 MB.
    const DAMAGED = [
      ['a malformed line', 'coins=4x\nnot a line', 'a line is not key=value'],
      ['a key that is not UTF-8', 'coins=42\n\uD800=1\n', 'a line is not key=value'],
      ['2.2 MB of good lines', 'coins=42\n' + '# kept for later\n'.repeat(130000), 'larger than 1 MB'],
    ];
    for (const [what, damaged, why] of DAMAGED) {
      const { ctx, page: p } = await seeded(damaged);
      const errors = [];
      p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      await p.goto(freshUrl);
      await firstFrame(p);
      const d = await report(p);
      expect(d.stored.coins === undefined, `${what}: the damaged settings were used`, d);
      const aside = await p.evaluate(() => localStorage.getItem('tresses.settings.corrupt'));
      expect(aside === damaged, `${what}: the text was not kept aside (got ${JSON.stringify(aside?.slice(0, 80))})`);
      expect(errors.some((e) => e.includes('damaged') && e.includes(why)),
        `${what}: no error line said the settings were damaged (${why}): ${errors.join(' | ')}`);
      await ctx.close();
    }
  });

  await check('without a usable IndexedDB the game still starts, every time', async () => {
    const BROKEN = [
      ['no IndexedDB', () => Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined })],
      ['IndexedDB that throws when read', () => Object.defineProperty(window, 'indexedDB', {
        configurable: true, get: () => { throw new DOMException('site data is blocked', 'SecurityError'); } })],
      ['IndexedDB that refuses to open', () => {
        IDBFactory.prototype.open = () => { throw new DOMException('private mode', 'InvalidStateError'); };
      }],
    ];
    for (const [what, breakIt] of BROKEN) {
      const { ctx, page: p, problems: seen } = await visit((pg) => pg.addInitScript(breakIt));
      for (let visitNumber = 1; visitNumber <= 2; ++visitNumber) {
        if (visitNumber === 1) await p.goto(freshUrl); else await p.reload();
        await firstFrame(p).catch((e) => expect(false, `${what}, visit ${visitNumber}: ${e.message}`));
        const r = await waitForReport(p, (x) => x.time > 0.2, { what: `the game with ${what}` });
        expect(r.frames > 0, `${what}, visit ${visitNumber}: no frames`, r);
      }
      expect(seen.length === 0, `${what}: ${seen.join('\n      ')}`);
      await ctx.close();
    }
  });

  await check('where the browser refuses to store anything, the player is told once, and plays on', async () => {
    const { ctx, page: p } = await visit((pg) => pg.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('the quota is 0', 'QuotaExceededError'); };
    }));
    await p.goto(freshUrl);
    await firstFrame(p);
    await waitForReport(p, (r) => r.gameStatus === 'cover' && r.time > 0.2, { what: 'the cover' });
    await p.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.6);
    await waitForReport(p, (r) => r.gameStatus === 'play', { what: 'the run to start' });
    for (let i = 0; i < 3; ++i) {  // every hide saves, and every save is refused
      await setHidden(p, true);
      await setHidden(p, false);
    }
    const said = (await notices(p)).filter((n) => /cannot be saved/.test(n));
    expect(said.length === 1, `the page said it ${said.length} times: ${JSON.stringify(await notices(p))}`);
    const r = await waitForReport(p, (x) => x.gameStatus === 'play', { what: 'the run going on' });
    expect(r.stored.coins !== undefined || r.frames > 0, 'the game stopped', r);
    await ctx.close();
  });

  await check('page parameters it cannot use are said on the page, and the game plays on without them', async () => {
    // [query, the parameter a notice names, or none]
    const QUERIES = [
      ['?seed=abc&consent=not-applies', 'seed'],
      ['?seed=99999999999&consent=not-applies', 'seed'],
      ['?seed=1&consent=maybe', 'consent'],
      ['?seed=1&consent=not-applies&autopilot=yes', 'autopilot'],
      ['?seed=1&consent=not-applies&autopilot=0', null],
      [`?seed=1&consent=not-applies&utm=${'x'.repeat(20000)}`, null],
    ];
    for (const [query, named] of QUERIES) {
      const { ctx, page: p, problems: seen } = await visit();
      const response = await p.goto(fresh.url + query);
      expect(response.status() === 200, `${query.slice(0, 60)}: HTTP ${response.status()}`);
      await firstFrame(p);
      // Frames, not game time: the consent screen holds the clock.
      await waitForReport(p, (x) => x.frames > 10, { what: `the game with ${query.slice(0, 60)}` });
      const lines = await notices(p);
      if (named) {
        expect(lines.length === 1 && lines[0].startsWith(`?${named}=`),
          `${query.slice(0, 60)}: the notices are ${JSON.stringify(lines)}`);
      } else {
        expect(lines.length === 0, `${query.slice(0, 60)}: unexpected notices ${JSON.stringify(lines)}`);
      }
      expect(seen.length === 0, seen.join('\n      '));
      await ctx.close();
    }
  });

  await check('the offline copy holds one entry a file, whatever the query, and lets go of old ones', async () => {
    const { ctx, page: p } = await visit();
    const cached = () => p.evaluate(async () => {
      const urls = [];
      for (const name of await caches.keys()) {
        for (const r of await (await caches.open(name)).keys()) urls.push(r.url);
      }
      return urls;
    });
    const settle = async (test, what) => {
      const end = Date.now() + 10000;
      while (!test(await cached())) {
        expect(Date.now() < end, `timed out waiting for ${what}: ${JSON.stringify(await cached())}`);
        await p.waitForTimeout(100);
      }
    };
    await p.goto(freshUrl + '&utm=0');
    await firstFrame(p);
    await p.evaluate(() => navigator.serviceWorker.ready);
    await settle((urls) => urls.some((u) => u.endsWith('/tresses.wasm')), 'the first copy');
    // What an older build would have left behind.
    await p.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      await cache.put(new URL('old-build.wasm', location).href, new Response('old'));
    });
    for (let i = 1; i <= 6; ++i) {
      await p.goto(`${freshUrl}&utm=${i}`);
      await firstFrame(p);
    }
    await settle((urls) => !urls.some((u) => u.includes('old-build')), 'the old entry to go');
    const urls = await cached();
    expect(!urls.some((u) => u.includes('?')), `entries keyed with a query: ${urls.filter((u) => u.includes('?')).join(', ')}`);
    expect(new Set(urls).size === urls.length && urls.length <= 12, `${urls.length} entries: ${urls.join(', ')}`);
    await ctx.close();
  });

  await check('the loading percentage counts every file: it is below 100% until the last byte is in', async () => {
    const { ctx, page: p } = await visit(async (pg) => {
      await pg.addInitScript(() => {
        window.tressesStatusLog = [];
        document.addEventListener('DOMContentLoaded', () => {
          const line = document.getElementById('status');
          new MutationObserver(() => window.tressesStatusLog.push([performance.now(), line.textContent]))
            .observe(line, { childList: true, characterData: true, subtree: true });
        });
      });
      // A slow link: about 2 s for the whole download.
      const cdp = await pg.context().newCDPSession(pg);
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 20, downloadThroughput: 300 * 1024, uploadThroughput: 300 * 1024 });
    });
    await p.goto(freshUrl);
    await firstFrame(p, 60000);
    const { log, ends } = await p.evaluate(() => ({
      log: window.tressesStatusLog,
      ends: Object.fromEntries(performance.getEntriesByType('resource')
        .filter((e) => /tresses\.(js|wasm|data)$/.test(e.name))
        .map((e) => [e.name.split('/').pop(), e.responseEnd])),
    }));
    const lastByte = Math.max(...Object.values(ends));
    expect(Object.keys(ends).length === 3, `not every file was seen: ${JSON.stringify(ends)}`);
    const percents = log.map(([at, text]) => [at, /(\d+)%/.exec(text)?.[1]]).filter(([, n]) => n !== undefined)
      .map(([at, n]) => [at, Number(n)]);
    expect(percents.length >= 3, `too few percentages shown: ${JSON.stringify(log)}`);
    const early = percents.filter(([at, n]) => n >= 100 && at < lastByte - 1);
    expect(early.length === 0, `100% at ${early[0]?.[0].toFixed(0)} ms, the last byte at ${lastByte.toFixed(0)} ms`);
    console.log(`      shown: ${percents.map(([, n]) => n).join(' ')}; the last byte at ${lastByte.toFixed(0)} ms`);
    const back = percents.findIndex(([, n], i) => i > 0 && n < percents[i - 1][1]);
    expect(back < 0, `the percentage went back: ${JSON.stringify(percents.map(([, n]) => n))}`);
    await ctx.close();
  });

  await check('where consent rules apply (the default) the first visit asks first, a refusal is kept, and SAVE REPLAY replays it', async () => {
    const { ctx, page: p } = await visit();
    const asking = fresh.url + '?seed=1';
    await p.goto(asking);
    await firstFrame(p);
    const r0 = await waitForReport(p, (r) => r.consentScreenOpen === true, { what: 'the consent screen' });
    await p.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.8);
    await p.keyboard.press('Space');
    await p.waitForTimeout(500);
    const r1 = await report(p);
    expect(r1.gameStatus === 'cover' && r1.consentScreenOpen, 'the run started under the question', r1);
    expect(r0.analytics.length === 0 && r1.analytics.length === 0, 'analytics before an answer', r1);
    await tapElement(p, 'ConsentSave');  // both boxes as they start: unticked
    const r2 = await waitForReport(p, (r) => r.consentScreenOpen === false, { what: 'the screen to close' });
    expect(r2.stored.consentAnalytics === 0 && r2.stored.consentAds === 0, 'the refusal was not stored', r2);
    // A moment of running, then the session so far replayed headless with
    // the command its first line gives.
    await p.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.6);
    await waitForReport(p, (r) => r.gameStatus === 'play' && r.time > 1, { what: 'a second of running' });
    // A stall (the page busy for 0.7 s) and a turn of the phone: the recording
    // holds the frame the game ran, not the stall, and the new size.
    await p.evaluate(() => { const t = performance.now(); while (performance.now() - t < 700); });
    await p.setViewportSize({ width: PHONE.height, height: PHONE.width });
    const turned = await waitForReport(p, (r) => r.time > 2, { what: 'two seconds of running' });
    const saved = await p.evaluate(() => ({ text: Module.tresses_recording(''), report: Module.tresses_report() }));
    const frames = [...saved.text.matchAll(/\n[0-9.e-]+ dt ([0-9.e-]+)/g)].map((m) => Number(m[1]));
    expect(Math.max(...frames) <= 1 / 3 + 1e-6, `a frame of ${Math.max(...frames)} s was recorded`);
    const sizes = [...saved.text.matchAll(/\n[0-9.e-]+ screen (\d+) (\d+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
    expect(sizes.length >= 2 && sizes.at(-1)[0] > sizes.at(-1)[1], `the recording's screen sizes: ${JSON.stringify(sizes)}`, turned);
    await replaysTo(saved.text, saved.report);
    await p.reload();
    await firstFrame(p);
    const r3 = await waitForReport(p, (r) => r.time > 0.3, { what: 'the reloaded game' });
    expect(r3.consentScreenOpen === false && r3.analytics.length === 0, 'asked again, or analytics after a refusal', r3);
    await ctx.close();
  });

  await check('when a file of the game cannot be downloaded the page says so', async () => {
    for (const file of ['tresses.js', 'tresses.wasm']) {
      const { ctx, page: p } = await visit((pg) => pg.route(`**/${file}`, (r) => r.fulfill({ status: 404, body: '' })));
      await p.goto(freshUrl);
      await p.waitForSelector('#overlay.failed', { timeout: 10000 })
        .catch(() => expect(false, `without ${file} the page shows no message`));
      const text = await p.textContent('#message');
      expect(/could not be downloaded/.test(text), `without ${file}: ${text}`);
      await ctx.close();
    }
  });

  await check('without WebGL 2 the page says so instead of starting', async () => {
    const { ctx, page: p } = await visit((pg) => pg.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : original.call(this, type, ...rest);
      };
    }));
    await p.goto(freshUrl);
    await p.waitForSelector('#overlay.failed', { timeout: 10000 });
    const text = await p.textContent('#message');
    expect(/WebGL 2/.test(text), `the message does not name WebGL 2: ${text}`);
    expect(await p.evaluate(() => typeof window.Module === 'undefined'), 'the game was loaded anyway');
    await ctx.close();
  });
  await check('a system asking for reduced motion turns it on; a screen wake lock is held while a run is on', async () => {
    const ctx = await phoneContext(browser, { reducedMotion: 'reduce' });
    const p = await ctx.newPage();
    // Every wake lock request and release is noted on the page.
    await p.addInitScript(() => {
      window.tressesWakeLog = [];
      Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
        request: async () => {
          window.tressesWakeLog.push('request');
          const lock = new EventTarget();
          lock.release = async () => { window.tressesWakeLog.push('release'); lock.dispatchEvent(new Event('release')); };
          return lock;
        },
      } });
    });
    await p.goto(freshUrl);
    await firstFrame(p);
    const r0 = await waitForReport(p, (r) => r.time > 0.3, { what: 'the game' });
    need(r0, 'comfort', 'comfort settings');
    expect(r0.comfort.reduceMotion === true, 'reduced motion is off though the system asks for it', r0);
    expect(r0.web.keepScreenOn === false, 'the screen is kept on under the cover', r0);
    await p.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.6);
    await waitForReport(p, (r) => r.gameStatus === 'play' && r.web.keepScreenOn === true, { what: 'the run keeping the screen on' });
    await p.waitForFunction(() => window.tressesWakeLog.join() === 'request', null, { timeout: 3000 });
    await setHidden(p, true);
    await p.waitForFunction(() => window.tressesWakeLog.join() === 'request,release', null, { timeout: 3000 });
    await setHidden(p, false);
    await p.waitForFunction(() => window.tressesWakeLog.join() === 'request,release,request', null, { timeout: 3000 })
      .catch(() => {});
    const log = await p.evaluate(() => window.tressesWakeLog.join());
    expect(log === 'request,release,request', `wake lock calls: ${log}, wanted request,release,request`);
    await ctx.close();
  });
  await fresh.close();
} finally {
  await browser.close();
  await server.close().catch(() => {});
}

const count = (s) => results.filter((r) => r.status === s).length;
const failed = count('fail') + (strict ? count('pending') : 0);
console.log(`\nweb check: ${count('ok')} passed, ${count('fail')} failed, ${count('pending')} pending` +
  (count('pending') ? (strict ? ' (strict: pending counts as failed)' : ' (pending: the game part is not in this build yet)') : ''));
process.exit(failed ? 1 : 0);
