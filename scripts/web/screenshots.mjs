// Screenshots of the web build's main menu and a letter screen at a desktop's, a 4:3 tablet's and
// a wide phone's size (CSS pixels times the device's pixel ratio), into OUT (default /tmp).
//   node scripts/web/screenshots.mjs [URL] [OUT]
import { launch, tap, waitForScene, waitForShown } from '../../tests/web/browser.mjs';

const url = process.argv[2] ?? 'http://127.0.0.1:8080/';
const out = process.argv[3] ?? '/tmp';
process.env.PIPIT_WEB_URL = url;
const sizes = [
  { name: '1280x720', viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
  { name: '2048x1536', viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: '2400x1080', viewport: { width: 800, height: 360 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
];
const browser = await launch();
for (const size of sizes) {
  const { name, ...options } = size;
  const ctx = await browser.newContext(options);
  const page = await ctx.newPage();
  await page.goto(url + '?arg=--pref&arg=WelcomeParents%3D1');
  await page.waitForFunction(() => window.Module?.pipit?.firstFrameAt != null, null, { timeout: 30000 });
  await waitForScene(page, 'MainMenu');
  await page.waitForTimeout(2500);
  await page.screenshot({ path: `${out}/pipit-web-menu-${name}.png` });
  await tap(page, 'Alphabet_SubMenu', { touch: !!options.hasTouch });
  await waitForScene(page, 'Alphabet_SubMenu');
  await tap(page, 'AlphabetFlashcards', { touch: !!options.hasTouch });
  await waitForScene(page, 'AlphabetFlashcards');
  await waitForShown(page);  // its pictures and voices have come, and its timeline has begun
  await page.waitForTimeout(2500);
  await page.screenshot({ path: `${out}/pipit-web-letters-${name}.png` });
  await ctx.close();
}
await browser.close();
