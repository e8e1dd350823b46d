// The web build's figures in headless Chromium, medians over several runs, each in a fresh
// context (nothing cached): bytes downloaded before the first frame, time from navigation to the
// first frame, frame cost and rate while the main menu's hint animates and during a swipe, the
// wasm heap's size after a tour of screens, and the sizes of pipit.wasm and pipit.js. While the
// hint animates it also times the browser's frame callbacks: their interval, how long the app's
// callback took, and how many callbacks drew nothing (frames the app let pass).
//
//   ./go web && ./go web-serve 8080 &
//   node bench/web_bench.mjs [--runs 5] [--url http://127.0.0.1:8080/] [--site build-web]
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { launch, open, tap, waitForScene } from '../tests/web/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 5));
const url = option('--url', process.env.PIPIT_WEB_URL ?? 'http://127.0.0.1:8080/');
const site = option('--site', 'build-web');
const CHILD = ['arg=--pref', 'arg=WelcomeParents%3D1'].join('&');

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

// Each of the browser's frame callbacks the app asks for: when it ran and how long it took.
function timeCallbacks() {
  const request = window.requestAnimationFrame.bind(window);
  window.pipitCallbacks = [];
  window.requestAnimationFrame = (callback) => request((t) => {
    const start = performance.now();
    try {
      callback(t);
    } finally {
      if (window.pipitCallbacks.length < 100000) window.pipitCallbacks.push([start, performance.now()]);
    }
  });
}

// The frames drawn in a stretch of time: their median cost and how many a second were drawn; and
// the browser's frame callbacks in it: their median interval and run time, and the share of them
// in which nothing was drawn.
async function frames(page, work, seconds) {
  const from = await page.evaluate(() => [window.Module.pipit.frames.length, window.pipitCallbacks.length]);
  const t0 = await page.evaluate(() => performance.now());
  await work();
  await page.waitForTimeout(seconds * 1000);
  const t1 = await page.evaluate(() => performance.now());
  const [shown, calls] = await page.evaluate(([f, c]) => [window.Module.pipit.frames.slice(f), window.pipitCallbacks.slice(c)], from);
  const intervals = calls.slice(1).map((c, i) => c[0] - calls[i][0]);
  const idle = calls.filter(([a, b]) => !shown.some((f) => f[0] >= a && f[0] <= b)).length;
  return {
    cost: median(shown.map((f) => f[1])), fps: shown.length / ((t1 - t0) / 1000),
    callbackHz: calls.length / ((t1 - t0) / 1000), intervalMs: median(intervals),
    callbackMs: median(calls.map(([a, b]) => b - a)), idleShare: calls.length ? idle / calls.length : NaN,
  };
}

// The browser's own frame rate on an empty page: what any page could get here.
async function emptyPageHz(browser) {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await ctx.newPage();
  const hz = await page.evaluate(() => new Promise((done) => {
    let n = 0;
    let t0 = 0;
    const tick = (t) => {
      if (n === 0) t0 = t;
      if (++n === 121) done(120 / ((t - t0) / 1000));
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }));
  await ctx.close();
  return hz;
}

async function once(browser) {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await ctx.newPage();
  await page.addInitScript(timeCallbacks);
  await page.goto(url + '?' + CHILD);
  await page.waitForFunction(() => window.Module?.pipit?.firstFrameAt != null, null, { timeout: 30000 });
  const first = await page.evaluate(() => {
    const at = window.Module.pipit.firstFrameAt;
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav.transferSize;
    for (const r of performance.getEntriesByType('resource')) if (r.responseEnd <= at) bytes += r.transferSize;
    return { at, bytes };
  });
  await waitForScene(page, 'MainMenu');
  await page.waitForTimeout(1500);
  // The swiping finger's hint animates on the main menu while nothing else moves.
  const animating = await frames(page, async () => {}, 2);
  const swipe = await frames(page, async () => {
    await page.mouse.move(1000, 360);
    await page.mouse.down();
    await page.mouse.move(200, 360, { steps: 40 });
    await page.mouse.up();
  }, 0.5);
  // And back, so the Alphabet button is on screen again.
  await page.mouse.move(200, 360);
  await page.mouse.down();
  await page.mouse.move(1200, 360, { steps: 10 });
  await page.mouse.up();
  await page.waitForTimeout(1500);
  await tap(page, 'Alphabet_SubMenu');
  await waitForScene(page, 'Alphabet_SubMenu');
  await tap(page, 'AlphabetFlashcards');
  await waitForScene(page, 'AlphabetFlashcards');
  await page.waitForTimeout(1000);
  const heap = await page.evaluate(() => window.Module.HEAPU8.length);
  await ctx.close();
  return { firstFrameMs: first.at, bytesBeforeFirstFrame: first.bytes, animating, swipe, heap };
}

const browser = await launch();
const results = [];
const emptyHz = [];
for (let i = 0; i < runs; i++) {
  results.push(await once(browser));
  emptyHz.push(await emptyPageHz(browser));
}
await browser.close();

const gz = (name) => {
  try { return statSync(join(site, name + '.gz')).size; } catch { return null; }
};
const size = (name) => ({ raw: statSync(join(site, name)).size, gzip: gz(name) });
const report = {
  runs,
  firstFrameMs: median(results.map((r) => r.firstFrameMs)),
  bytesBeforeFirstFrame: median(results.map((r) => r.bytesBeforeFirstFrame)),
  animatingFrameMs: median(results.map((r) => r.animating.cost)),
  animatingFps: median(results.map((r) => r.animating.fps)),
  animatingCallbackHz: median(results.map((r) => r.animating.callbackHz)),
  animatingCallbackIntervalMs: median(results.map((r) => r.animating.intervalMs)),
  animatingCallbackMs: median(results.map((r) => r.animating.callbackMs)),
  animatingCallbacksDrawingNothing: median(results.map((r) => r.animating.idleShare)),
  emptyPageHz: median(emptyHz),
  swipeFrameMs: median(results.map((r) => r.swipe.cost)),
  swipeFps: median(results.map((r) => r.swipe.fps)),
  heapBytes: median(results.map((r) => r.heap)),
  wasm: size('pipit.wasm'),
  js: size('pipit.js'),
  firstFiles: JSON.parse(readFileSync(join(site, 'files.json'))).first.length,
};
console.log(JSON.stringify(report, null, 1));
