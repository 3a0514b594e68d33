// The page around the browser build: shows the game's frames on the canvas,
// laid out by the program's presentation step (the screen whole at the
// largest scale that fits; on a touch screen upright, the board area and the
// bottom strip's halves across the width with the key bar below; on its side,
// the screen at full height with the key bar either side), sharp at any
// scale; turns keyboard events into the DOS key codes the game reads (the
// same codes as the window build) and mouse and touch input into pointer
// events, offers a key bar with every key the game takes and the device's
// on-screen keyboard on touch screens, never lets the page zoom or scroll,
// plays the speaker through Web Audio, and keeps
// the game's files (*.SOL, RUGGED.YAR) in the browser's IndexedDB, so stored
// solutions survive a reload; a first visit gets the shipped solution
// libraries from libraries/ beside the page. A service worker
// (service-worker.js) keeps the page playable offline.
//
// Loaded before vexlor.js, whose runtime picks up the Module defined here.
// ?enumerate=BOARD runs the solver's enumeration instead of the game;
// ?keybar=1 shows the key bar without a touch screen, ?keybar=0 hides it.
'use strict';

var Module = (function () {
  var SCREEN_WIDTH = 640;
  var SCREEN_HEIGHT = 480;
  var GAME_DIR = '/vexlor';
  var KEY_QUEUE_LIMIT = 256;   // bytes typed ahead; a held key beyond that is dropped
  var OUTPUT_LIMIT = 200;      // printed lines kept for the status line and tests
  var TONE_GAIN = 0.08;        // about the window build's volume
  var TONES_KEPT = 64;         // recent tones sent to the oscillator, for tests
  var SHIPPED_LIBRARY = /^[0-9]{1,2}X[0-9]{1,2}\.(SOL|JOS)$/;  // names listed in libraries/index.txt

  // Pointer events as the program takes them (src/platform/web_backend.cpp):
  // kind, x, y (sixteenths of a CSS pixel from the page's top left), button, notches.
  var POINTER_PRESS = 0, POINTER_MOVE = 1, POINTER_RELEASE = 2, POINTER_DOUBLE_CLICK = 3, POINTER_WHEEL = 4;
  var POINTER_SWIPE = 5;
  var POINTER_UNITS = 16;
  var BUTTON_NONE = 0, BUTTON_LEFT = 1, BUTTON_RIGHT = 2, BUTTON_MIDDLE = 3;
  var POINTER_FIELDS = 5;
  var POINTER_QUEUE_LIMIT = 256;  // events the program has not taken yet
  var WHEEL_PIXELS_PER_NOTCH = 100;
  var TOUCH_SLOP = 10;            // CSS pixels a finger may wander in a tap
  var DOUBLE_TAP_MS = 400;        // the second tap of a double tap comes within this
  var DOUBLE_TAP_DISTANCE = 40;   // CSS pixels, and this near the first
  var TWO_FINGER_TAP_MS = 600;    // two fingers down and up within this: the right button
  var SWIPE_DISTANCE = 40;        // CSS pixels sideways, at least twice the way up or down: a swipe
  // CSS pixels between keys; a key cell smaller than KEY_MIN_SHOWN either way (a
  // tiny window) is left out. The layout leaves room for keys of 44 x 44.
  var KEY_GAP = 4, KEY_MIN_SHOWN = 14;
  var MAX_CANVAS_SIDE = 8192;     // device pixels
  var TYPING_SENTINEL = ' ';      // kept in the typing field, so a backspace has something to delete

  var canvas = document.getElementById('screen');
  var statusLine = document.getElementById('status');
  var keyBar = document.getElementById('keybar');
  var typingBox = document.getElementById('typing-box');
  var typingField = document.getElementById('typing');
  var context = null;          // the shown canvas's, in device pixels
  var frame = null;            // the screen as the program drew it, 640 x 480
  var frameContext = null;
  var image = null;
  var layout = null;           // the program's layout for the window (fitCanvas)
  var enlarged = [];           // per part: its pixels enlarged by a whole number

  var typingDigitsOnly = false;
  var typingKeyTaken = false;  // onKeyDown sent the key now going into the typing field
  var keyQueue = [];
  var pointerQueue = [];       // POINTER_FIELDS numbers an event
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

  // The window's size in CSS pixels: the layout viewport, which a zoom does not change.
  function windowSize() {
    return { width: document.documentElement.clientWidth || window.innerWidth,
             height: document.documentElement.clientHeight || window.innerHeight };
  }

  // Device pixels to a CSS pixel, but no canvas larger than browsers draw
  // (a screen past 4K at a high density gets fewer, larger pixels).
  function devicePixels() {
    var size = windowSize();
    return Math.min(window.devicePixelRatio || 1, MAX_CANVAS_SIDE / Math.max(size.width, size.height, 1));
  }

  // Whether the program's functions can be called (Module is set once this script has run).
  function programRunning() { return typeof Module !== 'undefined' && !!Module['calledRun']; }

  // Asks the program for the layout of this window and lays the canvas, the
  // key bar and the typing field out by it.
  function fitCanvas() {
    var size = windowSize();
    var ratio = devicePixels();
    page.pixelRatio = ratio;
    canvas.width = Math.max(1, Math.round(size.width * ratio));
    canvas.height = Math.max(1, Math.round(size.height * ratio));
    canvas.style.width = size.width + 'px';
    canvas.style.height = size.height + 'px';
    if (!programRunning()) return;
    var at = Module['_vexlor_layout'](size.width, size.height, keyBarShown() ? 1 : 0) >> 3;
    var numbers = Module['HEAPF64'];
    var next = at + 3;
    var read = function (count) {
      var values = Array.prototype.slice.call(numbers, next, next + count);
      next += count;
      return values;
    };
    // The kinds in the order of Layout in src/platform/presentation.h.
    layout = { kind: ['whole', 'portrait', 'landscape', 'stacked'][numbers[at]], parts: [], keyAreas: [] };
    for (var i = 0; i < numbers[at + 1]; ++i) {
      var v = read(8);
      layout.parts.push({ from: { x: v[0], y: v[1], width: v[2], height: v[3] },
                          shown: { x: v[4], y: v[5], width: v[6], height: v[7] } });
    }
    for (var k = 0; k < numbers[at + 2]; ++k) {
      var a = read(4);
      layout.keyAreas.push({ x: a[0], y: a[1], width: a[2], height: a[3] });
    }
    page.layout = layout;
    enlarged = [];
    layOutKeyBar();
    placeTypingField();
    compose();
  }

  function present(rgb, width, height) {
    if (!frameContext) return;
    if (!image || image.width !== width || image.height !== height) image = frameContext.createImageData(width, height);
    var pixels = image.data;
    for (var from = 0, to = 0, count = width * height; count > 0; --count) {
      pixels[to++] = rgb[from++];
      pixels[to++] = rgb[from++];
      pixels[to++] = rgb[from++];
      pixels[to++] = 255;
    }
    frameContext.putImageData(image, 0, 0);
    compose();
    page.frames++;
  }

  // Draws each part of the screen where the layout shows it. Sharp at any
  // scale: the part is first enlarged by the next whole number with each
  // pixel a square, then brought down to its size smoothly, so that every
  // stroke keeps one width and a dot pattern stays even. At a whole-number
  // scale that is a plain copy.
  function compose() {
    if (!context || !layout) return;
    var ratio = devicePixels();
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    layout.parts.forEach(function (part, i) {
      var from = part.from, shown = part.shown;
      var left = Math.round(shown.x * ratio), top = Math.round(shown.y * ratio);
      var width = Math.round((shown.x + shown.width) * ratio) - left;
      var height = Math.round((shown.y + shown.height) * ratio) - top;
      if (width <= 0 || height <= 0) return;
      var times = Math.max(1, Math.ceil(width / from.width - 1e-9));
      var big = enlarged[i];
      if (!big || big.width !== from.width * times || big.height !== from.height * times) {
        big = enlarged[i] = document.createElement('canvas');
        big.width = from.width * times;
        big.height = from.height * times;
      }
      var bigContext = big.getContext('2d', { alpha: false });
      bigContext.imageSmoothingEnabled = false;
      bigContext.drawImage(frame, from.x, from.y, from.width, from.height, 0, 0, big.width, big.height);
      var exact = big.width === width && big.height === height;
      context.imageSmoothingEnabled = !exact;
      if (!exact) context.imageSmoothingQuality = 'low';  // a plain average of the enlarged pixels
      context.drawImage(big, 0, 0, big.width, big.height, left, top, width, height);
    });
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
    if (!keyWaiter || (keyQueue.length === 0 && pointerQueue.length === 0 && !breakPending)) return;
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
    // An on-screen keyboard may type into the field all the same.
    if (event.target === typingField) typingKeyTaken = true;
    if (result === 'break') {
      breakPending = true;
    } else if (result === 'fullscreen') {
      toggleFullscreen();
    } else if (keyQueue.length + result.length <= KEY_QUEUE_LIMIT) {
      for (var i = 0; i < result.length; ++i) keyQueue.push(result[i]);
    }
    wakeKeyWaiter();
  }

  // Queues the DOS bytes of a key, as typed on the keyboard.
  function queueBytes(bytes) {
    if (page.ended || keyQueue.length + bytes.length > KEY_QUEUE_LIMIT) return;
    for (var i = 0; i < bytes.length; ++i) keyQueue.push(bytes[i]);
    wakeKeyWaiter();
  }

  // ---- Key bar: every key the game takes, for a touch screen ----

  // The keys and their pages come from the program (vexlor_touch_keys, the
  // one table of src/platform/key_bar.cpp). The keys always shown and the
  // page tabs come first, then the keys of the page chosen. A key fires when
  // the finger (or the mouse button) comes up on it; a second finger, or a
  // finger that wanders, lets it go without firing, so a pinch or a scroll
  // never types. SHIFT makes the next key of the digit row its shifted
  // character (which takes a piece away).
  var touchKeys = null;        // { groups: [names], keys: [{label, name, group, bytes, shifted}] }
  var keyPage = 1;             // the page (group) shown; 0 is the keys always shown
  var shiftHeld = false;
  var keyPress = null;         // the key or tab a finger or the mouse holds down: { button, id, x, y }

  function keyBarShown() { return keyBar && !keyBar.hidden; }

  function showKeyBar(shown) {
    if (!keyBar || keyBar.hidden === !shown) return;
    keyBar.hidden = !shown;
    if (!shown) placeManualLink(null);
    fitCanvas();
  }

  function buildKeyBar() {
    if (!keyBar || touchKeys || !Module['_vexlor_touch_keys']) return;
    touchKeys = JSON.parse(Module['UTF8ToString'](Module['_vexlor_touch_keys']()));
    var addButton = function (label, dataset) {
      var button = document.createElement('button');
      button.type = 'button';
      button.tabIndex = -1;  // never takes the focus from the canvas or the typing field
      button.textContent = label;
      for (var name in dataset) button.dataset[name] = dataset[name];
      keyBar.appendChild(button);
      return button;
    };
    touchKeys.keys.forEach(function (key, index) {
      key.button = addButton(key.label, { key: key.name, index: index });
    });
    touchKeys.tabs = touchKeys.groups.map(function (name, group) {
      return group === 0 ? null : addButton(name, { tab: group });
    });
    keyBar.addEventListener('touchstart', onKeyTouchStart, { passive: false });
    keyBar.addEventListener('touchmove', onKeyTouchMove, { passive: false });
    keyBar.addEventListener('touchend', onKeyTouchEnd, { passive: false });
    keyBar.addEventListener('touchcancel', onKeyTouchEnd, { passive: false });
    keyBar.addEventListener('mousedown', function (event) {
      if (event.button !== 0 || fromTouch(event)) return;
      event.preventDefault();
      holdKey(event.target.closest('button'), 'mouse', event.clientX, event.clientY);
    });
    window.addEventListener('mouseup', function (event) {
      if (event.button !== 0 || !keyPress || keyPress.id !== 'mouse') return;
      releaseKey(event.target.closest && event.target.closest('#keybar button') === keyPress.button);
    });
  }

  // The buttons shown on the current page, in order: the keys always shown,
  // the tabs, the page's keys.
  function shownKeyButtons() {
    var always = [], onPage = [];
    touchKeys.keys.forEach(function (key) {
      if (key.group === 0) always.push(key.button);
      else if (key.group === keyPage) onPage.push(key.button);
    });
    return always.concat(touchKeys.tabs.filter(Boolean), onPage);
  }

  // The largest page's count sets the grid, so that the keys keep their
  // places and size from page to page; the last cell is the manual link's.
  function keySlots() {
    var counts = touchKeys.groups.map(function () { return 0; });
    touchKeys.keys.forEach(function (key) { counts[key.group]++; });
    var link = document.getElementById('manual') ? 1 : 0;
    return counts[0] + touchKeys.groups.length - 1 + Math.max.apply(null, counts.slice(1)) + link;
  }

  // A grid of `count` keys filling `area`: the column count that gives the
  // largest keys.
  function keyGrid(area, count) {
    var best = null;
    for (var columns = 1; columns <= count; ++columns) {
      var rows = Math.ceil(count / columns);
      var width = (area.width - (columns + 1) * KEY_GAP) / columns;
      var height = (area.height - (rows + 1) * KEY_GAP) / rows;
      var size = Math.min(width, height);
      if (!best || size > best.size) best = { columns: columns, rows: rows, width: width, height: height, size: size };
    }
    return best;
  }

  function layOutKeyBar() {
    if (!keyBarShown() || !touchKeys || !layout) return;
    var buttons = shownKeyButtons();
    var areas = layout.keyAreas;
    var total = areas.reduce(function (sum, area) { return sum + area.width * area.height; }, 0);
    var slots = keySlots();
    var placed = 0;
    var cells = [];
    // Each area takes its share of the slots, by its size.
    areas.forEach(function (area, i) {
      var count = i === areas.length - 1 ? slots - placed : Math.round(slots * area.width * area.height / total);
      placed += count;
      if (count <= 0) return;
      var grid = keyGrid(area, count);
      // The last area's whole grid, so that the manual link takes its last corner.
      var cellCount = i === areas.length - 1 ? grid.columns * grid.rows : count;
      for (var n = 0; n < cellCount; ++n) {
        cells.push({ x: area.x + KEY_GAP + (n % grid.columns) * (grid.width + KEY_GAP),
                     y: area.y + KEY_GAP + Math.floor(n / grid.columns) * (grid.height + KEY_GAP),
                     width: grid.width, height: grid.height });
      }
    });
    Array.prototype.forEach.call(keyBar.children, function (button) { button.hidden = true; });
    placeManualLink(buttons.length < cells.length ? cells[cells.length - 1] : null);  // (keySlots)
    buttons.forEach(function (button, n) {
      var cell = cells[n];
      if (!cell || cell.width < KEY_MIN_SHOWN || cell.height < KEY_MIN_SHOWN) return;
      button.hidden = false;
      button.style.left = cell.x + 'px';
      button.style.top = cell.y + 'px';
      button.style.width = cell.width + 'px';
      button.style.height = cell.height + 'px';
      button.classList.toggle('chosen', button.dataset.tab === String(keyPage) ||
                                        (button.dataset.key === 'SHIFT' && shiftHeld));
    });
  }

  // The link to the manual (index.html) in the key bar's last cell (its
  // bottom right corner) when no key takes it, else in the window's top left corner.
  function placeManualLink(cell) {
    var link = document.getElementById('manual');
    if (!link) return;
    link.classList.toggle('key', !!cell);
    link.style.left = cell ? cell.x + 'px' : '';
    link.style.top = cell ? cell.y + 'px' : '';
    link.style.width = cell ? cell.width + 'px' : '';
    link.style.height = cell ? cell.height + 'px' : '';
  }

  function choosePage(group) {
    keyPage = group;
    layOutKeyBar();
  }

  function holdKey(button, id, x, y) {
    if (!button || !keyBar.contains(button)) return;
    startAudio();
    keyPress = { button: button, id: id, x: x, y: y };
    button.classList.add('pressed');
  }

  // The held key comes up: it fires when `fire`, else it is let go.
  function releaseKey(fire) {
    var held = keyPress;
    keyPress = null;
    if (!held) return;
    held.button.classList.remove('pressed');
    if (!fire) return;
    if (page.ended) {
      window.location.reload();
      return;
    }
    if (held.button.dataset.tab) {
      choosePage(Number(held.button.dataset.tab));
      return;
    }
    var key = touchKeys.keys[Number(held.button.dataset.index)];
    if (key.name === 'SHIFT') {
      shiftHeld = !shiftHeld;
    } else {
      queueBytes(shiftHeld && key.shifted ? [key.shifted] : key.bytes);
      shiftHeld = false;
    }
    layOutKeyBar();
  }

  function onKeyTouchStart(event) {
    event.preventDefault();  // no focus change, no emulated mouse or click after a touch
    if (event.touches.length > 1) {
      releaseKey(false);  // a second finger: a pinch, not a key
      return;
    }
    var t = event.changedTouches[0];
    holdKey(t.target.closest && t.target.closest('button'), t.identifier, t.clientX, t.clientY);
  }

  function onKeyTouchMove(event) {
    event.preventDefault();
    if (!keyPress) return;
    for (var i = 0; i < event.changedTouches.length; ++i) {
      var t = event.changedTouches[i];
      if (t.identifier === keyPress.id && Math.hypot(t.clientX - keyPress.x, t.clientY - keyPress.y) > TOUCH_SLOP)
        releaseKey(false);
    }
  }

  function onKeyTouchEnd(event) {
    event.preventDefault();
    if (!keyPress) return;
    for (var i = 0; i < event.changedTouches.length; ++i) {
      if (event.changedTouches[i].identifier === keyPress.id) releaseKey(event.type === 'touchend');
    }
  }

  // The page a key is on (0: always shown), for tests.
  function keyPageOf(name) {
    if (!touchKeys) return -1;
    for (var i = 0; i < touchKeys.keys.length; ++i)
      if (touchKeys.keys[i].name === name) return touchKeys.keys[i].group;
    return -1;
  }

  // ---- Text entry: the device's on-screen keyboard while the game reads a name or a number ----

  // The field comes up only once the game waits for the player
  // (showTypingField), so keys already on their way (a solution's number
  // from a tapped picture) flash no keyboard.
  function textEntry(active, digitsOnly) {
    page.typing = active;
    typingDigitsOnly = digitsOnly;
    if (!active && typingBox && !typingBox.hidden) {
      typingBox.hidden = true;
      typingField.blur();
      canvas.focus();
    }
  }

  // Over the top of the board area, right-aligned: the lines typed into
  // (the names on the title line, a solution's number on the bottom line)
  // are far below it in every layout.
  function placeTypingField() {
    if (!typingBox || !layout) return;
    var board = layout.parts[0].shown;
    typingBox.style.top = (board.y + 6) + 'px';
    typingBox.style.right = Math.max(0, windowSize().width - board.x - board.width + 6) + 'px';
  }

  function showTypingField() {
    if (!page.typing || !typingBox || !typingBox.hidden || !keyBarShown()) return;  // a real keyboard needs no field
    typingField.inputMode = typingDigitsOnly ? 'numeric' : 'text';
    typingField.value = TYPING_SENTINEL;
    typingBox.hidden = false;
    typingField.focus();
  }

  // Forwards what the on-screen keyboard typed into the field as keys. A
  // real key press never gets here: onKeyDown takes it first.
  function onTypingInput(event) {
    if (event.isComposing) return;  // the word comes whole at compositionend
    var value = typingField.value;
    var bytes = [];
    if (typingKeyTaken) {
      typingKeyTaken = false;
      value = TYPING_SENTINEL;  // onKeyDown has sent it
    }
    if (value.length < TYPING_SENTINEL.length) bytes.push(8);
    for (var i = TYPING_SENTINEL.length; i < value.length; ++i) {
      var typed = value.charCodeAt(i);
      if (typed === 10) bytes.push(13);
      else if (typed >= 0x20 && typed < 0x7F) bytes.push(typed);
    }
    typingField.value = TYPING_SENTINEL;
    startAudio();
    queueBytes(bytes);
  }

  // ---- Pointer: mouse and touch on the canvas, in screen pixels ----

  // Queues a pointer event at a point of the window; the program maps it
  // to the screen by its layout (a point on no part of the screen gives nothing).
  function queuePointer(kind, clientX, clientY, button, notches) {
    if (page.ended) return;
    var x = Math.round(clientX * POINTER_UNITS);
    var y = Math.round(clientY * POINTER_UNITS);
    var last = pointerQueue.length - POINTER_FIELDS;
    if (kind === POINTER_MOVE && last >= 0 && pointerQueue[last] === POINTER_MOVE) {
      pointerQueue.length = last;  // only where the pointer is now matters
    } else if (pointerQueue.length >= POINTER_QUEUE_LIMIT * POINTER_FIELDS) {
      // Full: the oldest move gives way, so presses and releases stay paired.
      var move = 0;
      while (move < pointerQueue.length && pointerQueue[move] !== POINTER_MOVE) move += POINTER_FIELDS;
      if (move >= pointerQueue.length) return;
      pointerQueue.splice(move, POINTER_FIELDS);
    }
    pointerQueue.push(kind, x, y, button, notches || 0);
    wakeKeyWaiter();
  }

  // Mouse: buttons pressed on the canvas are followed until released, also
  // outside it, so a drag may leave the canvas.
  var MOUSE_BUTTONS = [BUTTON_LEFT, BUTTON_MIDDLE, BUTTON_RIGHT];  // by MouseEvent.button
  var mouseHeld = [];
  var wheelPixels = 0;

  function fromTouch(event) {
    return event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents;
  }

  function onMouseDown(event) {
    var button = MOUSE_BUTTONS[event.button];
    if (!button || fromTouch(event)) return;
    event.preventDefault();  // no text selection, no middle-button scrolling
    if (page.ended) {
      window.location.reload();
      return;
    }
    canvas.focus();
    startAudio();
    if (mouseHeld.indexOf(button) < 0) mouseHeld.push(button);
    queuePointer(event.detail === 2 ? POINTER_DOUBLE_CLICK : POINTER_PRESS, event.clientX, event.clientY, button);
  }

  function onMouseMove(event) {
    if (mouseHeld.length === 0 || fromTouch(event)) return;
    queuePointer(POINTER_MOVE, event.clientX, event.clientY, mouseHeld[0]);
  }

  function onMouseUp(event) {
    var button = MOUSE_BUTTONS[event.button];
    var at = mouseHeld.indexOf(button);
    if (at < 0 || fromTouch(event)) return;
    mouseHeld.splice(at, 1);
    queuePointer(POINTER_RELEASE, event.clientX, event.clientY, button);
  }

  function onWheel(event) {
    event.preventDefault();
    var pixels = event.deltaY * (event.deltaMode === 1 ? WHEEL_PIXELS_PER_NOTCH / 3 :
                                 event.deltaMode === 2 ? WHEEL_PIXELS_PER_NOTCH * 3 : 1);
    wheelPixels += pixels;
    var notches = Math.trunc(wheelPixels / WHEEL_PIXELS_PER_NOTCH);
    if (notches === 0) return;
    wheelPixels -= notches * WHEEL_PIXELS_PER_NOTCH;
    // Rolled away from the player, deltaY is negative.
    queuePointer(POINTER_WHEEL, event.clientX, event.clientY, BUTTON_NONE, -notches);
  }

  // Touch: one finger taps (a click; two taps quickly a double click) or
  // drags (the left button held); two fingers tapping together are the
  // right button, at the point between them. A press is sent only once the
  // gesture is known, so a two-finger tap never starts with a left press.
  // In the help pages and the solutions mode a finger's sideways sweep is a
  // swipe instead of a drag: to the left it pages on, to the right back.
  // mode: idle; pending (one finger, nothing sent yet); drag; swipe; two (a
  // two-finger tap, if nobody moves); done (the gesture is over, fingers
  // still down).
  var touch = { mode: 'idle', fingers: {}, count: 0, primary: null, startTime: 0, moved: false,
                between: null, lastTap: null, swipes: false };

  function tap(x, y) {
    if (page.ended) {
      window.location.reload();
      return;
    }
    var now = performance.now();
    var last = touch.lastTap;
    var second = last && now - last.time <= DOUBLE_TAP_MS && Math.hypot(x - last.x, y - last.y) <= DOUBLE_TAP_DISTANCE;
    touch.lastTap = second ? null : { time: now, x: x, y: y };
    queuePointer(second ? POINTER_DOUBLE_CLICK : POINTER_PRESS, x, y, BUTTON_LEFT);
    queuePointer(POINTER_RELEASE, x, y, BUTTON_LEFT);
  }

  function touchPoint(t) { return { x: t.clientX, y: t.clientY, startX: t.clientX, startY: t.clientY }; }

  function wandered(point) { return Math.hypot(point.x - point.startX, point.y - point.startY) > TOUCH_SLOP; }

  // A finger elsewhere on the page (a pinch across the key bar): the
  // canvas's gesture gives nothing, whatever its fingers do next.
  function abandonTouchGesture() {
    if (touch.mode === 'pending' || touch.mode === 'swipe') touch.mode = 'done';
    else if (touch.mode === 'two') touch.moved = true;
  }

  function onTouchStart(event) {
    event.preventDefault();  // no scrolling, zooming or emulated mouse
    startAudio();
    if (keyBarChoice === null) showKeyBar(true);
    for (var i = 0; i < event.changedTouches.length; ++i) {
      var t = event.changedTouches[i];
      touch.fingers[t.identifier] = touchPoint(t);
      ++touch.count;
    }
    if (event.touches.length > touch.count) {
      if (touch.mode === 'idle') touch.mode = 'done';
      abandonTouchGesture();
      return;
    }
    if (touch.mode === 'idle') {
      touch.mode = 'pending';
      touch.primary = event.changedTouches[0].identifier;
      touch.startTime = performance.now();
      touch.swipes = programRunning() && Module['_vexlor_pages_by_swipe']() !== 0;
    }
    if (touch.mode === 'pending' && touch.count >= 2) {
      touch.mode = 'two';
      touch.moved = touch.count > 2;  // three fingers are no gesture of the game's
      var x = 0, y = 0;
      for (var id in touch.fingers) {
        x += touch.fingers[id].startX / 2;
        y += touch.fingers[id].startY / 2;
      }
      touch.between = { x: x, y: y };
    } else if (touch.mode === 'two' && touch.count > 2) {
      touch.moved = true;
    }
  }

  function onTouchMove(event) {
    event.preventDefault();
    for (var i = 0; i < event.changedTouches.length; ++i) {
      var t = event.changedTouches[i];
      var point = touch.fingers[t.identifier];
      if (!point) continue;
      point.x = t.clientX;
      point.y = t.clientY;
      if (touch.mode === 'two' && wandered(point)) touch.moved = true;
      if (t.identifier !== touch.primary) continue;
      if (touch.mode === 'pending' && wandered(point) && touch.swipes) {
        touch.mode = 'swipe';
      } else if (touch.mode === 'pending' && wandered(point)) {
        touch.mode = 'drag';
        touch.lastTap = null;
        queuePointer(POINTER_PRESS, point.startX, point.startY, BUTTON_LEFT);
      }
      if (touch.mode === 'drag') queuePointer(POINTER_MOVE, point.x, point.y, BUTTON_LEFT);
    }
  }

  function onTouchEnd(event) {
    event.preventDefault();
    var cancelled = event.type === 'touchcancel';
    for (var i = 0; i < event.changedTouches.length; ++i) {
      var t = event.changedTouches[i];
      var point = touch.fingers[t.identifier];
      if (!point) continue;
      delete touch.fingers[t.identifier];
      --touch.count;
      if (t.identifier !== touch.primary) continue;
      if (touch.mode === 'pending' && !cancelled) {
        tap(point.startX, point.startY);
        touch.mode = 'done';
      } else if (touch.mode === 'drag') {
        queuePointer(POINTER_RELEASE, t.clientX, t.clientY, BUTTON_LEFT);
        touch.mode = 'done';
      } else if (touch.mode === 'swipe') {
        var across = t.clientX - point.startX, down = t.clientY - point.startY;
        if (!cancelled && Math.abs(across) >= SWIPE_DISTANCE && Math.abs(across) >= 2 * Math.abs(down))
          queuePointer(POINTER_SWIPE, point.startX, point.startY, BUTTON_NONE, across < 0 ? 1 : -1);
        touch.mode = 'done';
      }
    }
    if (touch.count > 0) return;
    if (touch.mode === 'two' && !touch.moved && !cancelled &&
        performance.now() - touch.startTime <= TWO_FINGER_TAP_MS) {
      touch.lastTap = null;
      queuePointer(POINTER_PRESS, touch.between.x, touch.between.y, BUTTON_RIGHT);
      queuePointer(POINTER_RELEASE, touch.between.x, touch.between.y, BUTTON_RIGHT);
    }
    touch.mode = 'idle';
    touch.primary = null;
    touch.fingers = {};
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
  // shipped library and Jostrel book (libraries/ beside the page) that the
  // player does not have yet. A file the player has is never replaced.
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
    frames: 0,
    waitingForPlayer: false,  // the game waits for a key and has none
    typing: false,            // the game reads typed text
    offlineReady: false,      // the service worker holds everything the page needs
    ended: false,
    exitStatus: null,
    output: [],
    tonesPlayed: [],
    librariesAdded: [],

    layout: null,             // as fitCanvas last had it: { kind, parts: [{ from, shown }], keyAreas }
    pixelRatio: 1,            // device pixels the canvas has to a CSS pixel
    openScreen: function () {
      context = canvas ? canvas.getContext('2d', { alpha: false }) : null;
      if (!context) return false;
      frame = document.createElement('canvas');
      frame.width = SCREEN_WIDTH;
      frame.height = SCREEN_HEIGHT;
      frameContext = frame.getContext('2d', { alpha: false });
      buildKeyBar();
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
    takePointerEvents: function (capacity) {
      var taken = pointerQueue.splice(0, capacity * POINTER_FIELDS);
      if (taken.length > 0) page.waitingForPlayer = false;
      return taken;
    },
    textEntry: textEntry,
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
      showTypingField();
      wakeKeyWaiter();
    },
    setWaiting: function (waiting) {
      page.waitingForPlayer = waiting;
      if (waiting) showTypingField();
    },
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
    queuedKeys: function () { return keyQueue.length + pointerQueue.length / POINTER_FIELDS + (breakPending ? 1 : 0); },
    keyBarShown: keyBarShown,
    keyPageOf: keyPageOf,
    keyPage: function () { return keyPage; },
    // The screen as the program drew it last, 640 x 480 RGBA.
    framePixels: function () { return frameContext.getImageData(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT).data; },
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
  // ?keybar=1 or 0 settles it; otherwise a touch screen shows the bar.
  var keyBarChoice = query.has('keybar') ? query.get('keybar') !== '0' : null;

  var touchScreen = window.matchMedia && window.matchMedia('(any-pointer: coarse)').matches;
  showKeyBar(keyBarChoice !== null ? keyBarChoice : touchScreen);

  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('resize', fitCanvas);
  canvas.addEventListener('mousedown', onMouseDown);
  window.addEventListener('mousemove', onMouseMove);
  window.addEventListener('mouseup', onMouseUp);
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  // No gesture anywhere zooms or scrolls the page: a second finger anywhere
  // also lets a held key go; a pinch on a touchpad (a wheel with Ctrl) and
  // the gesture events of some browsers are refused.
  document.addEventListener('touchstart', function (event) {
    if (event.touches.length < 2) return;
    event.preventDefault();
    releaseKey(false);
    // A finger off the screen's canvas: what the canvas's fingers do is no gesture of the game's.
    if (event.target !== canvas) abandonTouchGesture();
  }, { passive: false, capture: true });
  document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });
  document.addEventListener('wheel', function (event) { if (event.ctrlKey) event.preventDefault(); }, { passive: false });
  ['gesturestart', 'gesturechange', 'gestureend'].forEach(function (name) {
    document.addEventListener(name, function (event) { event.preventDefault(); }, { passive: false });
  });
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  canvas.addEventListener('wheel', onWheel, { passive: false });
  canvas.addEventListener('touchstart', onTouchStart, { passive: false });
  canvas.addEventListener('touchmove', onTouchMove, { passive: false });
  canvas.addEventListener('touchend', onTouchEnd, { passive: false });
  canvas.addEventListener('touchcancel', onTouchEnd, { passive: false });
  if (typingField) {
    typingField.addEventListener('keyup', function () { typingKeyTaken = false; });
    typingField.addEventListener('input', onTypingInput);
    typingField.addEventListener('compositionend', onTypingInput);
  }
  // Offline play: the worker keeps the page, the program and the shipped
  // libraries. Not for ?enumerate, a measuring tool.
  if ('serviceWorker' in navigator && window.isSecureContext && !query.has('enumerate')) {
    navigator.serviceWorker.register('service-worker.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (registration) {
      var worker = registration.active;
      var channel = new MessageChannel();
      channel.port1.onmessage = function (message) { page.offlineReady = message.data === 'ready'; };
      worker.postMessage('ready?', [channel.port2]);
    }).catch(function (error) { console.warn('vexlor: no offline play:', error); });
  }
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
