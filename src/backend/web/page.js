// The page's side of the web backend, run before the app (emscripten's --pre-js): the command
// line from the address, the canvas, the content fetched into the app's file system (what the
// first screens need before the app starts, the rest in the background, a scene's missing files
// first when it asks), the preferences kept in the browser's storage, the tab's visibility, and
// the progress shown while a scene waits for its files.
/* global Module, FS, addRunDependency, removeRunDependency */
(function () {
  'use strict';
  var ROOT = '/pipit/';
  var PREFS = ROOT + 'prefs/preferences.json';
  var PREFS_KEY = 'pipit/preferences.json';
  var params = new URLSearchParams(window.location.search);

  // ?arg=--pref&arg=WelcomeParents=1 passes "--pref WelcomeParents=1".
  Module.arguments = params.getAll('arg');
  Module.canvas = document.getElementById('canvas');
  Module.pipit = { version: null, firstFrameAt: null, frames: [], fetched: 0, bytes: 0, total: 0, done: false };
  var state = Module.pipit;

  // ---- Preferences ------------------------------------------------------------------------------
  // The store rewrites its file whole and renames it into place: that rename is the moment its
  // bytes change, and the whole file goes into one localStorage entry, so storage never holds half
  // a file. Two tabs each write whole files: the last one written wins, neither is torn.
  function keepPreferences() {
    FS.mkdirTree(ROOT + 'prefs');
    var saved = null;
    try { saved = window.localStorage.getItem(PREFS_KEY); } catch (e) { saved = null; }
    if (saved !== null) FS.writeFile(PREFS, saved);
    var rename = FS.rename;
    FS.rename = function (oldPath, newPath) {
      rename(oldPath, newPath);
      if (newPath !== PREFS) return;
      try {
        window.localStorage.setItem(PREFS_KEY, FS.readFile(PREFS, { encoding: 'utf8' }));
      } catch (e) {
        console.error('[error] preferences cannot be kept in this browser: ' + e);
      }
    };
  }

  // ---- Content ----------------------------------------------------------------------------------
  var queue = [];        // paths still to fetch, in order
  var fetching = 0;
  var wanted = null;     // the files a waiting scene needs
  var cache = null;      // the Cache API store of this version, when the browser has one
  var PARALLEL = 6;
  var bundleName = null;

  function place(path, bytes) {
    var full = ROOT + path;
    FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
    // Written under another name and renamed, so the app never sees a file half there.
    FS.writeFile(full + '.part', new Uint8Array(bytes));
    FS.rename(full + '.part', full);
  }

  var fresh = false;      // this build's files are not in the cache yet: no need to look there

  function get(path) {
    var url = path;
    var fromNetwork = function () {
      return fetch(url).then(function (response) {
        if (!response.ok) throw new Error(url + ': ' + response.status);
        if (cache) cache.put(url, response.clone()).catch(function () {});
        return response.arrayBuffer();
      });
    };
    // Straight to the network on a first visit, so the requests are on their way while the app
    // starts rather than waiting behind a cache lookup.
    if (!cache || fresh) return fromNetwork();
    return cache.match(url).then(function (hit) {
      if (hit) return hit.arrayBuffer();
      if (path === bundleName) fresh = true;
      return fromNetwork();
    });
  }

  function fetchOne(path) {
    fetching++;
    return get(path).then(function (bytes) {
      place(path, bytes);
      state.fetched++;
      state.bytes += bytes.byteLength;
    }, function (error) {
      console.error('[error] cannot fetch ' + path + ': ' + error.message);
    }).then(function () {
      fetching--;
      showProgress();
      pump();
    });
  }

  function pump() {
    while (fetching < PARALLEL && queue.length) fetchOne(queue.shift());
    if (!queue.length && !fetching && !state.done) state.done = true;
  }

  // The app asks for a scene's missing files (absolute paths, one a line): they go first.
  Module.pipitWant = function (list) {
    var paths = list.split('\n').filter(Boolean).map(function (p) { return p.substring(ROOT.length); });
    wanted = paths;
    var set = new Set(paths);
    queue = paths.filter(function (p) { return queue.indexOf(p) >= 0; })
      .concat(queue.filter(function (p) { return !set.has(p); }));
    showProgress();
    pump();
  };
  // A clip the app is about to play: next in line, without the progress the scenes show.
  Module.pipitHurry = function (path) {
    var p = path.substring(ROOT.length);
    var at = queue.indexOf(p);
    if (at > 0) queue.unshift(queue.splice(at, 1)[0]);
    pump();
  };
  // What a waiting scene still needs (for the tests: empty once it is shown).
  Module.pipitWaitingFor = function () {
    return (wanted || []).filter(function (p) { try { return FS.stat(ROOT + p).size === 0; } catch (e) { return true; } });
  };
  Module.pipitArrived = function () {
    wanted = null;
    showProgress();
  };

  function showProgress() {
    var box = document.getElementById('progress');
    if (!box) return;
    if (!wanted) { box.hidden = true; return; }
    var here = wanted.filter(function (p) { try { return FS.stat(ROOT + p).size > 0; } catch (e) { return false; } });
    box.hidden = false;
    box.querySelector('.bar').style.width = Math.round(100 * here.length / Math.max(1, wanted.length)) + '%';
  }

  function startContent() {
    addRunDependency('pipit-content');
    fetch('files.json', { cache: 'no-cache' }).catch(function () {
      return window.caches ? caches.match('files.json') : Promise.reject(new Error('offline'));
    }).then(function (response) {
      if (!response || !response.ok) throw new Error('files.json cannot be read');
      return response.json();
    }).then(function (list) {
      state.version = list.version;
      state.total = list.first.length + list.rest.length;
      return (window.caches ? caches.open('pipit-' + list.version).then(function (c) { cache = c; }, function () {})
        : Promise.resolve()).then(function () { return list; });
    }).then(function (list) {
      // What the app needs to start comes as one file, split here; the pictures and voices after,
      // the first screen's first, fetched while the app starts.
      bundleName = list.bundle;
      return get(list.bundle).then(function (bytes) {
        list.first.forEach(function (entry) { place(entry[0], bytes.slice(entry[1], entry[1] + entry[2])); });
        state.fetched += list.first.length;
        state.bytes += bytes.byteLength;
        // The rest are laid out empty until they arrive, so the app sees the build's whole list of
        // files (its dependency check does) and tells an empty one from one that has come.
        list.rest.forEach(function (p) {
          var full = ROOT + p;
          FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
          FS.writeFile(full, new Uint8Array(0));
        });
        queue = list.rest.slice();
      });
    }).then(function () {
      pump();
      // The app starts in the next task, once the browser has sent the requests just made.
      setTimeout(function () { removeRunDependency('pipit-content'); }, 0);
    }, function (error) {
      console.error('[error] the app cannot start: ' + error.message);
      var box = document.getElementById('failed');
      if (box) box.hidden = false;
    });
  }

  // ---- The page around the app ------------------------------------------------------------------
  var insets = document.getElementById('safe-area');
  Module.pipitSafeInset = function (side) {
    if (!insets) return 0;
    var style = window.getComputedStyle(insets);
    return parseFloat([style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft][side]) || 0;
  };
  // Each frame drawn: when, and what its work cost in milliseconds (for the bench).
  Module.pipitFrameShown = function (cost) {
    var now = performance.now();
    if (state.firstFrameAt === null) {
      state.firstFrameAt = now;
      document.documentElement.classList.add('running');
    }
    if (state.frames.length < 100000) state.frames.push([now, cost]);
  };
  // Whether the browser lets the app's sound out yet ("suspended" until the first tap or key).
  Module.pipitAudioState = function () {
    return (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx.state : 'none';
  };
  document.addEventListener('visibilitychange', function () {
    if (Module._pipit_set_hidden) Module._pipit_set_hidden(document.hidden ? 1 : 0);
  });
  // SDL takes a button's position from the last mouse move, and a pen that lands without hovering
  // first sends none: tell it where the pen is before its press and its lift reach it.
  ['pointerdown', 'pointerup'].forEach(function (type) {
    Module.canvas.addEventListener(type, function (event) {
      if (event.pointerType !== 'pen') return;
      Module.canvas.dispatchEvent(new MouseEvent('mousemove', {
        bubbles: true, clientX: event.clientX, clientY: event.clientY, screenX: event.screenX, screenY: event.screenY,
      }));
    }, true);
  });
  // A long press or a right click on the canvas opens no menu.
  document.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  Module.preRun = (Module.preRun || []).concat([keepPreferences, startContent]);
  Module.printErr = function (text) { console.error(text); };
  Module.print = function (text) { console.log(text); };
})();
