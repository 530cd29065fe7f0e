// Headless Chromium with a phone's screen and touch, for the web check and
// the web benchmarks: launch, serve the build, open the page, read the
// game's report, touch and drag like a finger.
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/serve.mjs';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2 };

function chromiumPath() {
  const candidates = [process.env.TRESSES_CHROMIUM, '/usr/lib/chromium/chromium', '/usr/bin/chromium'];
  const found = candidates.find((p) => p && existsSync(p));
  if (!found) throw new Error('Chromium not found (install the Debian package "chromium", or set TRESSES_CHROMIUM)');
  return found;
}

export async function launch() {
  // Chromium's sandbox cannot start as root; an ordinary user keeps it.
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: asRoot ? ['--no-sandbox'] : [],
  });
}

export function phoneContext(browser, options = {}) {
  return browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    ...options,
  });
}

export { serve };

// Resolves when the game has drawn its first frame; the time is
// milliseconds from navigation start (performance.now on the page).
export async function firstFrame(page, timeout = 30000) {
  const handle = await page.waitForFunction(
    () => window.tressesFirstFrameAt ?? (document.querySelector('#overlay.failed') ? -1 : undefined),
    null, { timeout });
  const at = await handle.jsonValue();
  if (at < 0) throw new Error('the page shows an error: ' + (await page.textContent('#message')));
  return at;
}

export function report(page) {
  return page.evaluate(() => Module.tresses_report());
}

export function elementRect(page, name) {
  return page.evaluate((n) => Module.tresses_element_rect(n), name);
}

// Waits until `test(report)` is true; returns that report.
export async function waitForReport(page, test, { timeout = 10000, what = 'the game state' } = {}) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await report(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(summary(last))}`);
}

// The fields worth printing when a check fails.
export function summary(r) {
  if (!r) return r;
  const { gameStatus, playerState, playerPosition, strafe, coins, frames, time, stored, web } = r;
  return { gameStatus, playerState, playerPosition, strafe, coins, frames, time, stored, web };
}

// One finger: down at `from`, moved to `to` in `steps` moves over `ms`,
// then lifted (CSS pixels). Through CDP so the page sees real touch events.
export async function drag(page, from, to, { steps = 12, ms = 500, hold = 0 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from.x, from.y) });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await page.waitForTimeout(ms / steps);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t),
    });
  }
  if (hold > 0) await page.waitForTimeout(hold);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Two fingers: `still` goes down first and stays; then a second finger
// drags from `from` to `to`; both lift together.
export async function secondFingerDrag(page, still, from, to, { steps = 12, ms = 500 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const a = { x: still.x, y: still.y, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [a] });
  await page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [a, { x: from.x, y: from.y, id: 2 }] });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await page.waitForTimeout(ms / steps);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: [a, { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 2 }],
    });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// A finger held down at one point for `ms`.
export async function hold(page, at, ms) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// World position [x, y, z] of the first active scene object of that name.
export function objectPosition(page, name) {
  return page.evaluate((n) => Module.tresses_object_position(n), name);
}

export async function tapElement(page, name) {
  const rect = await elementRect(page, name);
  if (!rect) throw new Error(`no active UI element named '${name}' on the page`);
  await page.touchscreen.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// Makes the page hidden or visible as the browser does when the tab goes to
// the background (headless Chromium never hides a page on its own).
export function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Colour statistics of the canvas as the page shows it: how many distinct
// colours (4 bits a channel) and the share of the commonest one.
export async function canvasColours(page) {
  const png = await page.locator('#canvas').screenshot();
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const pixels = data.length / 4;
    return { width: bitmap.width, height: bitmap.height, colours: counts.size,
             commonest: Math.max(...counts.values()) / pixels };
  }, png.toString('base64'));
}
