// The web build in a real browser: the main menu drawn as the desktop build draws it, taps that
// open screens and play their sounds, preferences kept across reloads, the app starting offline
// after one visit, and touch working as a click does.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { context, difference, launch, open, scene, tap, waitForAllContent, waitForScene, waitForShown, watch } from './browser.mjs';

// No welcome panel for grown-ups: the screens a child sees, as the store's screenshots show them.
const CHILD = ['--pref', 'WelcomeParents=1'];
let browser;

before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

test('the main menu is drawn and looks as the desktop build draws it', async (t) => {
  const ctx = await context(browser);
  const page = await ctx.newPage();
  const app = await watch(page);
  await open(page, CHILD);
  await waitForScene(page, 'MainMenu');
  // As the desktop's screenshot script does: once its intro has been spoken. The hint's finger
  // moves, so the two are a few per cent of pixels apart where it is.
  await page.waitForTimeout(4000);
  const shot = await page.locator('#canvas').screenshot();
  const desktop = readFileSync(process.env.PIPIT_DESKTOP_MENU_PNG);
  const d = await difference(page, shot, desktop);
  t.diagnostic(`against the desktop: mean difference ${d.mean?.toFixed(2)}, ${(100 * d.off).toFixed(2)}% of pixels off`);
  assert.equal(d.sizes, undefined, `sizes differ: ${d.sizes}`);
  assert.ok(d.colours > 200, `a canvas of ${d.colours} colours is not the menu`);
  assert.ok(d.mean < 6 && d.off < 0.05, `differs from the desktop: mean ${d.mean.toFixed(2)}, ${(100 * d.off).toFixed(2)}% of pixels off`);
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});

test('tapping Alphabet, then a letter activity, opens it and plays its sound', async () => {
  const ctx = await context(browser);
  const page = await ctx.newPage();
  const app = await watch(page);
  await open(page, [...CHILD, '--trace', 'console']);
  await waitForScene(page, 'MainMenu');
  await tap(page, 'Alphabet_SubMenu');
  await waitForScene(page, 'Alphabet_SubMenu');
  const startsBefore = await page.evaluate(() => window.pipitAudioStarts);
  await tap(page, 'AlphabetFlashcards');
  await waitForScene(page, 'AlphabetFlashcards');
  await waitForShown(page);
  await page.waitForFunction((n) => window.pipitAudioStarts > n, startsBefore, { timeout: 10000 });
  const sounds = app.trace().filter((e) => e.ev === 'sound');
  assert.ok(sounds.length > 0, 'the trace has no sound');
  // The first tap also started the browser's audio: the sounds were heard, not only traced.
  assert.equal(await page.evaluate(() => window.Module.pipitAudioState?.()), 'running');
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});

test('preferences survive a reload, and two tabs leave them whole', async () => {
  const ctx = await context(browser);
  const page = await ctx.newPage();
  const app = await watch(page);
  const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem('pipit/preferences.json')).values);
  await open(page, CHILD);
  await waitForScene(page, 'MainMenu');
  const first = await stored();
  assert.deepEqual(first.WelcomeParents, { int: 1 });
  const sessions = first.SessionCount.int;
  await page.reload();
  await page.waitForFunction(() => window.Module?.pipit?.firstFrameAt != null);
  await waitForScene(page, 'MainMenu');
  const second = await stored();
  assert.deepEqual(second.WelcomeParents, { int: 1 }, 'the welcome was asked again');
  assert.equal(second.SessionCount.int, sessions + 1, 'the second session did not read the first one\'s count');
  // A second tab plays on the same storage; whatever either wrote last, the file is whole.
  const other = await ctx.newPage();
  await open(other, []);
  await waitForScene(other, 'MainMenu');
  await tap(other, 'Alphabet_SubMenu');
  await tap(page, 'Numbers_SubMenu');
  await waitForScene(page, 'Numbers_SubMenu');
  const both = await stored();
  assert.equal(both.WelcomeParents.int, 1);
  assert.ok(both.SessionCount.int >= sessions + 1);
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});

test('after one visit the app starts and opens a screen with the network gone', async () => {
  const ctx = await context(browser);
  const page = await ctx.newPage();
  const app = await watch(page);
  await open(page, CHILD);
  await waitForScene(page, 'MainMenu');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitForAllContent(page);
  await ctx.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.Module?.pipit?.firstFrameAt != null, null, { timeout: 30000 });
  await waitForScene(page, 'MainMenu');
  await tap(page, 'Alphabet_SubMenu');
  await waitForScene(page, 'Alphabet_SubMenu');
  await tap(page, 'AlphabetFlashcards');
  await waitForScene(page, 'AlphabetFlashcards');
  await waitForShown(page, 10000);
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});

test('a tap on a touch screen works as a click does', async () => {
  const ctx = await context(browser, { hasTouch: true, isMobile: true, viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 });
  const page = await ctx.newPage();
  const app = await watch(page);
  await open(page, CHILD);
  await waitForScene(page, 'MainMenu');
  assert.equal(await page.evaluate(() => document.getElementById('canvas').width), 2048, 'not drawn at the device\'s pixel ratio');
  await tap(page, 'Alphabet_SubMenu', { touch: true });
  await waitForScene(page, 'Alphabet_SubMenu');
  assert.equal(await scene(page), 'Alphabet_SubMenu');
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});

test('a hidden tab holds its sound and its frames, and takes them up again when shown', async () => {
  const ctx = await context(browser);
  const page = await ctx.newPage();
  const app = await watch(page);
  await open(page, CHILD);
  await waitForScene(page, 'MainMenu');
  await tap(page, 'Alphabet_SubMenu');  // the first tap lets the sound out
  await waitForScene(page, 'Alphabet_SubMenu');
  await page.waitForFunction(() => window.Module.pipitAudioState() === 'running');
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForFunction(() => window.Module.pipitAudioState() === 'suspended');
  const framesHidden = await page.evaluate(() => window.Module.pipit.frames.length);
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.Module.pipit.frames.length), framesHidden, 'frames went on while hidden');
  await setHidden(false);
  await page.waitForFunction(() => window.Module.pipitAudioState() === 'running');
  await tap(page, 'AlphabetFlashcards');
  await waitForScene(page, 'AlphabetFlashcards');
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});
