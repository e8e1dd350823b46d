// A new build served where the old one was: a visitor who had the old one reloads into the new
// one, whose service worker takes over and deletes the old build's cache, and the new build then
// starts offline from its own cache.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { context, launch, waitForScene, waitForShown, watch } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PIPIT_WEB_DIR ?? join(here, '..', '..', 'build-web'));
const CHILD = '?arg=--pref&arg=WelcomeParents%3D1';
let browser;
let work;
let server;
let base;

// Build B: build A's files with a new version (as package.py gives any changed build) and a page
// that says which build it is. Its files are links to A's, but for those that differ.
function newBuild(dir) {
  const files = JSON.parse(readFileSync(join(site, 'files.json'), 'utf8'));
  const version = files.version + 'b';
  const changed = {
    'files.json': JSON.stringify({ ...files, version }),
    'sw.js': readFileSync(join(site, 'sw.js'), 'utf8').replace(`'${files.version}'`, `'${version}'`),
    'index.html': readFileSync(join(site, 'index.html'), 'utf8').replace('<head>', '<head>\n<meta name="pipit-build" content="B">'),
  };
  assert.notEqual(changed['sw.js'], readFileSync(join(site, 'sw.js'), 'utf8'), 'the worker names no version');
  mkdirSync(dir);
  for (const name of readdirSync(site)) {
    // A gzip copy of a changed file would be the old build's.
    if (name in changed || (name.endsWith('.gz') && name.slice(0, -3) in changed)) continue;
    symlinkSync(join(site, name), join(dir, name));
  }
  for (const [name, text] of Object.entries(changed)) writeFileSync(join(dir, name), text);
  return { old: files.version, version };
}

// The server's folder is a link, so one server serves build A, then build B.
function serve(build) {
  const link = join(work, 'next');
  symlinkSync(build, link);
  renameSync(link, join(work, 'site'));
}

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'pipit-update-'));
  serve(site);
  server = spawn('python3', [join(here, '..', '..', 'scripts', 'web', 'serve.py'), '0', '--dir', join(work, 'site')]);
  base = await new Promise((done, fail) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/Pipit is at (\S+)/);
      if (m) done(m[1]);
    });
    server.on('exit', (code) => fail(new Error('the server stopped: ' + code)));
  });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.kill();
  if (work) rmSync(work, { recursive: true, force: true });
});

test('a new build replaces the old one and its cache, and then starts offline', async () => {
  const ctx = await context(browser);
  const page = await ctx.newPage();
  const app = await watch(page);
  const caches = () => page.evaluate(() => caches.keys());
  const started = () => page.waitForFunction(() => window.Module?.pipit?.firstFrameAt != null, null, { timeout: 30000 });

  await page.goto(base + CHILD);
  await started();
  await waitForScene(page, 'MainMenu');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const a = await page.evaluate(() => window.Module.pipit.version);
  assert.deepEqual(await caches(), ['pipit-' + a]);

  const b = newBuild(join(work, 'b'));
  assert.equal(b.old, a);
  serve(join(work, 'b'));
  await page.reload();
  await started();
  await waitForScene(page, 'MainMenu');
  assert.equal(await page.evaluate(() => document.querySelector('meta[name="pipit-build"]')?.content), 'B',
    'the old page was shown after the new build was served');
  assert.equal(await page.evaluate(() => window.Module.pipit.version), b.version);
  // The new worker takes over and leaves only its own cache.
  const only = ['pipit-' + b.version];
  for (const end = Date.now() + 30000; Date.now() < end;) {
    if (JSON.stringify(await caches()) === JSON.stringify(only)) break;
    await page.waitForTimeout(200);
  }
  assert.deepEqual(await caches(), only, 'the old build\'s cache is still there');
  const kept = await page.evaluate((name) => caches.open(name).then((c) => c.match('files.json')).then((r) => r && r.json()),
    only[0]);
  assert.equal(kept?.version, b.version, 'the new cache holds no copy of the new build\'s file list');

  // Offline, the reload comes from the new build's cache alone.
  await waitForShown(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await ctx.setOffline(true);
  await page.reload();
  await started();
  await waitForScene(page, 'MainMenu');
  assert.equal(await page.evaluate(() => document.querySelector('meta[name="pipit-build"]')?.content), 'B');
  assert.equal(await page.evaluate(() => window.Module.pipit.version), b.version);
  assert.deepEqual(await caches(), only, 'the old build\'s cache came back');
  assert.deepEqual(app.errors(), []);
  await ctx.close();
});
