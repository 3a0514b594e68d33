// Plays the browser build in Chromium with real key events and holds it
// against the headless runner: the same key script must give the same
// pixels at every SHOT, the same trace (keys read, messages, sounds) and the
// same state dump; each part of the screen must be shown where the layout
// puts it, sharp (one stroke width at a fractional scale); and a solution
// stored in the page must still be there after a reload. Then the same with
// pointer scripts: real mouse events on a desktop page, and touch only
// (taps, drags, swipes, the key bar and the on-screen keyboard's field) on
// an upright phone, whose layout must fill the screen with keys large
// enough to touch and which no pinch may zoom; and that page, taken
// offline, must reload, play and still hold its stored solution.
//
//   node browser_test.mjs VEXLOR_BINARY SITE_DIR [keys] [mouse] [touch]   (all three by default)
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const CHROMIUM = process.env.VEXLOR_CHROMIUM || '/usr/bin/chromium';
const WIDTH = 640;
const HEIGHT = 480;
const SETTLE_TIMEOUT_MS = 30000;

const [vexlorBinary, siteDir] = process.argv.slice(2, 4).map((argument) => argument && path.resolve(argument));
// The parts to play (keys, mouse, touch); all by default.
const parts = process.argv.slice(4);
const wanted = (part) => parts.length === 0 || parts.includes(part);
if (!vexlorBinary || !siteDir) {
  console.error('usage: node browser_test.mjs VEXLOR_BINARY SITE_DIR [keys] [mouse] [touch]');
  process.exit(2);
}

let failures = 0;
let checks = 0;
function check(ok, what, detail = '') {
  ++checks;
  if (ok) {
    console.log(`ok ${what}`);
  } else {
    ++failures;
    console.log(`FAIL ${what}${detail ? '\n  ' + detail.replace(/\n/g, '\n  ') : ''}`);
  }
}

// ---- Key scripts: the headless format, the tokens this test plays ----

const NAMED_KEYS = {
  SPACE: 'Space', ESC: 'Escape', ENTER: 'Enter', BKSP: 'Backspace', TAB: 'Tab',
  UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight',
  HOME: 'Home', END: 'End', PGUP: 'PageUp', PGDN: 'PageDown', INS: 'Insert', DEL: 'Delete',
};
const MODIFIERS = { CTRL: 'Control', ALT: 'Alt', SHIFT: 'Shift' };

// The key Playwright presses for one script token.
function pressFor(token) {
  if (token.length === 1) return token === '!' ? 'Shift+Digit1' : token;
  if (NAMED_KEYS[token]) return NAMED_KEYS[token];
  if (token === 'BREAK') return 'Control+KeyC';
  if (/^F([1-9]|1[0-2])$/.test(token)) return token;
  const combination = /^(CTRL|ALT|SHIFT)\+(.+)$/.exec(token);
  if (combination) {
    const modifier = MODIFIERS[combination[1]];
    const name = combination[2];
    if (/^[A-Z]$/.test(name)) return `${modifier}+Key${name}`;
    if (/^[0-9]$/.test(name)) return `${modifier}+Digit${name}`;
    if (/^KP[0-9]$/.test(name)) return `${modifier}+Numpad${name.slice(2)}`;
    if (name === 'BKSP') return `${modifier}+Backspace`;
    const inner = pressFor(name);
    if (inner) return `${modifier}+${inner}`;
  }
  throw new Error(`the browser test cannot play the token ${token}`);
}

// A pointer token (CLICK:x,y RCLICK MCLICK DCLICK WHEEL:x,y,n DRAG:x0,y0:x1,y1
// SWIPE:LEFT|RIGHT) as { kind, x, y, notches, toX, toY, way }, or null.
function pointerFor(token) {
  const at = /^(CLICK|RCLICK|MCLICK|DCLICK):(\d+),(\d+)$/.exec(token);
  if (at) return { kind: at[1], x: Number(at[2]), y: Number(at[3]) };
  const wheel = /^WHEEL:(\d+),(\d+),(-?\d+)$/.exec(token);
  if (wheel) return { kind: 'WHEEL', x: Number(wheel[1]), y: Number(wheel[2]), notches: Number(wheel[3]) };
  const swipe = /^SWIPE:(LEFT|RIGHT)$/.exec(token);
  if (swipe) return { kind: 'SWIPE', way: swipe[1] };
  const drag = /^DRAG:(\d+),(\d+):(\d+),(\d+)$/.exec(token);
  if (drag) return { kind: 'DRAG', x: Number(drag[1]), y: Number(drag[2]), toX: Number(drag[3]), toY: Number(drag[4]) };
  return null;
}

// Steps of a key script. A key whose line says "browser: typed while sound N
// plays" is pressed while the game plays that sound effect rather than once
// it waits: the store question flickers the colours with random numbers
// while it waits, and the headless runner answers it at its first look.
// "Text" is typed as one step; pointer tokens are steps of their own.
function readScript(file) {
  const steps = [];
  for (const line of fs.readFileSync(file, 'latin1').split('\n')) {
    const during = /#.*browser: typed while sound (\d+) plays/.exec(line);
    let first = true;
    for (const token of line.replace(/#.*/, '').trim().split(/\s+/)) {
      if (token === '') continue;
      const pointer = pointerFor(token);
      if (token.startsWith('SHOT:')) steps.push({ shot: token.slice(5) });
      else if (pointer) steps.push({ token, pointer });
      else if (/^"[^"]+"$/.test(token)) steps.push({ token, text: token.slice(1, -1) });
      else steps.push({ token, press: pressFor(token), duringSound: first && during ? Number(during[1]) : 0 });
      first = false;
    }
  }
  return steps;
}

// ---- PNG (8-bit RGB or RGBA, not interlaced), enough for both sides ----

function decodePng(bytes) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error('unexpected PNG format');
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x)
      line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    previous = line;
  }
  return { width, height, pixels };
}

function firstDifference(a, b, width) {
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      const pixel = i / 3;
      return `first difference at (${pixel % width}, ${Math.floor(pixel / width)}): ` +
             `page ${a.subarray(i, i + 3).join(',')}, headless ${b.subarray(i, i + 3).join(',')}`;
    }
  }
  return null;
}

// ---- The headless side ----

function runHeadless(workDir, script) {
  fs.copyFileSync(path.join(HERE, script), path.join(workDir, script));
  const base = path.basename(script, '.keys');
  execFileSync(vexlorBinary, ['--headless', '--keys', script, '--trace', `${base}.trace`, '--dump', `${base}.dump`,
                              '--max-wall-seconds', '120'], { cwd: workDir, stdio: 'inherit' });
  return {
    trace: fs.readFileSync(path.join(workDir, `${base}.trace`), 'latin1'),
    dump: fs.readFileSync(path.join(workDir, `${base}.dump`), 'latin1'),
  };
}

// ---- The page ----

function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    const hidden = name.startsWith('/libraries/') && !server.librariesServed;
    if (hidden || !file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  server.librariesServed = false;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// page.waitForFunction, failing with what was awaited.
async function waitFor(page, what, predicate, argument, timeout = SETTLE_TIMEOUT_MS) {
  try {
    await page.waitForFunction(predicate, argument, { timeout, polling: 10 });
  } catch (error) {
    throw new Error(`timed out after ${timeout / 1000} s waiting for ${what}`);
  }
}

// Until the game waits for the player with every key taken.
function settle(page, after) {
  return waitFor(page, `the game to wait for a key after ${after}`, () => {
    const game = window.Module && Module.vexlorPage;
    return game && game.queuedKeys() === 0 && game.waitingForPlayer;
  });
}

// The screen as the page drew it last, 640 x 480 RGB.
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const rgba = Module.vexlorPage.framePixels();
    const rgb = new Uint8Array(rgba.length / 4 * 3);
    for (let from = 0, to = 0; from < rgba.length; from += 4) {
      rgb[to++] = rgba[from];
      rgb[to++] = rgba[from + 1];
      rgb[to++] = rgba[from + 2];
    }
    let text = '';
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// ---- The layout ----

function pageLayout(page) {
  return page.evaluate(() => ({ layout: Module.vexlorPage.layout, ratio: Module.vexlorPage.pixelRatio }));
}

// Where the layout shows screen point (x, y), in CSS pixels; null when no part shows it.
function displayPoint(layout, x, y) {
  for (const { from, shown } of layout.parts) {
    if (x < from.x || x >= from.x + from.width || y < from.y || y >= from.y + from.height) continue;
    const scale = shown.width / from.width;
    return [shown.x + (x - from.x) * scale, shown.y + (y - from.y) * scale];
  }
  return null;
}

// A part's place in device pixels, rounded as the page rounds it.
function deviceRect(shown, ratio) {
  const left = Math.round(shown.x * ratio), top = Math.round(shown.y * ratio);
  return { left, top, width: Math.round((shown.x + shown.width) * ratio) - left,
           height: Math.round((shown.y + shown.height) * ratio) - top };
}

// Each part of the screen as the page shows it (a screenshot of the whole
// window in device pixels) against the headless screenshot: every shown
// pixel lies, channel by channel, between the darkest and the lightest of
// the screen pixels around the point it shows (an enlargement brought down
// smoothly blends neighbours, nothing else). A part shown in the wrong
// place, or from the wrong rows, shows colours from elsewhere. `over`, a
// page element over the screen (the manual link, CSS pixels), is left out.
function regionDifference(shown, expected, layout, ratio, over) {
  const TOLERANCE = 2;
  const covered = (x, y) => over && x >= over.x * ratio - 1 && x < (over.x + over.width) * ratio + 1 &&
                            y >= over.y * ratio - 1 && y < (over.y + over.height) * ratio + 1;
  for (const { from, shown: at } of layout.parts) {
    const rect = deviceRect(at, ratio);
    for (let y = rect.top; y < rect.top + rect.height; ++y) {
      const v = from.y + (y + 0.5 - rect.top) * from.height / rect.height;
      for (let x = rect.left; x < rect.left + rect.width; ++x) {
        if (covered(x, y)) continue;
        const u = from.x + (x + 0.5 - rect.left) * from.width / rect.width;
        const low = [255, 255, 255], high = [0, 0, 0];
        for (let r = Math.floor(v - 1); r <= Math.floor(v + 1); ++r) {
          for (let c = Math.floor(u - 1); c <= Math.floor(u + 1); ++c) {
            const row = Math.min(from.y + from.height - 1, Math.max(from.y, r));
            const column = Math.min(from.x + from.width - 1, Math.max(from.x, c));
            const i = (row * WIDTH + column) * 3;
            for (let k = 0; k < 3; ++k) {
              low[k] = Math.min(low[k], expected[i + k]);
              high[k] = Math.max(high[k], expected[i + k]);
            }
          }
        }
        const i = (y * shown.width + x) * 3;
        for (let k = 0; k < 3; ++k) {
          const value = shown.pixels[i + k];
          if (value < low[k] - TOLERANCE || value > high[k] + TOLERANCE)
            return `at device pixel (${x}, ${y}) the page shows ${shown.pixels.subarray(i, i + 3).join(',')}, ` +
                   `no blend of the screen's pixels around (${u.toFixed(1)}, ${v.toFixed(1)})`;
        }
      }
    }
  }
  return null;
}

// The widths of the text's two-pixel vertical strokes as shown: for each
// run of exactly two text pixels between two background pixels each side
// in a row of the screen, and the same in the rows above and below, the shown width is the sum of the shown pixels' coverage across
// it (0 background, 1 text colour) on the device row through the middle of
// that screen row. Sharp scaling shows every stroke at one width.
function strokeWidths(shown, expected, layout, ratio) {
  const byPart = [];
  const colour = (buffer, i) => (buffer[i] << 16) | (buffer[i + 1] << 8) | buffer[i + 2];
  for (const { from, shown: at } of layout.parts) {
    const widths = [];
    byPart.push(widths);
    const rect = deviceRect(at, ratio);
    const scale = rect.width / from.width;
    for (let row = from.y; row < from.y + from.height; ++row) {
      const y = rect.top + Math.floor((row - from.y + 0.5) * scale);
      for (let column = from.x + 1; column + 2 < from.x + from.width; ++column) {
        const at0 = (row * WIDTH + column) * 3;
        const background = colour(expected, at0 - 3), ink = colour(expected, at0);
        // A vertical stroke: the same run in the rows above and below, with
        // two background pixels either side, so that nothing else is blended in.
        if (column < from.x + 2 || column + 3 >= from.x + from.width || row === from.y || row + 1 === from.y + from.height)
          continue;
        if (ink === background) continue;
        const run = (at) => colour(expected, at - 6) === background && colour(expected, at - 3) === background &&
          colour(expected, at) === ink && colour(expected, at + 3) === ink &&
          colour(expected, at + 6) === background && colour(expected, at + 9) === background;
        if (!run(at0) || !run(at0 - WIDTH * 3) || !run(at0 + WIDTH * 3)) continue;
        // The channel that tells text from background best.
        let k = 0, spread = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(expected[at0 + c] - expected[at0 - 3 + c]);
          if (d > spread) { spread = d; k = c; }
        }
        const left = rect.left + Math.floor((column - from.x - 1) * scale);
        const right = rect.left + Math.ceil((column - from.x + 3) * scale);
        let width = 0;
        for (let x = left; x < right; ++x) {
          const value = shown.pixels[(y * shown.width + x) * 3 + k];
          width += Math.min(1, Math.max(0, (value - expected[at0 - 3 + k]) / (expected[at0 + k] - expected[at0 - 3 + k])));
        }
        widths.push(width / ratio);
      }
    }
  }
  return byPart;
}

async function compareShot(page, workDir, shot) {
  const expected = decodePng(fs.readFileSync(path.join(workDir, shot)));
  const got = await canvasPixels(page);
  const difference = got.length === expected.pixels.length ? firstDifference(got, expected.pixels, WIDTH)
                                                            : `canvas has ${got.length / 3} pixels`;
  if (difference) await keepPageShot(page, workDir, `page-${shot}`);
  check(!difference, `canvas equals the headless ${shot}`, difference ? `${difference} (page-${shot} kept in ${workDir})` : '');
  const { layout, ratio } = await pageLayout(page);
  const shown = decodePng(await page.screenshot());
  const link = await page.evaluate(() => {
    const element = document.getElementById('manual');
    const rect = element && element.getBoundingClientRect();
    return rect && { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
  });
  const misplaced = regionDifference(shown, expected.pixels, layout, ratio, link);
  if (misplaced) fs.writeFileSync(path.join(workDir, `shown-${shot}`), await page.screenshot());
  check(!misplaced, `${shot}: each part of the screen is shown where the ${layout.kind} layout puts it`, misplaced || '');
  if (/help/.test(shot)) checkStrokes(shot, strokeWidths(shown, expected.pixels, layout, ratio), ratio);
}

// Sharp scaling: the help page's two-pixel strokes all come out alike, in
// every part. Nearest-neighbour sampling at a fractional scale shows two
// widths a whole device pixel apart; the enlargement brought down smoothly
// keeps them within a fraction of one.
function checkStrokes(shot, byPart, ratio) {
  byPart.forEach((widths, part) => {
    if (widths.length < 20) return;
    const low = Math.min(...widths) * ratio, high = Math.max(...widths) * ratio;
    console.log(`${shot}: part ${part}: ${widths.length} strokes ${low.toFixed(2)} to ${high.toFixed(2)} device pixels wide`);
    check(high - low < 0.75, `${shot}: part ${part}: the text's strokes are shown at one width`,
          `${low.toFixed(2)} to ${high.toFixed(2)} device pixels`);
  });
}

async function keepPageShot(page, workDir, name) {
  const png = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 640;
    canvas.height = 480;
    const context = canvas.getContext('2d');
    context.putImageData(new ImageData(Module.vexlorPage.framePixels(), 640, 480), 0, 0);
    return canvas.toDataURL('image/png');
  });
  fs.writeFileSync(path.join(workDir, name), Buffer.from(png.split(',')[1], 'base64'));
}

// Loads the page with the program held back until the first key of the
// script is typed, so that the intro takes it at its first look at the
// keyboard, as the headless runner gives it: the intro's colour flicker
// draws random numbers while it waits.
async function loadWithFirstKey(page, gate, url, firstKey, reload, pressFirst = () => page.keyboard.press(firstKey)) {
  let open;
  gate.held = new Promise((resolve) => { open = resolve; });
  if (reload) await page.reload({ waitUntil: 'load' });
  else await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, 'the page script', () => window.Module && Module.vexlorPage);
  await pressFirst();
  open();
  await settle(page, 'the first key');
}

// The player's hands on a desktop: the keyboard and a real mouse.
function desktopInput(page) {
  return {
    key: (step) => page.keyboard.press(step.press),
    text: (step) => page.keyboard.type(step.text),
    pointer: async (step) => {
      const { layout } = await pageLayout(page);
      const at = (x, y) => displayPoint(layout, x + 0.5, y + 0.5);
      const move = step.pointer;
      const [x, y] = at(move.x, move.y);
      if (move.kind === 'CLICK') await page.mouse.click(x, y);
      else if (move.kind === 'RCLICK') await page.mouse.click(x, y, { button: 'right' });
      else if (move.kind === 'MCLICK') await page.mouse.click(x, y, { button: 'middle' });
      else if (move.kind === 'DCLICK') await page.mouse.dblclick(x, y);
      else if (move.kind === 'WHEEL') {
        await page.mouse.move(x, y);
        await page.mouse.wheel(0, -100 * move.notches);  // a notch away from the player scrolls up
      } else {
        await page.mouse.move(x, y);
        await page.mouse.down();
        await page.mouse.move(...at(move.toX, move.toY), { steps: 12 });
        await page.mouse.up();
      }
    },
  };
}

async function play(page, workDir, steps, firstKey, input = desktopInput(page)) {
  let traceBefore = 0;
  let last = firstKey;
  for (const step of steps) {
    if (step.duringSound) {
      await waitFor(page, `sound ${step.duringSound} after ${last}`, ([from, line]) => {
        return Module.UTF8ToString(Module._vexlor_trace_text()).slice(from).includes(line);
      }, [traceBefore, `\nsound ${step.duringSound}\n`]);
    } else {
      await settle(page, last);
    }
    if (step.shot) {
      await (input.compareShot ? input.compareShot(step.shot) : compareShot(page, workDir, step.shot));
    } else {
      traceBefore = await page.evaluate(() => Module.UTF8ToString(Module._vexlor_trace_text()).length);
      if (step.pointer) await input.pointer(step);
      else if (step.text) await input.text(step);
      else await input.key(step);
      last = step.token;
    }
  }
  await settle(page, last);
}

function pageText(page, exportName) {
  return page.evaluate((name) => {
    const start = Module['_' + name]();
    let end = start;
    while (Module.HEAPU8[end] !== 0) ++end;
    return Array.from(Module.HEAPU8.subarray(start, end), (byte) => String.fromCharCode(byte)).join('');
  }, exportName);
}

// ---- Pointer play ----

const BROWSER_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                      '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// A fresh browser profile whose program is held back until the first key
// (see loadWithFirstKey), with its page and the errors the page reports.
async function openBrowser(options) {
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlor-chromium-'));
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: CHROMIUM, headless: true, args: BROWSER_ARGS, ...options });
  const gate = { held: Promise.resolve() };
  await context.route('**/vexlor.wasm', async (route) => {
    await gate.held;
    await route.continue();
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const close = async () => {
    await context.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  };
  return { context, gate, page, errors, close };
}

// A scratch folder for the headless side holding what the page starts with.
function headlessFolder(siteDir, withLibraries) {
  const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlor-web-'));
  const shipped = path.join(siteDir, 'libraries');
  if (withLibraries && fs.existsSync(shipped)) {
    for (const name of fs.readdirSync(shipped))
      if (name.endsWith('.SOL')) fs.copyFileSync(path.join(shipped, name), path.join(workDir, name));
  }
  return workDir;
}

async function compareOutputs(page, workDir, played, what) {
  const trace = await pageText(page, 'vexlor_trace_text');
  if (trace !== played.trace) fs.writeFileSync(path.join(workDir, `page-${what}.trace`), trace, 'latin1');
  check(trace === played.trace, `${what}: trace equals the headless trace`, `page-${what}.trace kept in ${workDir}`);
  check(await pageText(page, 'vexlor_dump_text') === played.dump, `${what}: state dump equals the headless dump`);
}

// mouse.keys with real mouse events on the desktop page.
async function mouseChecks(url, siteDir) {
  const workDir = headlessFolder(siteDir, true);
  const played = runHeadless(workDir, 'mouse.keys');
  const browser = await openBrowser({ viewport: { width: 1400, height: 1050 }, deviceScaleFactor: 1 });
  const { page } = browser;
  try {
    const steps = readScript(path.join(HERE, 'mouse.keys'));
    await loadWithFirstKey(page, browser.gate, url, steps[0].press, false);
    check(!(await page.evaluate(() => Module.vexlorPage.keyBarShown())), 'mouse: no key bar without a touch screen');
    await play(page, workDir, steps.slice(1), steps[0].token);
    await compareOutputs(page, workDir, played, 'mouse');
    check(browser.errors.length === 0, 'mouse: no errors on the page', browser.errors.join('\n'));
  } finally {
    await browser.close();
  }
  return workDir;
}

// The player's hands on a phone: taps, drags and two-finger taps on the
// canvas (real touch events), the key bar for keys, and the on-screen
// keyboard (text inserted into the focused typing field) for names.
function touchInput(page, cdp, workDir) {
  const touches = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  const input = {
    key: async (step) => {
      // The bar's letters are the unshifted keys: Y types y, and nothing types Y.
      if (/^[A-Z]$/.test(step.token)) throw new Error(`the key bar types no capital ${step.token}`);
      // A shifted digit is SHIFT, then the digit.
      const shifted = '!@#$%^&*()_+'.indexOf(step.token);
      if (step.token.length === 1 && shifted >= 0) {
        await input.key({ token: 'SHIFT' });
        await input.key({ token: '1234567890-='[shifted] });
        return;
      }
      const name = /^[a-z]$/.test(step.token) ? step.token.toUpperCase() : step.token;
      const button = page.locator(`#keybar button[data-key="${name}"]`);
      if (await button.count() !== 1) throw new Error(`the key bar has no key for ${step.token}`);
      // A key on another page: its tab first.
      const [group, shownPage] = await page.evaluate((key) => [Module.vexlorPage.keyPageOf(key), Module.vexlorPage.keyPage()], name);
      if (group > 0 && group !== shownPage) await page.locator(`#keybar button[data-tab="${group}"]`).tap();
      await button.tap();
    },
    text: async (step) => {
      // A number (the solutions mode's G) brings up the digits keyboard.
      const mode = /^[0-9]+$/.test(step.text) ? 'numeric' : 'text';
      const typing = await page.evaluate(() => {
        const field = document.getElementById('typing');
        return document.activeElement === field && !document.getElementById('typing-box').hidden && field.inputMode;
      });
      check(typing === mode, `touch: the typing field is up and focused for ${step.token}, ${mode} keyboard`,
            `field: ${typing}`);
      // The field covers neither line typed into: the title line (the names) and the bottom line (a number).
      const covered = await page.evaluate(() => {
        const field = document.getElementById('typing-box').getBoundingClientRect();
        return Module.vexlorPage.layout.parts.filter(({ from, shown }) => {
          const scale = shown.width / from.width;
          return [[390, 400], [469, 480]].some(([top, bottom]) => {
            const rowsTop = Math.max(top, from.y), rowsBottom = Math.min(bottom, from.y + from.height);
            if (rowsTop >= rowsBottom) return false;
            const y0 = shown.y + (rowsTop - from.y) * scale, y1 = shown.y + (rowsBottom - from.y) * scale;
            return field.bottom > y0 && field.top < y1 && field.right > shown.x && field.left < shown.x + shown.width;
          });
        }).length;
      });
      check(covered === 0, `touch: the typing field for ${step.token} covers no line typed into`);
      await page.keyboard.insertText(step.text);
    },
    pointer: async (step) => {
      const { layout } = await pageLayout(page);
      // Before the program runs there is no layout yet; the intro takes a tap
      // anywhere on the screen, and the middle of the window's upper half is on it in every layout.
      const size = page.viewportSize();
      const at = (x, y) => (layout ? displayPoint(layout, x + 0.5, y + 0.5) : [size.width / 2, size.height / 4]);
      const move = step.pointer;
      if (move.kind === 'SWIPE') {
        // A finger across the middle of the board area, 120 CSS pixels sideways.
        const [x, y] = at(320, 195);
        const across = move.way === 'LEFT' ? -120 : 120;
        await touches('touchStart', [[x, y]]);
        for (let i = 1; i <= 8; ++i) await touches('touchMove', [[x + across * i / 8, y + 3 * i / 8]]);
        await touches('touchEnd', []);
        return;
      }
      const point = at(move.x, move.y);
      const tap = async () => {
        await touches('touchStart', [point]);
        await touches('touchEnd', []);
      };
      if (move.kind === 'CLICK') {
        await tap();
      } else if (move.kind === 'DCLICK') {
        await tap();
        await tap();
      } else if (move.kind === 'RCLICK') {
        // Two fingers either side of the point, down and up together.
        await touches('touchStart', [[point[0] - 12, point[1]], [point[0] + 12, point[1]]]);
        await touches('touchEnd', []);
      } else if (move.kind === 'DRAG') {
        const to = at(move.toX, move.toY);
        await touches('touchStart', [point]);
        for (let i = 1; i <= 12; ++i)
          await touches('touchMove', [[point[0] + (to[0] - point[0]) * i / 12, point[1] + (to[1] - point[1]) * i / 12]]);
        await touches('touchEnd', []);
      } else {
        throw new Error(`no touch gesture for ${step.token}`);
      }
    },
    compareShot: (shot) => compareShot(page, workDir, shot),
  };
  return input;
}

// Vexlor.doc, opened in a tab of its own, shows the manual's text.
async function checkManual(context, url, when) {
  const tab = await context.newPage();
  try {
    await tab.goto(url + 'Vexlor.doc');
    const text = await tab.evaluate(() => document.body.innerText);
    const manual = fs.readFileSync(path.join(HERE, '..', '..', 'Vexlor.doc'), 'latin1');
    check(text.trim() === manual.trim(), `${when}: Vexlor.doc reads as the manual's text`, text.slice(0, 200));
  } finally {
    await tab.close();
  }
}

// touch.keys on a phone-sized page with touch, then offline.keys after a
// reload with no network at all.
async function touchChecks(siteDir) {
  const workDir = headlessFolder(siteDir, false);
  const played = runHeadless(workDir, 'touch.keys');
  const storedLibrary = fs.readFileSync(path.join(workDir, '6X10.SOL'));
  runHeadless(workDir, 'offline.keys');
  // A server of its own, without the shipped libraries, that can go away.
  const server = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await openBrowser({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3,
                                      hasTouch: true, isMobile: true });
  const { page, context } = browser;
  try {
    const cdp = await context.newCDPSession(page);
    const input = touchInput(page, cdp, workDir);
    const steps = readScript(path.join(HERE, 'touch.keys'));
    await loadWithFirstKey(page, browser.gate, url, null, false,
                           () => (steps[0].pointer ? input.pointer(steps[0]) : input.key(steps[0])));
    const shape = await page.evaluate(() => {
      const layout = Module.vexlorPage.layout;
      const keys = Array.from(document.querySelectorAll('#keybar button')).filter((button) => !button.hidden)
        .map((button) => button.getBoundingClientRect());
      return { bar: Module.vexlorPage.keyBarShown(), kind: layout.kind, parts: layout.parts.map((part) => part.shown),
               keys: keys.length, smallest: Math.min(...keys.map((key) => Math.min(key.width, key.height))),
               lowest: Math.max(...keys.map((key) => key.bottom)) };
    });
    check(shape.bar, 'touch: the key bar is shown on a touch screen');
    const [board, upper, lower] = shape.parts;
    check(shape.kind === 'portrait' && board.width === 360 && upper.width === 360 && lower.width === 360 &&
          upper.y === board.y + board.height && lower.y === upper.y + upper.height,
          'touch: upright, the board area and the bottom strip\'s two halves fill the phone\'s width', JSON.stringify(shape));
    // The message line's text: 8 screen pixels high in the strip's halves.
    const messageText = 8 * upper.width / 320;
    check(messageText >= 9, `touch: the message line's text is ${messageText.toFixed(2)} CSS pixels high`);
    check(shape.smallest >= 44 && shape.lowest <= 640, `touch: ${shape.keys} keys of at least 44 x 44 CSS pixels below`,
          JSON.stringify(shape));
    await play(page, workDir, steps.slice(1), steps[0].token, input);
    await compareOutputs(page, workDir, played, 'touch');
    check(await page.evaluate(() => document.getElementById('typing-box').hidden && !Module.vexlorPage.typing),
          'touch: the typing field is gone once the names are in');
    const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
    check(scrolled.join(' ') === '0 0 1', 'touch: the page neither scrolled nor zoomed', scrolled.join(' '));

    // A turn of the phone in the middle of a drag, the smallest window and
    // one larger than 4K: each gets a sane layout, and nothing goes wrong.
    const sane = async (what) => {
      const shape = await page.evaluate(() => {
        const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
        const inside = (r) => r.x >= -0.01 && r.y >= -0.01 && r.x + r.width <= width + 0.01 && r.y + r.height <= height + 0.01;
        const layout = Module.vexlorPage.layout;
        return { kind: layout.kind, inside: layout.parts.every((part) => inside(part.shown)) &&
                 layout.keyAreas.every(inside), canvas: [document.getElementById('screen').width,
                 document.getElementById('screen').height] };
      });
      check(shape.inside && Math.max(...shape.canvas) <= 8192, `touch: ${what}: a sane ${shape.kind} layout`,
            JSON.stringify(shape));
    };
    const shownBoard = (await pageLayout(page)).layout.parts[0].shown;
    const dragAt = (dx) => [{ x: shownBoard.x + 40 + dx, y: shownBoard.y + 40, id: 0 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: dragAt(0) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: dragAt(20) });
    await page.setViewportSize({ width: 640, height: 360 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 300, y: 100, id: 0 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const laidOut = (width, height) => waitFor(page, `the layout for ${width} x ${height}`, (size) =>
      document.documentElement.clientWidth === size[0] && Module.vexlorPage.layout.parts.every(
        (part) => part.shown.x + part.shown.width <= size[0] + 0.01), [width, height]);
    await settle(page, 'a turn in the middle of a drag');
    await laidOut(640, 360);
    await sane('turned in the middle of a drag');
    const resize = async (width, height) => {
      await page.setViewportSize({ width, height });
      await laidOut(width, height);
      await sane(`${width} x ${height}`);
    };
    await resize(320, 480);
    await resize(5120, 2880);
    await page.setViewportSize({ width: 360, height: 640 });
    await waitFor(page, 'the phone\'s layout again', () => {
      const board = Module.vexlorPage.layout.parts[0].shown;
      return Module.vexlorPage.layout.kind === 'portrait' && board.width === 360;
    });
    await settle(page, 'the resizes');

    // A pinch on the margin (the key area's empty corner), on a key and on the
    // screen: none zooms the page, none types a key.
    const traceBefore = await pageText(page, 'vexlor_trace_text');
    const spots = await page.evaluate(() => {
      const key = Array.from(document.querySelectorAll('#keybar button')).find((button) => !button.hidden)
        .getBoundingClientRect();
      const area = Module.vexlorPage.layout.keyAreas[0];
      const board = Module.vexlorPage.layout.parts[0].shown;
      return [['the margin', area.x + area.width - 12, area.y + area.height - 12],
              ['a key', key.x + key.width / 2, key.y + key.height / 2],
              ['the screen', board.x + board.width / 2, board.y + board.height / 2]];
    });
    // Two fingers on the glass, and a touchpad's pinch (headless Chromium
    // zooms an unguarded page by the second, not by the first).
    for (const [where, x, y] of spots) {
      for (const source of ['touch', 'mouse']) {
        await cdp.send('Input.synthesizePinchGesture', { x, y, scaleFactor: 2.5, relativeSpeed: 800,
                                                         gestureSourceType: source });
        await settle(page, `a pinch on ${where}`);
        const zoom = await page.evaluate(() => [window.visualViewport.scale, window.scrollX, window.scrollY].join(' '));
        check(zoom === '1 0 0', `touch: a ${source === 'mouse' ? 'touchpad' : 'two-finger'} pinch on ${where} ` +
              'leaves the page unzoomed', `scale, scroll: ${zoom}`);
      }
    }
    const traceAfter = await pageText(page, 'vexlor_trace_text');
    check(traceAfter === traceBefore, 'touch: the pinches typed nothing', traceAfter.slice(traceBefore.length));

    // Offline: every file the page needs is in the service worker's store;
    // the network goes, and the page reloads and plays with the stored solution.
    await waitFor(page, 'the service worker to hold the page', () => Module.vexlorPage.offlineReady);
    await waitFor(page, 'the files to be stored in IndexedDB', () => Module.vexlorPage.filesStored(), null, 10000);
    // The manual opened from the page's link reads as text, and takes no
    // place of the page in the store (the reload below finds the page).
    const manualLink = await page.evaluate(() => document.querySelector('a#manual') &&
                                                 document.querySelector('a#manual').getAttribute('href'));
    check(manualLink === 'Vexlor.doc', 'touch: the page links the manual', String(manualLink));
    await checkManual(context, url, 'online');
    await context.setOffline(true);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.reload({ waitUntil: 'load' });
    const offlineSteps = readScript(path.join(HERE, 'offline.keys'));
    await waitFor(page, 'the page script offline', () => window.Module && Module.vexlorPage && Module.vexlorPage.frames > 0);
    const network = await page.evaluate(() => fetch('no-such-file?' + Date.now()).then(() => 'answered', () => 'failed'));
    check(network === 'failed', 'offline: the network is gone', `a request was ${network}`);
    await input.key(offlineSteps[0]);
    await play(page, workDir, offlineSteps.slice(1), offlineSteps[0].token, input);
    const library = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/vexlor/6X10.SOL'))));
    check(library.equals(storedLibrary), 'offline: after the reload 6X10.SOL holds the stored solution',
          `page ${library.length} bytes, headless ${storedLibrary.length} bytes`);
    await checkManual(context, url, 'offline');
    check(browser.errors.length === 0, 'touch: no errors on the page', browser.errors.join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
  return workDir;
}

async function main() {
  if (!wanted('keys')) {
    const workDirs = [];
    if (wanted('mouse')) {
      const server = await serve(path.resolve(siteDir));
      server.librariesServed = true;
      try {
        workDirs.push(await mouseChecks(`http://127.0.0.1:${server.address().port}/`, siteDir));
      } finally {
        server.close();
      }
    }
    if (wanted('touch')) workDirs.push(await touchChecks(siteDir));
    finish(workDirs);
  }

  const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlor-web-'));
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlor-chromium-'));
  const played = runHeadless(workDir, 'play.keys');
  const storedLibrary = fs.readFileSync(path.join(workDir, '6X10.SOL'));
  const reloaded = runHeadless(workDir, 'reload.keys');

  const server = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1400, height: 1050 },
    deviceScaleFactor: 1,
  });
  const gate = { held: Promise.resolve() };
  await context.route('**/vexlor.wasm', async (route) => {
    await gate.held;
    await route.continue();
  });
  const page = context.pages()[0] || await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));

  try {
    const steps = readScript(path.join(HERE, 'play.keys'));
    await loadWithFirstKey(page, gate, url, steps[0].press, false);
    check(await page.evaluate(() => Module.vexlorPage.storage()) === 'indexeddb', 'the page keeps its files in IndexedDB');
    await play(page, workDir, steps.slice(1), steps[0].token);

    check(await pageText(page, 'vexlor_trace_text') === played.trace, 'trace equals the headless trace',
          'page trace:\n' + (await pageText(page, 'vexlor_trace_text')).split('\n').slice(-8).join('\n'));
    check(await pageText(page, 'vexlor_dump_text') === played.dump, 'state dump equals the headless dump');
    // The store question's sound 14 (700, 1100, 1700 Hz) went to Web Audio.
    const sound = await page.evaluate(() => [Module.vexlorPage.audioState(), Module.vexlorPage.tonesPlayed.join(' ')]);
    check(sound[0] === 'running' && /(^| )700 1100 1700( |$)/.test(sound[1]), 'the speaker plays through Web Audio',
          `audio ${sound[0]}, last tones ${sound[1]}`);

    // The closing intro takes one more key, then the game has ended.
    await page.keyboard.press('Space');
    await waitFor(page, 'the game to end', () => Module.vexlorPage.ended, null, 10000);
    check(await page.evaluate(() => Module.vexlorPage.exitStatus) === 0, 'Q Q and a key end the game with status 0');

    await waitFor(page, 'the files to be stored in IndexedDB', () => Module.vexlorPage.filesStored(), null, 10000);
    // The page comes back with the shipped libraries beside it: they join
    // the player's files, and the player's own 6X10.SOL stays.
    server.librariesServed = true;
    const reloadSteps = readScript(path.join(HERE, 'reload.keys'));
    await loadWithFirstKey(page, gate, url, reloadSteps[0].press, true);
    const readPageFile = async (name) =>
      Buffer.from(await page.evaluate((file) => Array.from(Module.FS.readFile(file)), `/vexlor/${name}`));
    const library = await readPageFile('6X10.SOL');
    check(library.equals(storedLibrary), 'after a reload 6X10.SOL holds the stored solution',
          `page ${library.length} bytes, headless ${storedLibrary.length} bytes`);
    const shippedIndex = path.join(siteDir, 'libraries', 'index.txt');
    if (fs.existsSync(shippedIndex)) {
      const shipped = fs.readFileSync(shippedIndex, 'latin1').split('\n').filter((name) => name && name !== '6X10.SOL');
      const added = await page.evaluate(() => Module.vexlorPage.librariesAdded.slice().sort());
      let same = shipped.length > 0 && added.join(' ') === shipped.slice().sort().join(' ');
      for (const name of shipped)
        if (same) same = (await readPageFile(name)).equals(fs.readFileSync(path.join(siteDir, 'libraries', name)));
      check(same, 'the shipped libraries the player lacked were added', `added: ${added.join(' ')}; shipped: ${shipped.join(' ')}`);
    } else {
      console.log('SKIPPED: shipped libraries: the page has none (no libraries/ beside the vexlor binary)');
    }
    // Waiting for a key costs the page next to nothing: the main loop looks
    // at the keyboard ten times a second and sleeps in between.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const busyBefore = await busy();
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const busyShare = (await busy() - busyBefore) / 2;
    check(busyShare < 0.1, 'the waiting game keeps the page idle', `busy ${(busyShare * 100).toFixed(1)}% of the time`);
    await play(page, workDir, reloadSteps.slice(1), reloadSteps[0].token);
    check(await pageText(page, 'vexlor_trace_text') === reloaded.trace, 'trace after the reload equals the headless trace');
    check(pageErrors.length === 0, 'no errors on the page', pageErrors.join('\n'));
  } finally {
    await context.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
  const workDirs = [workDir];
  try {
    if (wanted('mouse')) workDirs.push(await mouseChecks(url, siteDir));
  } finally {
    server.close();
  }
  if (wanted('touch')) workDirs.push(await touchChecks(siteDir));
  finish(workDirs);
}

function finish(workDirs) {
  if (failures === 0) for (const dir of workDirs) fs.rmSync(dir, { recursive: true, force: true });
  console.log(`${checks - failures} passed, ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  console.log(`${checks - failures} passed, ${failures + 1} failed`);
  process.exit(1);
});
