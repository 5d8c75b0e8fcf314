// The page around the game: the loading bar, the save kept in the browser's storage (IndexedDB)
// with export and import, sound unlocked by the first gesture, and the game's questions for
// tests (window.chimera).
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const dataFolder = '/data';

  function fail(text) {
    $('loading').classList.add('hidden');
    $('failure-text').textContent = text;
    $('failure').classList.remove('hidden');
  }

  // Checked before the game downloads: it draws with WebGL 2 only.
  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('This browser cannot run Chimera: it has no WebGL 2. ' +
         'A current Chrome, Firefox or Safari has it (turn on hardware acceleration if it is off).');
    return;
  }

  // The folder is copied to IndexedDB in one transaction, so the stored save is the whole new
  // file or the old one. Syncs never overlap: a save during one waits for it and goes next.
  let syncing = false, syncAgain = false, waiting = [];
  function syncToStorage(done) {
    if (done) waiting.push(done);
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    const callbacks = waiting;
    waiting = [];
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('chimera: the save could not be kept in the browser storage: ' + error);
      for (const callback of callbacks) callback(error);
      if (syncAgain || waiting.length) { syncAgain = false; syncToStorage(); }
    });
  }

  const Module = window.Module = {
    canvas: $('canvas'),
    // ?seed=N fixes the game's random numbers, as `chimera --seed N` does.
    arguments: new URLSearchParams(location.search).has('seed')
      ? ['--seed', new URLSearchParams(location.search).get('seed')] : [],
    preRun: [() => {
      FS.mkdir(dataFolder);
      FS.mount(IDBFS, {}, dataFolder);
      addRunDependency('chimera-storage');
      FS.syncfs(true, (error) => {
        if (error) console.error('chimera: the browser storage could not be read: ' + error);
        removeRunDependency('chimera-storage');
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) $('fill').style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) $('status').textContent = m ? 'Loading ' + Math.round(Number(m[2]) / 1e6 * 10) / 10 + ' MB…' : text.replace(/\.\.\.$/, '…');
    },
    onSaved: () => syncToStorage(),
    onFirstFrame: () => {
      window.chimeraFirstFrameAt = performance.now();
      $('loading').classList.add('hidden');
      $('menu-button').classList.remove('hidden');
    },
    onFailed: (text) => fail('Chimera stopped: ' + text),
    onAbort: (what) => fail('Chimera stopped: ' + what),
  };
  window.addEventListener('error', (e) => {
    if (!window.chimeraFirstFrameAt) fail('Chimera could not start: ' + e.message);
  });

  // Browsers let sound start only from a gesture: a touch's end, a click or a key (a touch's
  // start does not count).
  function unlockSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['touchend', 'pointerup', 'click', 'keydown'])
    document.addEventListener(type, unlockSound, { capture: true, passive: true });

  // The save file, out and in.
  const say = (text) => { $('menu-status').textContent = text; };
  $('menu-button').addEventListener('click', () => {
    say('');
    $('menu').classList.toggle('hidden');
  });
  $('export').addEventListener('click', () => {
    const path = Module.UTF8ToString(Module._chimera_save_path());
    let bytes;
    try { bytes = FS.readFile(path); } catch (e) { say('No save yet: the game saves as you play.'); return; }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    say('Saved to your downloads as ' + link.download + '.');
  });
  $('import').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const picked = '/tmp/' + file.name.replace(/[^\w.-]/g, '_');
    FS.writeFile(picked, new Uint8Array(await file.arrayBuffer()));
    const problem = Module.ccall('chimera_import_save', 'string', ['string'], [picked]);
    FS.unlink(picked);
    if (problem) { say(problem.replace(picked, file.name)); return; }
    say('Imported ' + file.name + '; restarting…');
    syncToStorage((error) => {
      if (error) say('The save could not be kept in the browser storage: ' + error);
      else location.reload();
    });
  });

  // For tests: where a named target is (CSS pixels), whether a script line holds, the camera.
  const ask = (fn, arg) => Module.ccall(fn, 'string', arg === undefined ? [] : ['string'],
                                        arg === undefined ? [] : [arg]);
  window.chimera = {
    started: () => !!window.chimeraFirstFrameAt,
    target: (name) => JSON.parse(ask('chimera_target', name)),
    check: (line) => ask('chimera_check', line),
    camera: () => JSON.parse(ask('chimera_camera')),
    time: () => Module._chimera_time(),
    savePath: () => ask('chimera_save_path'),
    synced: () => !syncing,
  };

  const script = document.createElement('script');
  script.src = 'chimera.js';
  script.onerror = () => fail('Chimera could not be downloaded; reload the page to try again.');
  document.body.appendChild(script);
})();
