// The page's side of the game, run inside index.js before the game's own code (emcc --pre-js).
//
// - Files: the packs listed in packs.js (tools/web/pack.py) go into the in-memory file system, at
//   the pictures' density this screen gets. The first ones (scenes, texts, effects, the font, the
//   intro's pictures) must be in before main() runs; the rest streams in while the game runs, in the
//   order a player meets it: the menu's pictures (while the intro plays), the menu's tune, then each
//   scene's pictures and tunes from the Prologue on. Until the last pictures are in,
//   Module.valdorraFilesPending tells the engine that a picture not found yet may still come, and a
//   scene's load waits for those it names (engine/scene/world.cpp); a scene that starts before its
//   tune has arrived plays on without it.
// - Stored settings: /data is IndexedDB (IDBFS), read before main() and written after every save
//   (engine/platform/prefs.cpp calls Module.valdorraPersist).
// - The command line: --data-dir /data, and a few options from the page's address
//   (index.html?lang=Korean&safe-area=132,102,0,0&seed=3) for trying the page as a given phone.
// - Audio, which browsers start only after a touch; the back key from the browser's history; the
//   settings saved when the page goes to the background.

var valdorraPacks = typeof valdorraPackList !== 'undefined' ? valdorraPackList : null;

Module.arguments = Module.arguments || [];
Module.arguments.push('--data-dir', '/data');
(function () {
  if (typeof location === 'undefined') return;
  var query = new URLSearchParams(location.search);
  ['lang', 'safe-area', 'seed'].forEach(function (name) {
    if (query.has(name)) Module.arguments.push('--' + name, query.get(name));
  });
})();

// --- files ------------------------------------------------------------------------------------------

function valdorraWritePack(pack, buffer) {
  var bytes = new Uint8Array(buffer);
  pack.files.forEach(function (f) {
    var slash = f.path.lastIndexOf('/');
    FS.mkdirTree(f.path.substring(0, slash));
    FS.writeFile(f.path, bytes.subarray(f.start, f.end), { canOwn: true });
  });
}

// A file's bytes, tried again after a pause when the network fails; `progress(bytes)` hears of each
// piece as it arrives.
function valdorraFetch(url, tries, progress) {
  return fetch(url).then(function (response) {
    if (!response.ok) throw new Error(url + ': ' + response.status);
    if (!progress || !response.body) return response.arrayBuffer();
    var reader = response.body.getReader(), pieces = [], length = 0;
    var read = function () {
      return reader.read().then(function (piece) {
        if (piece.done) {
          var all = new Uint8Array(length), at = 0;
          pieces.forEach(function (p) { all.set(p, at); at += p.length; });
          return all.buffer;
        }
        pieces.push(piece.value);
        length += piece.value.length;
        progress(piece.value.length);
        return read();
      });
    };
    return read();
  }).catch(function (error) {
    if (tries > 1) {
      return new Promise(function (resolve) { setTimeout(resolve, 2000); }).then(function () {
        return valdorraFetch(url, tries - 1, progress);
      });
    }
    throw error;
  });
}

function valdorraStatus(text) {
  if (Module.setStatus) Module.setStatus(text);
}

// The pictures' density: the desktop's 1.5 pixels per canvas unit, or 1 on a screen that shows the
// 720 × 1280 canvas at one device pixel per unit or less (they weigh a third less and look the same
// there). The page's address may ask for one (index.html?pictures=1).
function valdorraChooseDensity(densities) {
  var asked = typeof location !== 'undefined' ? parseFloat(new URLSearchParams(location.search).get('pictures')) : NaN;
  if (densities.indexOf(asked) >= 0) return asked;
  var ratio = window.devicePixelRatio || 1;
  var scale = Math.min(window.innerWidth * ratio / 720, window.innerHeight * ratio / 1280);
  var light = Math.min.apply(null, densities), full = Math.max.apply(null, densities);
  return scale <= light * 1.05 ? light : full;
}

// The stream, fetched in its order and written strictly in that order, so a scene whose pictures
// are in also has everything streamed before them (tools/web/pack.py relies on it). The next request
// goes out when three quarters of the one before it are in: its round trip overlaps that one's last
// bytes, which share the bandwidth only briefly. `written(item)` hears of each item written.
function valdorraStreamIn(items, canWrite, written) {
  var next = 0, inFlight = [];
  var start = function () {
    if (next >= items.length) return;
    var item = items[next++], here = 0, followed = false;
    var follow = function () {
      if (!followed) {
        followed = true;
        start();
      }
    };
    var fetched = valdorraFetch(item.url, 5, function (bytes) {
      here += bytes;
      if (here >= item.size * 0.75) follow();
    });
    fetched.then(follow, function () {});  // a failure is reported where it is waited for, in order
    inFlight.push(fetched);
  };
  start();
  var done = 0;
  var step = function () {
    if (done >= items.length) return Promise.resolve();
    if (!inFlight.length) start();
    return Promise.all([inFlight.shift(), canWrite]).then(function (results) {
      var item = items[done++];
      if (item.files) {
        valdorraWritePack(item, results[0]);
      } else {
        FS.mkdirTree(item.tune.substring(0, item.tune.lastIndexOf('/')));
        FS.writeFile(item.tune, new Uint8Array(results[0]), { canOwn: true });
      }
      written(item);
      return step();
    });
  };
  return step();
}

if (valdorraPacks) {
  var density = valdorraChooseDensity(valdorraPacks.densities);
  Module.valdorraPictureDensity = density;
  var forThisScreen = function (p) { return p.density === undefined || p.density === null || p.density === density; };
  var firstPacks = valdorraPacks.first.filter(forThisScreen);
  var stream = valdorraPacks.stream.filter(forThisScreen);
  var picturesLeft = stream.filter(function (item) { return item.files; }).length;
  Module.valdorraFilesPending = picturesLeft > 0;
  // The first packs download now, beside the code; the stream once they are in, so that it does
  // not share the phone's bandwidth with what the first frame needs.
  var firstTotal = firstPacks.reduce(function (sum, p) { return sum + p.size; }, 0), firstHere = 0;
  var firstProgress = function (bytes) {
    firstHere += bytes;
    valdorraStatus('Downloading (' + firstHere + '/' + firstTotal + ')');
  };
  var firstData = Promise.all(firstPacks.map(function (pack) { return valdorraFetch(pack.url, 3, firstProgress); }));
  // Files can be written once the file system has the first packs (in preRun).
  var firstWritten;
  var fileSystemReady = new Promise(function (resolve) { firstWritten = resolve; });
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('valdorra-first-packs');
    firstData.then(function (buffers) {
      buffers.forEach(function (buffer, i) { valdorraWritePack(firstPacks[i], buffer); });
      firstWritten();
      removeRunDependency('valdorra-first-packs');
    }, function (error) {
      valdorraStatus('The game could not be downloaded (' + error.message + '). Reload the page to try again.');
    });
  });
  firstData.then(function () {
    return valdorraStreamIn(stream, fileSystemReady, function (item) {
      if (item.files && --picturesLeft === 0) Module.valdorraFilesPending = false;
    });
  }).then(function () {
    Module.valdorraStreamedDone = true;
  }).catch(function (error) {
    valdorraStatus('Part of the game could not be downloaded (' + error.message + '). Reload the page to try again.');
  });
} else {
  Module.valdorraFilesPending = false;
}

// --- stored settings --------------------------------------------------------------------------------

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('valdorra-settings');
  FS.syncfs(true, function (error) {
    // Without IndexedDB (some private windows) the settings last as long as the page.
    if (error) console.warn('Valdorra: stored settings are not available in this browser:', error);
    removeRunDependency('valdorra-settings');
  });
});

// One copy to IndexedDB at a time; a save during a copy is copied again when that one ends.
var valdorraPersisting = false, valdorraPersistAgain = false;
Module.valdorraPersist = function () {
  if (valdorraPersisting) {
    valdorraPersistAgain = true;
    return;
  }
  valdorraPersisting = true;
  FS.syncfs(false, function (error) {
    if (error) console.warn('Valdorra: the settings could not be stored:', error);
    valdorraPersisting = false;
    if (valdorraPersistAgain) {
      valdorraPersistAgain = false;
      Module.valdorraPersist();
    }
  });
};

// --- the page around the game -----------------------------------------------------------------------

Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  // main() has handed its loop to the browser: the game's first frame is drawn in the next animation
  // frame, ahead of this callback (the web test and the bench read the mark).
  requestAnimationFrame(function () {
    performance.mark('valdorra-first-frame');
    var status = document.getElementById('status');
    if (status) status.style.display = 'none';
  });

  // Audio starts on the first touch, click or key, as browsers require.
  var resume = function () {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  };
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) { window.addEventListener(type, resume, true); });

  // The browser's (or the phone's) back goes to the game as its back key; one page of history is
  // kept for it, and when the game quits (back on the main menu) the page goes back for real.
  history.pushState({ valdorra: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ valdorra: true }, '');
    Module.valdorraKey('Escape', 27);
  });
  Module.valdorraQuit = function () {
    valdorraStatus('Valdorra has closed. Reload the page to play again.');
    history.go(-2);
  };

  // A page in the background may be closed without warning: what is unsaved is saved now.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.ccall('valdorra_background', null, [], []);
  });
  window.addEventListener('pagehide', function () { Module.ccall('valdorra_background', null, [], []); });
});

// A key as the keyboard would send it, through the same path as a real key.
Module.valdorraKey = function (key, keyCode) {
  ['keydown', 'keyup'].forEach(function (type) {
    window.dispatchEvent(new KeyboardEvent(type, { key: key, code: key, keyCode: keyCode, which: keyCode, bubbles: true }));
  });
};
