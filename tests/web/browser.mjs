// Debian's Chromium under playwright-core, and the app's page in it: open it, wait for its first
// frame, find its objects on the canvas and tap them as a child would, read its trace.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export const base = process.env.PIPIT_WEB_URL ?? 'http://127.0.0.1:8080/';

// The chromium on PATH (or PIPIT_CHROMIUM): never one that playwright would download.
function chromiumPath() {
  if (process.env.PIPIT_CHROMIUM) return process.env.PIPIT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium package');
}

// Each context starts with empty storage and no service worker. The machine's network is closed:
// Chromium's own background connections stay off. WebGL runs on SwiftShader.
export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-default-apps', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
}

export async function context(browser, options = {}) {
  return browser.newContext({ viewport: { width: 1280, height: 720 }, ...options });
}

// Counts Web Audio sources started, and keeps the app's console lines.
export async function watch(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('[pageerror] ' + e.message));
  await page.addInitScript(() => {
    window.pipitAudioStarts = 0;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.pipitAudioStarts++;
      return start.apply(this, args);
    };
  });
  return {
    lines,
    trace: () => lines.filter((l) => l.startsWith('pipit-trace ')).map((l) => JSON.parse(l.slice(12))),
    errors: () => lines.filter((l) => l.startsWith('[error]') || l.startsWith('[pageerror]') || l.startsWith('pipit:')),
  };
}

// Opens the app with these command-line options and waits for its first frame.
export async function open(page, args = [], path = '') {
  const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  await page.goto(base + path + (query ? '?' + query : ''));
  await page.waitForFunction(() => window.Module?.pipit?.firstFrameAt != null, null, { timeout: 30000 });
}

export async function scene(page) {
  return page.evaluate(() => window.Module.UTF8ToString(window.Module._pipit_scene()));
}

export async function waitForScene(page, name, timeout = 20000) {
  await page.waitForFunction((n) => window.Module?._pipit_scene &&
    window.Module.UTF8ToString(window.Module._pipit_scene()) === n, name, { timeout });
}

// The scene on screen is drawn: none of its files is still on its way.
export async function waitForShown(page, timeout = 60000) {
  await page.waitForFunction(() => window.Module?.pipitWaitingFor && window.Module.pipitWaitingFor().length === 0 &&
    document.getElementById('progress').hidden, null, { timeout });
}

// The centre of an active object, in CSS pixels of the page; null when there is none.
export async function locate(page, name) {
  return page.evaluate((n) => {
    const M = window.Module;
    const canvas = document.getElementById('canvas');
    const scale = canvas.width / canvas.clientWidth;
    const out = M._malloc(32);
    const found = M.ccall('pipit_locate', 'number', ['string', 'number', 'number'], [n, out, scale]);
    const r = Array.from(M.HEAPF64.subarray(out / 8, out / 8 + 4));
    M._free(out);
    return found ? { x: r[0] + r[2] / 2, y: r[1] + r[3] / 2 } : null;
  }, name);
}

// Where an active object has come to rest, in CSS pixels: a screen's buttons may still be sliding
// or growing in.
export async function restingCentre(page, name) {
  await page.waitForFunction((n) => {
    const M = window.Module;
    if (!M?._pipit_locate) return false;
    const out = M._malloc(32);
    const found = M.ccall('pipit_locate', 'number', ['string', 'number', 'number'], [n, out, 1]);
    M._free(out);
    return found === 1;
  }, name, { timeout: 20000 });
  let at = await locate(page, name);
  for (let settled = 0; settled < 3;) {
    await page.waitForTimeout(100);
    const now = await locate(page, name);
    settled = now && at && Math.abs(now.x - at.x) < 0.5 && Math.abs(now.y - at.y) < 0.5 ? settled + 1 : 0;
    at = now;
  }
  return at;
}

// Chromium's own input, below the page: a pen (pointerType "pen") and several fingers at once,
// which Playwright's mouse and touchscreen do not send.
export async function devices(page) {
  const cdp = await page.context().newCDPSession(page);
  const pen = (type, { x, y }) => cdp.send('Input.dispatchMouseEvent', {
    type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1, pointerType: 'pen', force: 0.5,
  });
  return {
    penDown: (at) => pen('mousePressed', at),
    penMove: (at) => pen('mouseMoved', at),
    penUp: (at) => pen('mouseReleased', at),
    // Fingers as [{x, y, id}]: on touchStart and touchMove every finger down, on touchEnd those lifted.
    fingers: (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }),
  };
}

export async function tap(page, name, { touch = false } = {}) {
  const at = await restingCentre(page, name);
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y, { delay: 60 });
}

// Every file of the build fetched (and so kept for offline use).
export async function waitForAllContent(page, timeout = 60000) {
  await page.waitForFunction(() => window.Module?.pipit?.done === true, null, { timeout });
}

// How far two PNGs (as bytes) differ, measured in the page: the mean absolute difference per
// channel (0..255) and the share of pixels off by more than 48 in some channel.
export async function difference(page, pngA, pngB) {
  return page.evaluate(async ([a, b]) => {
    const load = async (base64) => {
      const blob = await (await fetch('data:image/png;base64,' + base64)).blob();
      const bitmap = await createImageBitmap(blob);
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return { sizes: [x.width, x.height, y.width, y.height] };
    let sum = 0;
    let off = 0;
    const colours = new Set();
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) off++;
      if (colours.size < 5000) colours.add((x.data[i] << 16) | (x.data[i + 1] << 8) | x.data[i + 2]);
    }
    const pixels = x.data.length / 4;
    return { mean: sum / (pixels * 3), off: off / pixels, colours: colours.size };
  }, [pngA.toString('base64'), pngB.toString('base64')]);
}
