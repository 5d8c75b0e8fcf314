// The page around the game: the save exported and imported by the player, and the message a
// browser without WebGL 2 shows.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, newProfile, open, root, screenshot, serve, until } from './browser.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server?.stop());

// The first bytes of every save: the binary format's stream header, root object 1.
const header = Buffer.from([0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0]);

test('a save is imported from a file, refused when it is no save, and exported', async () => {
  const profile = newProfile();
  const context = await launch(profile);
  try {
    const page = await open(context, server.url);
    await page.tap('#menu-button');
    const broken = path.join(profile, 'broken.sav');
    fs.writeFileSync(broken, 'not a save at all');
    await page.setInputFiles('#import', broken);
    await page.waitForFunction(() => document.getElementById('menu-status').textContent !== '');
    const refusal = await page.textContent('#menu-status');
    assert.match(refusal, /^broken\.sav: not a readable save file/);
    await screenshot(page, 'web-import-refused.png');
    // Nothing was written: a first start has no save yet, and still has none.
    assert.equal(await page.evaluate(() => FS.analyzePath(window.chimera.savePath()).exists), false);
    await until(page, 'expect scene Prologue');

    const good = path.join(root, 'tests/data/saves/after-prologue.sav');
    const reloaded = page.waitForEvent('load');
    await page.setInputFiles('#import', good);
    await reloaded;
    await page.waitForFunction(() => window.chimera && window.chimera.started(), null,
                               { timeout: 60000 });
    await until(page, 'expect scene World Map', 15);
    await until(page, 'expect save /finishedPrologue true');

    await page.tap('#menu-button');
    const download = page.waitForEvent('download');
    await page.tap('#export');
    const file = await (await download).path();
    const bytes = fs.readFileSync(file);
    assert.equal((await download).suggestedFilename(), 'chimera.sav');
    assert.deepEqual(bytes.subarray(0, header.length), header);
    await screenshot(page, 'web-exported.png');
  } finally {
    await context.close();
  }
});

test('a browser without WebGL 2 is told so instead of a blank page', async () => {
  const context = await launch(newProfile(), ['--disable-3d-apis']);
  try {
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('#failure:not(.hidden)');
    assert.match(await page.textContent('#failure-text'), /no WebGL 2/);
    assert.equal(await page.evaluate(() => !!document.querySelector('script[src="chimera.js"]')), false,
                 'the game is not downloaded');
    await screenshot(page, 'web-no-webgl2.png');
  } finally {
    await context.close();
  }
});
