// The page's budgets, measured in headless chromium against the page served on 127.0.0.1:
//   - everything transferred on the first visit, the service worker's copies included (at
//     most 600 KB)
//   - page opened to the title screen shown: from the network (at most 500 ms), and offline
//     from the service worker's cache (at most 250 ms)
//   - key event, and tap, to changed canvas, median (at most 4 ms)
//   - idle: timers and animation frames while the program waits for a key, with the cursor
//     hidden (none) and shown (only the cursor's blink)
//   - idle at the menu for 30 s, every process of the browser counted: at most 1.5 times an
//     empty page's share, measured in the same run
// Run by bench/browser/budgets.sh, which builds the page first. Prints a table and exits 1 if
// a budget is missed.
import { readFileSync, readdirSync } from 'node:fs';
import {
  kPhonePortrait, pointOfPcPixel, startBrowser, startBrowserProcess, startServer, typeScript, waitForKey,
} from '../../tests/browser/support.mjs';

const kOpenings = 15;
const kKeys = 200;
const kTaps = 60;
const kIdle_ms = 3000;
const kIdleAtMenu_ms = 30000;
// The page stops the cursor's blink this long after the last key (BrowserHost.h).
const kBlinking_ms = 10000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.floor(values.length * share)];

// Counts what keeps the page busy: timers and animation frames asked for, and the canvas's
// updates with the time of the last one.
function instrument() {
  window.benchCounts = { timeouts: 0, intervals: 0, frames: 0 };
  const count = (name, original) => function (...args) {
    window.benchCounts[name] += 1;
    return original.apply(this, args);
  };
  window.setTimeout = count('timeouts', window.setTimeout);
  window.setInterval = count('intervals', window.setInterval);
  window.requestAnimationFrame = count('frames', window.requestAnimationFrame);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    window.benchLastPut = performance.now();
  };
  window.addEventListener('keydown', (event) => { window.benchInputAt = event.timeStamp; }, true);
  window.addEventListener('pointerdown', (event) => {
    window.benchInputAt = event.timeStamp;
    window.benchHandledAt = performance.now();
  }, true);
}

const firstScreen = (page) => page.waitForFunction(() => performance.getEntriesByName('tambri-first-screen').length > 0, null, { polling: 10 })
  .then(() => page.evaluate(() => performance.getEntriesByName('tambri-first-screen')[0].startTime));

// The first visit's bytes, counted where they leave the server: the page's own requests and
// the service worker's copies of every file, until the worker has the page in its hands.
async function firstVisit(browser) {
  const server = await startServer();
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForKey(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const bytes = server.bytesSent();
  await context.close();
  await server.close();
  return bytes;
}

async function openingTimes(browser, url) {
  const network = [];
  for (let run = 0; run < kOpenings; ++run) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    network.push(await firstScreen(page));
    await context.close();
  }
  // Offline: one visit keeps the page, then each start comes from the service worker's cache.
  const context = await browser.newContext();
  const first = await context.newPage();
  await first.goto(url);
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await first.close();
  await context.setOffline(true);
  const offline = [];
  for (let run = 0; run < kOpenings; ++run) {
    const page = await context.newPage();
    await page.goto(url);
    offline.push(await firstScreen(page));
    await page.close();
  }
  await context.close();
  return { network, offline };
}

// From the input event's time stamp to the end of the canvas update that shows the change.
async function latency(page, act) {
  await page.evaluate(() => { window.benchLastPut = 0; });
  await act();
  await waitForKey(page);
  return page.evaluate(() => (window.benchLastPut ? window.benchLastPut - window.benchInputAt : NaN));
}

async function keyLatencies(browser, url) {
  const context = await browser.newContext();
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(url);
  await waitForKey(page);
  await page.locator('#canvas').focus();
  // The image maker on a 10 by 8 image: moving the cursor and painting cells, each a change.
  await typeScript(page, '1\nn10\n8\n');
  const keys = ['ArrowRight', '1', 'ArrowRight', '2', 'ArrowDown', '3', 'ArrowLeft', '0', 'ArrowLeft', 'ArrowUp'];
  const graphics = [];
  for (let index = 0; index < kKeys; ++index) {
    const measured = await latency(page, () => page.keyboard.press(keys[index % keys.length]));
    if (!Number.isNaN(measured)) graphics.push(measured);
  }
  // Typing into a question of the text screen.
  await typeScript(page, 'ey');
  await typeScript(page, '2\n');
  const text = [];
  for (let index = 0; index < 60; ++index) {
    const measured = await latency(page, () => page.keyboard.press(index % 2 ? 'Backspace' : 'x'));
    if (!Number.isNaN(measured)) text.push(measured);
  }
  await context.close();
  return { graphics, text };
}

// Taps on the cells of a 10 by 8 image's grid, on a phone: each moves the cursor there.
async function tapLatencies(browser, url) {
  const context = await browser.newContext(kPhonePortrait);
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(url);
  await waitForKey(page);
  await typeScript(page, '1\nn10\n8\n');
  // The grid is centred on (121, 91), 6 pixels a cell.
  const cells = [[0, 0], [9, 7], [4, 3], [9, 0], [0, 7]];
  const taps = [];
  const handled = [];
  for (let index = 0; index < kTaps; ++index) {
    const [x, y] = cells[index % cells.length];
    const point = await pointOfPcPixel(page, 121 - 30 + 6 * x + 3, 91 - 24 + 6 * y + 3);
    const measured = await latency(page, () => page.touchscreen.tap(point.x, point.y));
    if (!Number.isNaN(measured)) {
      taps.push(measured);
      handled.push(await page.evaluate(() => window.benchLastPut - window.benchHandledAt));
    }
  }
  await context.close();
  return { taps, handled };
}

async function idleCounts(browser, url) {
  const context = await browser.newContext();
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(url);
  await waitForKey(page);
  await page.locator('#canvas').focus();
  const measure = async () => {
    await page.waitForTimeout(300);
    await page.evaluate(() => { window.benchCounts = { timeouts: 0, intervals: 0, frames: 0 }; });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const before = await cdp.send('Performance.getMetrics');
    await page.waitForTimeout(kIdle_ms);
    const after = await cdp.send('Performance.getMetrics');
    const metric = (set, name) => set.metrics.find((entry) => entry.name === name).value;
    const busy_ms = (metric(after, 'TaskDuration') - metric(before, 'TaskDuration')) * 1000;
    await cdp.detach();
    return { ...(await page.evaluate(() => window.benchCounts)), busy_ms };
  };
  // The menu's question: the cursor blinks.
  const shown = await measure();
  // The image maker's command loop waits with the cursor hidden.
  await typeScript(page, '1\nn10\n8\n');
  const cursor = await page.evaluate(() => window.tambri.cursor());
  const hidden = await measure();
  await context.close();
  return { shown, hidden, hiddenCursor: cursor === '' };
}

// The processor time of every process of the browser (clock ticks of /proc, 100 a second).
function browserTicks(rootPid) {
  const processes = new Map();
  for (const name of readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      processes.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // Gone meanwhile.
    }
  }
  const tree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, { parent }] of processes) {
      if (!tree.has(pid) && tree.has(parent)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  let ticks = 0;
  for (const pid of tree) ticks += processes.get(pid)?.ticks || 0;
  return ticks;
}

// A core's share that the browser takes over `duration_ms` with one page open at `url`: an
// empty page, or the program's menu `settled_ms` after it was shown.
async function idleShares(url) {
  const { browser, pid, close } = await startBrowserProcess();
  const share = async (address, settled_ms) => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(address);
    if (address !== 'about:blank') {
      await waitForKey(page);
      await page.locator('#canvas').focus();
    }
    await page.waitForTimeout(settled_ms);
    const before = browserTicks(pid);
    const start = Date.now();
    await page.waitForTimeout(kIdleAtMenu_ms);
    const result = (browserTicks(pid) - before) / ((Date.now() - start) / 1000);
    await context.close();
    return result;
  };
  const emptyBefore = await share('about:blank', 2000);
  const menuBlinking = await share(url, 500);
  const menuSettled = await share(url, kBlinking_ms + 1000);
  const emptyAfter = await share('about:blank', 2000);
  await close();
  return { empty: (emptyBefore + emptyAfter) / 2, menuBlinking, menuSettled };
}

const server = await startServer();
const browser = await startBrowser();
const transferred = await firstVisit(browser);
const opening = await openingTimes(browser, server.url);
const keys = await keyLatencies(browser, server.url);
const taps = await tapLatencies(browser, server.url);
const idle = await idleCounts(browser, server.url);
await browser.close();
const shares = await idleShares(server.url);
await server.close();

const rows = [];
let missed = 0;
const budget = (name, value, limit, pass) => {
  if (!pass) ++missed;
  rows.push(`| ${name} | ${value} | ${limit} | ${pass ? 'met' : 'MISSED'} |`);
};
budget('transferred on the first visit (the service worker\'s copies included)', `${(transferred / 1024).toFixed(0)} KB`,
  'at most 600 KB', transferred <= 600 * 1024);
const times = (values) => `median ${median(values).toFixed(0)} ms, max ${Math.max(...values).toFixed(0)} ms`;
budget(`page opened to title screen, from the network (${kOpenings} openings)`, times(opening.network), 'at most 500 ms',
  Math.max(...opening.network) <= 500);
budget(`page opened to title screen, offline from the service worker (${kOpenings} openings)`, times(opening.offline),
  'at most 250 ms', Math.max(...opening.offline) <= 250);
const latencies = (values) => `median ${median(values).toFixed(2)} ms, p90 ${percentile(values, 0.9).toFixed(2)}, max ${Math.max(...values).toFixed(2)}`;
budget(`key to changed canvas, image maker (${keys.graphics.length} keys)`, latencies(keys.graphics), 'median at most 4 ms',
  median(keys.graphics) <= 4);
budget(`key to changed canvas, typing a question (${keys.text.length} keys)`, latencies(keys.text), 'median at most 4 ms',
  median(keys.text) <= 4);
budget(`tap on a grid cell to changed canvas, phone (${taps.taps.length} taps)`, latencies(taps.taps),
  'median at most 4 ms', median(taps.taps) <= 4);
const hiddenBusy = idle.hidden.timeouts + idle.hidden.intervals + idle.hidden.frames;
budget(`idle ${kIdle_ms / 1000} s, cursor hidden: timers, frames (main-thread busy ms)`,
  `${idle.hidden.timeouts + idle.hidden.intervals}, ${idle.hidden.frames} (${idle.hidden.busy_ms.toFixed(1)})`,
  'none', idle.hiddenCursor && hiddenBusy === 0);
const blinks = Math.ceil(kIdle_ms / 267) + 1;
budget(`idle ${kIdle_ms / 1000} s, cursor shown: timers, frames (main-thread busy ms)`,
  `${idle.shown.timeouts + idle.shown.intervals}, ${idle.shown.frames} (${idle.shown.busy_ms.toFixed(1)})`,
  `only the blink (at most ${blinks} timers)`, idle.shown.frames === 0 && idle.shown.intervals === 0 &&
    idle.shown.timeouts <= blinks);
const percent = (share) => `${share.toFixed(2)}%`;
budget(`idle at the menu ${kIdleAtMenu_ms / 1000} s, all the browser's processes, once the cursor is steady`,
  `${percent(shares.menuSettled)} against ${percent(shares.empty)} for an empty page (${(shares.menuSettled / shares.empty).toFixed(2)} times)`,
  'at most 1.5 times the empty page\'s', shares.menuSettled <= 1.5 * shares.empty);

console.log('| budget | measured | limit | |');
console.log('|---|---|---|---|');
for (const row of rows) console.log(row);
console.log(`\nTap on a grid cell, from the page's handler getting the touch to changed canvas: ${latencies(taps.handled)} ` +
  '(the rest of the figure above is the time Chromium takes to hand an emulated touch to the page).');
console.log(`\nIdle at the menu for ${kIdleAtMenu_ms / 1000} s from the moment it is shown, its first ${kBlinking_ms / 1000} s ` +
  `with the cursor blinking: ${percent(shares.menuBlinking)} (${(shares.menuBlinking / shares.empty).toFixed(2)} times the empty page's).`);
process.exit(missed ? 1 : 0);
