// Measures the page's layouts in Chromium, after leaving the intro: the
// share of the window where a point lands on the game's screen or on a key,
// the message line's text height in CSS pixels, and (once) the page's busy
// share over 10 s while the game waits for a key. Saves a screenshot of each
// layout when SHOT_DIR is given. Not part of the test run.
//   node measure_layout.mjs SITE_DIR [SHOT_DIR]
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveFolder } from './static_server.mjs';

const siteDir = path.resolve(process.argv[2] || '');
const shotDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const DISPLAYS = [
  { name: 'phone-portrait', width: 390, height: 844, ratio: 3, touch: true },
  { name: 'phone-landscape', width: 844, height: 390, ratio: 3, touch: true },
  { name: 'tablet-portrait', width: 820, height: 1180, ratio: 2, touch: true },
  { name: 'laptop', width: 1280, height: 800, ratio: 1, touch: false, idle: true },
  { name: 'small', width: 320, height: 480, ratio: 2, touch: true },
];
const MESSAGE_LINE_Y = 407;  // the middle of the message line's rows

const server = await serveFolder(siteDir);
const url = `http://127.0.0.1:${server.address().port}/`;
if (shotDir) fs.mkdirSync(shotDir, { recursive: true });

for (const display of DISPLAYS) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlor-measure-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.VEXLOR_CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: display.width, height: display.height }, deviceScaleFactor: display.ratio,
    hasTouch: display.touch, isMobile: display.touch,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.vexlorPage && Module.vexlorPage.layout, null,
                               { timeout: 60000 });
    // Leave the intro as a player would.
    await page.waitForFunction(() => Module.vexlorPage.waitingForPlayer, null, { timeout: 60000 });
    if (display.touch) await page.touchscreen.tap(display.width / 2, display.height / 4);
    else await page.keyboard.press('Space');
    await page.waitForFunction(() => Module.vexlorPage.waitingForPlayer && Module.vexlorPage.queuedKeys() === 0,
                               null, { timeout: 60000 });
    await page.waitForTimeout(500);
    const figures = await page.evaluate(([messageY]) => {
      const layout = Module.vexlorPage.layout;
      const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
      const onPart = (x, y) => layout.parts.some(({ shown }) =>
        x >= shown.x && x < shown.x + shown.width && y >= shown.y && y < shown.y + shown.height);
      const onKey = (x, y) => {
        const element = document.elementFromPoint(x, y);
        return !!element && element.closest('#keybar button') !== null;
      };
      let hits = 0, points = 0;
      for (let y = 0.5; y < height; y += 2) {
        for (let x = 0.5; x < width; x += 2) {
          ++points;
          if (onPart(x, y) || onKey(x, y)) ++hits;
        }
      }
      const message = layout.parts.find(({ from }) => messageY >= from.y && messageY < from.y + from.height);
      const keys = Array.from(document.querySelectorAll('#keybar button'))
        .filter((button) => Module.vexlorPage.keyBarShown() && !button.hidden)
        .map((button) => button.getBoundingClientRect());
      return { kind: layout.kind, share: hits / points, messageText: 8 * message.shown.width / message.from.width,
               keys: keys.length,
               smallestKey: keys.length ? Math.min(...keys.map((key) => Math.min(key.width, key.height))) : 0 };
    }, [MESSAGE_LINE_Y]);
    let line = `${display.name} ${display.width}x${display.height}: ${figures.kind}, share on game or key ` +
               `${figures.share.toFixed(3)}, message text ${figures.messageText.toFixed(2)} CSS px, ` +
               `${figures.keys} keys shown, smallest ${figures.smallestKey.toFixed(1)} CSS px`;
    if (display.idle) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Performance.enable');
      const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
      const before = await busy();
      await new Promise((resolve) => setTimeout(resolve, 10000));
      line += `, busy ${((await busy() - before) / 10 * 100).toFixed(2)} % of 10 s idle`;
    }
    console.log(line);
    if (shotDir) await page.screenshot({ path: path.join(shotDir, `${display.name}-${display.width}x${display.height}.png`) });
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
server.close();
