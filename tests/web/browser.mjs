// What the browser tests share: the page served from the web build, Debian's chromium in a
// phone-sized touch context, and the game's own answers to where a named target is and
// whether a script line holds (window.chimera), so that no test taps a fixed pixel.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const buildDir = path.resolve(process.env.CHIMERA_WEB_DIR ?? path.join(root, 'build-web'));
export const screenshotDir = path.join(buildDir, 'screenshots');
fs.mkdirSync(screenshotDir, { recursive: true });
// playwright-core lives in the build folder, where ./test --web installs it.
const { chromium } = await import(
  pathToFileURL(path.join(buildDir, 'node/node_modules/playwright-core/index.mjs')).href);

// A phone: 390x844 CSS pixels at a device pixel ratio of 3, touch only.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                       isMobile: true, hasTouch: true };
// WebGL 2 on the software renderer, as a machine without a GPU has it.
const flags = ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--use-angle=swiftshader',
               '--no-sandbox', '--autoplay-policy=no-user-gesture-required'];
const executablePath = process.env.CHIMERA_CHROMIUM ?? '/usr/bin/chromium';

// Serves build-web/site on a free port; resolves to { url, stop }.
export function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(root, 'tools/web-serve.mjs'),
                                            path.join(buildDir, 'site'), '--port', '0']);
    server.stderr.on('data', (d) => process.stderr.write(d));
    server.on('exit', (code) => reject(new Error(`the page's server stopped (exit ${code})`)));
    server.stdout.on('data', (d) => {
      const m = /at (http:\S+)/.exec(String(d));
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
  });
}

// A browser whose storage lives in a profile folder, so it survives reloads and restarts.
export async function launch(profile, extraFlags = []) {
  return chromium.launchPersistentContext(profile, { executablePath, headless: true,
                                                     args: [...flags, ...extraFlags], ...phone });
}

export function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'chimera-web-'));
}

// Opens the page and waits for the game's first frame; the page's errors fail the test.
export async function open(context, url) {
  const page = context.pages()[0] ?? await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  // The game's log comes as console errors; its faults are the lines marked "error:".
  page.on('console', (m) => { if (/\berror:/.test(m.text())) page.errors.push(m.text()); });
  await page.goto(url);
  await page.waitForFunction(() => window.chimera && window.chimera.started(), null,
                             { timeout: 60000 });
  return page;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Plays until a script line (`expect ...`) holds, at most `seconds` of real time.
export async function until(page, line, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let why = '';
  for (;;) {
    why = await page.evaluate((l) => window.chimera.check(l), line);
    if (why === '') return;
    if (Date.now() > end) {
      const name = 'failed-' + line.replace(/[^\w]+/g, '-').slice(0, 60) + '.png';
      await screenshot(page, name);
      throw new Error(`${line}: did not hold within ${seconds} s: ${why} (see ${name})`);
    }
    await sleep(100);
  }
}

// Plays `seconds` of game time, however long the machine takes to draw them.
export async function play(page, seconds) {
  const end = (await page.evaluate(() => window.chimera.time())) + seconds;
  while ((await page.evaluate(() => window.chimera.time())) < end) await sleep(50);
}

export async function holds(page, line) {
  return (await page.evaluate((l) => window.chimera.check(l), line)) === '';
}

// Waits until one of the script lines holds and returns it.
export async function untilOneOf(page, lines, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    for (const line of lines) if (await holds(page, line)) return line;
    if (Date.now() > end) {
      await screenshot(page, 'failed-until-one-of.png');
      throw new Error(`none of ${lines.join(' | ')} held within ${seconds} s (see failed-until-one-of.png)`);
    }
    await sleep(100);
  }
}

// Where the game shows a named target, in CSS pixels; waits for it to be on the screen.
export async function where(page, target, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const at = await page.evaluate((t) => window.chimera.target(t), target);
    if (!at.error) return at;
    if (Date.now() > end) throw new Error(`no target ${target}: ${at.error}`);
    await sleep(100);
  }
}

export async function tap(page, target) {
  const at = await where(page, target);
  await page.touchscreen.tap(at.x, at.y);
}

// Two fingers about the canvas's centre moving apart (out) or together (in), through the
// browser's own touch events.
export async function pinch(page, outward, pixels = 120) {
  const cdp = await page.context().newCDPSession(page);
  const { width, height } = page.viewportSize();
  const cx = width / 2, cy = height / 2;
  const fingers = (spread) => [{ x: cx - spread, y: cy, id: 0 }, { x: cx + spread, y: cy, id: 1 }];
  const from = outward ? 40 : 40 + pixels, to = outward ? 40 + pixels : 40;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(from) });
  for (let step = 1; step <= 8; ++step) {
    await sleep(35);
    await cdp.send('Input.dispatchTouchEvent',
                   { type: 'touchMove', touchPoints: fingers(from + (to - from) * step / 8) });
  }
  await sleep(35);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

export async function screenshot(page, name) {
  await page.screenshot({ path: path.join(screenshotDir, name) });
}

// The figures for the record: appended to build-web/figures.txt and printed.
export function figure(text) {
  fs.appendFileSync(path.join(buildDir, 'figures.txt'), text + '\n');
  console.log('figure: ' + text);
}
export { sleep };
