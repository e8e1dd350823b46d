// Input the window also takes, arriving through the browser: a pen, a second finger while the
// first holds a button, and a tablet turned from landscape to portrait.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { context, devices, launch, open, restingCentre, scene, waitForScene, watch } from './browser.mjs';

const CHILD = ['--pref', 'WelcomeParents=1'];
const TABLET = { hasTouch: true, isMobile: true, viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 };
let browser;

before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// What reached the page, so a test knows the browser sent what it meant to send.
async function recordPointers(page) {
  await page.addInitScript(() => {
    window.pipitSeen = { pointerTypes: [], mostFingers: 0, lifted: [] };
    addEventListener('pointerdown', (e) => window.pipitSeen.pointerTypes.push(e.pointerType), true);
    addEventListener('touchend', (e) => {
      for (const t of e.changedTouches) window.pipitSeen.lifted.push([t.clientX, t.clientY]);
    }, true);
    addEventListener('touchstart', (e) => {
      window.pipitSeen.mostFingers = Math.max(window.pipitSeen.mostFingers, e.touches.length);
    }, true);
  });
}

test('a pen drags the menu strip and taps a button as a mouse does', async () => {
  const ctx = await context(browser);
  const page = await ctx.newPage();
  const app = await watch(page);
  await recordPointers(page);
  await open(page, CHILD);
  await waitForScene(page, 'MainMenu');
  const input = await devices(page);
  const before = await restingCentre(page, 'Numbers_SubMenu');
  // A stroke to the left from beside the button moves the strip under the pen.
  // It rests before lifting, so the strip stops where the pen left it rather than gliding on.
  const from = { x: before.x + 250, y: before.y };
  await input.penDown(from);
  for (let i = 1; i <= 12; i++) {
    await input.penMove({ x: from.x - 12 * i, y: from.y });
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(300);
  await input.penUp({ x: from.x - 144, y: from.y });
  await page.waitForTimeout(1000);
  const at = await restingCentre(page, 'Numbers_SubMenu');
  assert.ok(at.x < before.x - 100, `the strip did not follow the pen: Numbers at ${before.x} then ${at.x}`);
  assert.equal(await scene(page), 'MainMenu', 'a drag is no tap');
  // Then a tap of the pen where the button has come to rest.
  await input.penDown(at);
  await page.waitForTimeout(60);
  await input.penUp(at);
  await waitForScene(page, 'Numbers_SubMenu');
  const seen = await page.evaluate(() => window.pipitSeen.pointerTypes);
  assert.ok(seen.length > 0 && seen.every((t) => t === 'pen'), `the page saw ${seen} rather than a pen`);
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});

// As in the window: the pointer is the first finger down, and a second finger is no new press.
test('a second finger presses nothing while the first holds a button, which then opens', async () => {
  const ctx = await context(browser, TABLET);
  const page = await ctx.newPage();
  const app = await watch(page);
  await recordPointers(page);
  await open(page, [...CHILD, '--trace', 'console']);
  await waitForScene(page, 'MainMenu');
  const input = await devices(page);
  const held = await restingCentre(page, 'Alphabet_SubMenu');
  const other = await restingCentre(page, 'Numbers_SubMenu');
  const first = { x: held.x, y: held.y, id: 1 };
  const second = { x: other.x, y: other.y, id: 2 };
  const taps = () => app.trace().filter((e) => e.ev === 'tap');
  await input.fingers('touchStart', [first]);
  await page.waitForTimeout(100);
  // The second finger taps another button while the first stays down.
  await input.fingers('touchStart', [first, second]);
  await page.waitForTimeout(100);
  await input.fingers('touchEnd', [second]);
  await page.waitForTimeout(400);
  assert.deepEqual(taps(), [], 'the second finger\'s tap acted');
  assert.equal(await scene(page), 'MainMenu');
  await input.fingers('touchEnd', []);
  await waitForScene(page, 'Alphabet_SubMenu');
  const seen = await page.evaluate(() => window.pipitSeen);
  assert.equal(seen.mostFingers, 2, 'the page never had two fingers on it');
  const near = (t, p) => Math.abs(t[0] - p.x) < 2 && Math.abs(t[1] - p.y) < 2;
  assert.ok(seen.lifted.length === 2 && near(seen.lifted[0], second) && near(seen.lifted[1], first),
    `the fingers were not lifted second, then first: ${JSON.stringify(seen.lifted)}`);
  assert.deepEqual(taps().map((t) => t.button), ['Alphabet_SubMenu']);
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});

test('a tablet turned to portrait lays the canvas out again, sharp, and taps land where the buttons now are', async () => {
  const ctx = await context(browser, TABLET);
  const page = await ctx.newPage();
  const app = await watch(page);
  await open(page, CHILD);
  await waitForScene(page, 'MainMenu');
  const landscape = await restingCentre(page, 'Alphabet_SubMenu');
  const framesBefore = await page.evaluate(() => window.Module.pipit.frames.length);
  await page.setViewportSize({ width: 768, height: 1024 });
  await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return c.width === 1536 && c.height === 2048;
  }, null, { timeout: 10000 });
  // Drawn again at the new size, not the landscape frame stretched.
  await page.waitForFunction((n) => window.Module.pipit.frames.length > n, framesBefore);
  const portrait = await restingCentre(page, 'Alphabet_SubMenu');
  assert.ok(portrait.x > 0 && portrait.x < 768 && portrait.y > 0 && portrait.y < 1024,
    `Alphabet at ${portrait.x},${portrait.y} is off the portrait page`);
  assert.ok(Math.abs(portrait.y - landscape.y) > 20 || Math.abs(portrait.x - landscape.x) > 20,
    'the layout did not change with the orientation');
  await page.touchscreen.tap(portrait.x, portrait.y);
  await waitForScene(page, 'Alphabet_SubMenu');
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});
