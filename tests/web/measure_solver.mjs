// Times the solver's whole-board enumeration in the page (Chromium), for a
// comparison with `vexlor --enumerate BOARD`. Not part of the test run.
//   node measure_solver.mjs SITE_DIR [BOARD]     BOARD defaults to 6x10
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveFolder } from './static_server.mjs';

const siteDir = path.resolve(process.argv[2] || '');
const board = process.argv[3] || '6x10';
const server = await serveFolder(siteDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlor-measure-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.VEXLOR_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = context.pages()[0] || await context.newPage();
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/?enumerate=${encodeURIComponent(board)}`);
  await page.waitForFunction(() => window.Module && Module.vexlorPage.ended, null, { timeout: 0, polling: 500 });
  const output = await page.evaluate(() => Module.vexlorPage.output);
  console.log(`page: ${output[output.length - 1]} (${((Date.now() - started) / 1000).toFixed(1)} s with loading)`);
} finally {
  await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
