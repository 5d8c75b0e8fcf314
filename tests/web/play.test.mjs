// A first start played by touch in a phone's browser, as a player would: the prologue's
// battle by taps on the cards and End Turn, the save kept over a reload, the builder placing
// a part by taps and zoomed by a two-finger pinch. The steps share one browser profile and
// run in order.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { figure, holds, launch, newProfile, open, pinch, play, screenshot, serve, sleep, tap, untilOneOf,
         until, where } from './browser.mjs';

let server, context, page;
const profile = newProfile();

before(async () => {
  server = await serve();
  context = await launch(profile);
});
after(async () => {
  await context?.close();
  server?.stop();
});

test('a first start boots to the prologue', async () => {
  const started = Date.now();
  page = await open(context, server.url + '?seed=1');
  const firstFrame = await page.evaluate(() => window.chimeraFirstFrameAt);
  figure(`navigation to first frame: ${Math.round(firstFrame)} ms (${Date.now() - started} ms in the test)`);
  await until(page, 'expect scene Prologue', 10);
  await until(page, 'expect text Player HP "36/36"');
  assert.equal(await page.isVisible('#loading'), false, 'the loading bar is gone');
  await screenshot(page, 'web-prologue.png');
});

test('the first battle is won by taps on the cards and End Turn', async () => {
  await where(page, 'Battle Canvas/Card Slot 1', 20);
  // The frame interval at the phone's pixel ratio, over two seconds of the battle.
  const median = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (t - times[0] < 2000) requestAnimationFrame(step);
      else {
        const gaps = times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b);
        resolve(gaps[Math.floor(gaps.length / 2)]);
      }
    };
    requestAnimationFrame(step);
  }));
  figure(`battle frame interval at DPR 3 (1170x2532): median ${median.toFixed(1)} ms`);
  await screenshot(page, 'web-battle.png');
  // The first two cards of each hand, as the desktop's prologue script plays them with the
  // same seed. Each turn waits for the game to announce it and waits in game time, as a slow
  // machine stretches the game's animations in real time.
  const won = () => holds(page, 'expect active Loot Window');
  const ending = (n) => ({ 1: 'st', 2: 'nd', 3: 'rd' })[n] ?? 'th';
  for (let turn = 1; turn <= 12 && !(await won()); ++turn) {
    const turnShown = `expect text Turn Count "-${turn}${ending(turn)} turn-"`;
    if ((await untilOneOf(page, [turnShown, 'expect active Loot Window'], 60)) !== turnShown) break;
    await play(page, 1.5);
    for (const slot of ['Battle Canvas/Card Slot 1', 'Battle Canvas/Card Slot 2']) {
      await tap(page, slot);
      await play(page, 0.6);
    }
    // Once the enemy falls the button goes, before the loot window comes.
    if (!(await holds(page, 'expect active "End Turn"'))) break;
    await tap(page, '"End Turn"');
  }
  await until(page, 'expect active Loot Window', 10);
  await screenshot(page, 'web-loot.png');
});

test('the prologue ends and its save survives a reload', async () => {
  await tap(page, '"Take all"');
  await play(page, 0.3);
  await tap(page, '"Proceed"');
  await until(page, 'expect active Bonfire', 10);
  await tap(page, 'Bonfire');
  await until(page, 'expect active Bonfire Dialog');
  await tap(page, '"Enter the realm"');
  await until(page, 'expect scene World Map', 15);
  await until(page, 'expect save /finishedPrologue true');
  await page.waitForFunction(() => window.chimera.synced());
  await page.reload();
  await page.waitForFunction(() => window.chimera && window.chimera.started(), null,
                             { timeout: 60000 });
  await until(page, 'expect scene World Map', 15);
  assert.equal(await holds(page, 'expect save /finishedPrologue true'), true);
  await screenshot(page, 'web-worldmap-after-reload.png');
});

test('the builder places a part by taps and a pinch zooms its camera', async () => {
  await tap(page, '"Build"');
  await until(page, 'expect scene Builder', 10);
  await tap(page, 'Builder Canvas/Inventory/Inventory Content/Inventory Entry[0]');
  await until(page, 'expect text itemName "Plain Torso"');
  await tap(page, 'Rings');
  await until(page, 'expect active Platform/Creature/Body');
  await screenshot(page, 'web-builder.png');

  const before = await page.evaluate(() => window.chimera.camera());
  await pinch(page, true);
  await play(page, 0.5);
  const zoomed = await page.evaluate(() => window.chimera.camera());
  const moved = Math.hypot(zoomed.x - before.x, zoomed.y - before.y, zoomed.z - before.z);
  assert.ok(moved > 0.01, `the camera moved ${moved} after a pinch out`);
  await pinch(page, false);
  await play(page, 0.5);
  const back = await page.evaluate(() => window.chimera.camera());
  const distance = (a) => Math.hypot(a.x - zoomed.x, a.y - zoomed.y, a.z - zoomed.z);
  assert.ok(distance(back) > 0.01, 'a pinch in moves the camera back');
  await screenshot(page, 'web-builder-zoomed.png');
  assert.deepEqual(page.errors, []);
});
