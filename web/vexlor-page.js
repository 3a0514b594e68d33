// The page around the browser build: shows the game's frames on the canvas at
// a sharp whole-pixel scale, turns keyboard events into the DOS key codes the
// game reads (the same codes as the window build), plays the speaker through
// Web Audio, and keeps the game's files (*.SOL, RUGGED.YAR) in the browser's
// IndexedDB, so stored solutions survive a reload; a first visit gets the
// shipped solution libraries from libraries/ beside the page.
//
// Loaded before vexlor.js, whose runtime picks up the Module defined here.
// ?enumerate=BOARD runs the solver's enumeration instead of the game.
'use strict';

var Module = (function () {
  var SCREEN_WIDTH = 640;
  var SCREEN_HEIGHT = 480;
  var GAME_DIR = '/vexlor';
  var KEY_QUEUE_LIMIT = 256;   // bytes typed ahead; a held key beyond that is dropped
  var OUTPUT_LIMIT = 200;      // printed lines kept for the status line and tests
  var TONE_GAIN = 0.08;        // about the window build's volume
  var TONES_KEPT = 64;         // recent tones sent to the oscillator, for tests
  var SHIPPED_LIBRARY = /^[0-9]{1,2}X[0-9]{1,2}\.SOL$/;  // names listed in libraries/index.txt

  var canvas = document.getElementById('screen');
  var statusLine = document.getElementById('status');
  var context = null;
  var image = null;

  var keyQueue = [];
  var breakPending = false;
  var keyWaiter = null;

  var storage = 'loading';     // 'indexeddb', or 'memory' when the browser keeps nothing
  var storedSignature = null;
  var syncing = false;
  var syncAgain = false;

  var audio = null;
  var toneHertz = 0;

  function setStatus(text) { statusLine.textContent = text; }

  // ---- Screen ----

  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / SCREEN_WIDTH,
                                                window.innerHeight * ratio / SCREEN_HEIGHT)));
    var width = SCREEN_WIDTH * scale / ratio;
    var height = SCREEN_HEIGHT * scale / ratio;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.max(0, Math.floor((window.innerWidth - width) / 2)) + 'px';
    canvas.style.top = Math.max(0, Math.floor((window.innerHeight - height) / 2)) + 'px';
    page.scale = scale;
  }

  function present(rgb, width, height) {
    if (!context) return;
    if (!image || image.width !== width || image.height !== height) image = context.createImageData(width, height);
    var pixels = image.data;
    for (var from = 0, to = 0, count = width * height; count > 0; --count) {
      pixels[to++] = rgb[from++];
      pixels[to++] = rgb[from++];
      pixels[to++] = rgb[from++];
      pixels[to++] = 255;
    }
    context.putImageData(image, 0, 0);
    page.frames++;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  // ---- Keys ----

  var LETTER_SCAN_CODES = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];
  // code: [plain, with Ctrl]
  var NAVIGATION = {
    ArrowUp: [72, 141], ArrowDown: [80, 145], ArrowLeft: [75, 115], ArrowRight: [77, 116],
    Home: [71, 119], End: [79, 117], PageUp: [73, 132], PageDown: [81, 118],
    Insert: [82, 146], Delete: [83, 147],
  };
  // code: [character, movement code without NumLock (0 none, -1 the same
  // character either way), code with Ctrl]
  var KEYPAD = {
    Numpad1: ['1', 79, 117], Numpad2: ['2', 80, 145], Numpad3: ['3', 81, 118],
    Numpad4: ['4', 75, 115], Numpad5: ['5', 0, 143], Numpad6: ['6', 77, 116],
    Numpad7: ['7', 71, 119], Numpad8: ['8', 72, 141], Numpad9: ['9', 73, 132],
    Numpad0: ['0', 82, 146], NumpadDecimal: ['.', 83, 147],
    NumpadSubtract: ['-', -1, 142], NumpadDivide: ['/', -1, 149],
    NumpadMultiply: ['*', -1, 150], NumpadAdd: ['+', -1, 144],
  };

  // The letter of a key: as the keyboard layout names it, else by its place.
  function letterOf(event) {
    if (event.key.length === 1) {
      var lower = event.key.toLowerCase();
      if (lower >= 'a' && lower <= 'z') return lower.charCodeAt(0) - 97;
    }
    var match = /^Key([A-Z])$/.exec(event.code);
    return match ? match[1].charCodeAt(0) - 65 : -1;
  }

  // The DOS bytes of a key press; 'break' for Ctrl+C and Ctrl+Break,
  // 'fullscreen' for F11, an empty list for a key the game ignores but the
  // browser must not act on, null for a key left to the browser.
  function dosBytes(event) {
    var code = event.code;
    var key = event.key;
    var ctrl = event.ctrlKey;
    var alt = event.altKey;
    var shift = event.shiftKey;
    if (event.metaKey) return null;  // the system's own shortcuts
    if (event.getModifierState && event.getModifierState('AltGraph')) {
      ctrl = false;  // AltGr types characters
      alt = false;
    }
    if (ctrl && (code === 'KeyC' || code === 'Pause' || key === 'Cancel')) return 'break';
    if (code === 'F11') return 'fullscreen';
    var functionKey = /^F([1-9]|10)$/.exec(code);
    if (functionKey) return [0, (alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + Number(functionKey[1]) - 1];
    if (code === 'F12') return [0, alt ? 140 : ctrl ? 138 : shift ? 136 : 134];
    if (code === 'NumpadEnter') return [ctrl ? 10 : 13];
    var pad = KEYPAD[code];
    if (pad) {
      if (ctrl) return [0, pad[2]];
      var character = pad[0].charCodeAt(0);
      if (pad[1] < 0) return [character];
      // The browser has already applied NumLock and Shift: a digit means NumLock.
      if (key === pad[0]) return [character];
      return pad[1] > 0 ? [0, pad[1]] : [];
    }
    var navigation = NAVIGATION[code];
    if (navigation) return [0, ctrl ? navigation[1] : navigation[0]];
    switch (code) {
      case 'Enter': return [ctrl ? 10 : 13];
      case 'Escape': return [27];
      case 'Backspace': return [ctrl ? 127 : 8];
      case 'Tab': return shift ? [0, 15] : [9];
    }
    if (alt) {
      var letter = letterOf(event);
      if (letter >= 0) return [0, LETTER_SCAN_CODES[letter]];
      var digit = /^Digit(\d)$/.exec(code);
      if (digit) return [0, digit[1] === '0' ? 129 : 119 + Number(digit[1])];
      if (code === 'Minus') return [0, 130];
      if (code === 'Equal') return [0, 131];
      return [];  // other Alt combinations give nothing
    }
    if (ctrl) {
      var controlLetter = letterOf(event);
      return controlLetter >= 0 ? [controlLetter + 1] : [];
    }
    if (key.length === 1) {
      var typed = key.charCodeAt(0);
      // Printable ASCII only; other characters have no DOS code here.
      return typed >= 0x20 && typed < 0x7F ? [typed] : [];
    }
    if (key === 'Alt' || key === 'Process' || key === 'Dead') return [];
    return null;
  }

  function wakeKeyWaiter() {
    if (!keyWaiter || (keyQueue.length === 0 && !breakPending)) return;
    var wake = keyWaiter;
    keyWaiter = null;
    wake();
  }

  function onKeyDown(event) {
    if (event.isComposing) return;
    startAudio();
    if (page.ended) {
      var plain = !event.metaKey && !event.ctrlKey && !event.altKey;
      if (plain && (event.key.length === 1 || event.key === 'Enter' || event.key === 'Escape')) {
        event.preventDefault();
        window.location.reload();
      }
      return;
    }
    var result = dosBytes(event);
    if (result === null) return;
    event.preventDefault();
    if (result === 'break') {
      breakPending = true;
    } else if (result === 'fullscreen') {
      toggleFullscreen();
    } else if (keyQueue.length + result.length <= KEY_QUEUE_LIMIT) {
      for (var i = 0; i < result.length; ++i) keyQueue.push(result[i]);
    }
    wakeKeyWaiter();
  }

  // ---- Speaker ----

  // Browsers start sound only after the player's first key.
  function startAudio() {
    if (audio) {
      if (audio.context.state === 'suspended') audio.context.resume().catch(function () {});
      return;
    }
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    try {
      var audioContext = new AudioContextClass();
      var oscillator = audioContext.createOscillator();
      var gain = audioContext.createGain();
      oscillator.type = 'square';
      gain.gain.value = 0;
      oscillator.connect(gain);
      gain.connect(audioContext.destination);
      oscillator.start();
      audio = { context: audioContext, oscillator: oscillator, gain: gain };
      applyTone();
    } catch (error) {
      console.warn('vexlor: no sound:', error);
      audio = null;
    }
  }

  function applyTone() {
    if (!audio) return;
    var now = audio.context.currentTime;
    if (toneHertz > 0) {
      audio.oscillator.frequency.setValueAtTime(Math.min(toneHertz, audio.context.sampleRate / 2), now);
      audio.gain.gain.setValueAtTime(TONE_GAIN, now);
      page.tonesPlayed.push(toneHertz);
      if (page.tonesPlayed.length > TONES_KEPT) page.tonesPlayed.shift();
    } else {
      audio.gain.gain.setValueAtTime(0, now);
    }
  }

  // ---- Files ----

  function filesSignature() {
    var FS = Module['FS'];
    var names = FS.readdir(GAME_DIR).filter(function (name) { return name !== '.' && name !== '..'; }).sort();
    return names.map(function (name) {
      var stat = FS.stat(GAME_DIR + '/' + name);
      return name + ':' + stat.size + ':' + new Date(stat.mtime).getTime();
    }).join('/');
  }

  // Before the game starts: the files kept from earlier visits, then every
  // shipped library (libraries/ beside the page) that the player does not
  // have yet. A file the player has is never replaced.
  function mountFiles() {
    var FS = Module['FS'];
    FS.mkdir(GAME_DIR);
    FS.chdir(GAME_DIR);
    Module['addRunDependency']('vexlor-files');
    var ready = function () {
      addShippedLibraries(function () {
        storeFiles();
        Module['removeRunDependency']('vexlor-files');
      });
    };
    try {
      FS.mount(Module['IDBFS'], {}, GAME_DIR);
    } catch (error) {
      storage = 'memory';
      ready();
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        storage = 'memory';
        console.warn('vexlor: the browser keeps no files here; stored solutions last until the page closes:', error);
      } else {
        storage = 'indexeddb';
        storedSignature = filesSignature();
      }
      ready();
    });
  }

  function addShippedLibraries(done) {
    var FS = Module['FS'];
    var missing = function (name) { return !FS.analyzePath(GAME_DIR + '/' + name).exists; };
    fetch('libraries/index.txt', { cache: 'no-cache' })
      .then(function (response) { return response.ok ? response.text() : ''; })
      .then(function (index) {
        var names = index.split('\n').map(function (line) { return line.trim(); })
          .filter(function (name) { return SHIPPED_LIBRARY.test(name) && missing(name); });
        return Promise.all(names.map(function (name) {
          return fetch('libraries/' + name, { cache: 'no-cache' })
            .then(function (response) {
              if (!response.ok) throw new Error('HTTP ' + response.status);
              return response.arrayBuffer();
            })
            .then(function (contents) {
              if (!missing(name)) return;
              FS.writeFile(GAME_DIR + '/' + name, new Uint8Array(contents));
              page.librariesAdded.push(name);
            })
            .catch(function (error) { console.warn('vexlor: shipped library ' + name + ' not added:', error); });
        }));
      })
      .catch(function (error) { console.warn('vexlor: no shipped libraries:', error); })
      .then(done);
  }

  // Copies the game's files to IndexedDB when any of them changed.
  function storeFiles() {
    if (storage !== 'indexeddb') return;
    var signature = filesSignature();
    if (signature === storedSignature) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module['FS'].syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.warn('vexlor: could not store the files:', error);
      } else {
        storedSignature = signature;
      }
      if (syncAgain) {
        syncAgain = false;
        storeFiles();
      }
    });
  }

  // ---- What the program calls (web/library_vexlor.js) ----

  var page = {
    scale: 1,
    frames: 0,
    waitingForPlayer: false,  // the game waits for a key and has none
    ended: false,
    exitStatus: null,
    output: [],
    tonesPlayed: [],
    librariesAdded: [],

    openScreen: function () {
      context = canvas ? canvas.getContext('2d', { alpha: false }) : null;
      if (!context) return false;
      fitCanvas();
      setStatus('');
      canvas.focus();
      return true;
    },
    present: present,
    takeKeys: function (capacity) {
      var taken = keyQueue.splice(0, capacity);
      if (taken.length > 0) page.waitingForPlayer = false;
      return taken;
    },
    takeBreak: function () {
      var pending = breakPending;
      breakPending = false;
      if (pending) page.waitingForPlayer = false;
      return pending;
    },
    sleep: function (milliseconds, wake) {
      if (milliseconds > 0) {
        setTimeout(wake, milliseconds);
      } else {
        // One turn for the browser without the timers' minimum delay.
        var channel = new MessageChannel();
        channel.port1.onmessage = function () { wake(); };
        channel.port2.postMessage(0);
      }
    },
    waitForKey: function (wake) {
      keyWaiter = wake;
      wakeKeyWaiter();
    },
    setWaiting: function (waiting) { page.waitingForPlayer = waiting; },
    tone: function (hertz) {
      toneHertz = hertz;
      applyTone();
    },
    storeFiles: storeFiles,
    gameEnded: function (status) {
      page.ended = true;
      page.exitStatus = status;
      page.waitingForPlayer = false;
      toneHertz = 0;
      applyTone();
      storeFiles();
      var last = page.output.length > 0 ? page.output[page.output.length - 1] + '\n' : '';
      setStatus(last + 'The game has ended. Press a key to play again.');
    },

    // For tests and the curious.
    queuedKeys: function () { return keyQueue.length + (breakPending ? 1 : 0); },
    storage: function () { return storage; },
    audioState: function () { return audio ? audio.context.state : 'none'; },
    filesStored: function () { return storage === 'indexeddb' && !syncing && filesSignature() === storedSignature; },
  };

  function keepOutput(line) {
    page.output.push(line);
    if (page.output.length > OUTPUT_LIMIT) page.output.shift();
  }

  var query = new URLSearchParams(window.location.search);
  var programArguments = [];
  if (query.has('enumerate')) programArguments = ['--enumerate', query.get('enumerate')];

  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('pagehide', function () { if (storage === 'indexeddb') storeFiles(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && storage === 'indexeddb') storeFiles();
  });
  fitCanvas();

  return {
    canvas: canvas,
    arguments: programArguments,
    preRun: [mountFiles],
    print: function (line) { keepOutput(line); },
    printErr: function (line) {
      keepOutput(line);
      console.warn(line);
    },
    onAbort: function (what) { setStatus('The program stopped: ' + what); },
    vexlorPage: page,
  };
})();
