// The page's budgets, measured in headless chromium against the page served on 127.0.0.1:
//   - page opened to the title screen shown (under 500 ms)
//   - everything transferred for the page, compressed (at most 600 KB)
//   - key event to changed canvas, median (under 4 ms)
//   - idle: timers and animation frames while the program waits for a key, with the cursor
//     hidden (none) and shown (only the cursor's blink)
// Run by bench/browser/budgets.sh, which builds the page first. Prints a table and exits 1 if
// a budget is missed.
import { startBrowser, startServer, typeScript, waitForKey } from '../../tests/browser/support.mjs';

const kOpenings = 15;
const kKeys = 200;
const kIdle_ms = 3000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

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
  window.addEventListener('keydown', (event) => { window.benchKeyAt = event.timeStamp; }, true);
}

async function openingTimes(browser, url) {
  const times = [];
  let transferred = 0;
  const files = new Map();
  for (let run = 0; run < kOpenings; ++run) {
    const context = await browser.newContext();
    const page = await context.newPage();
    const responses = [];
    page.on('requestfinished', (request) => responses.push(request));
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('tambri-first-screen').length > 0, null, { polling: 10 });
    times.push(await page.evaluate(() => performance.getEntriesByName('tambri-first-screen')[0].startTime));
    if (run === 0) {
      await waitForKey(page);
      for (const request of responses) {
        const sizes = await request.sizes();
        const bytes = sizes.responseBodySize + sizes.responseHeadersSize;
        files.set(new URL(request.url()).pathname, bytes);
        transferred += bytes;
      }
    }
    await context.close();
  }
  return { times, transferred, files };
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
  const latencies = [];
  for (let index = 0; index < kKeys; ++index) {
    await page.evaluate(() => { window.benchLastPut = 0; });
    await page.keyboard.press(keys[index % keys.length]);
    await waitForKey(page);
    const latency = await page.evaluate(() => (window.benchLastPut ? window.benchLastPut - window.benchKeyAt : NaN));
    if (!Number.isNaN(latency)) latencies.push(latency);
  }
  // Typing into a question of the text screen.
  await typeScript(page, 'ey');
  await typeScript(page, '2\n');
  const typed = [];
  for (let index = 0; index < 60; ++index) {
    await page.evaluate(() => { window.benchLastPut = 0; });
    await page.keyboard.press(index % 2 ? 'Backspace' : 'x');
    await waitForKey(page);
    const latency = await page.evaluate(() => (window.benchLastPut ? window.benchLastPut - window.benchKeyAt : NaN));
    if (!Number.isNaN(latency)) typed.push(latency);
  }
  await context.close();
  return { graphics: latencies, text: typed };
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

const server = await startServer();
const browser = await startBrowser();
const opening = await openingTimes(browser, server.url);
const keys = await keyLatencies(browser, server.url);
const idle = await idleCounts(browser, server.url);
await browser.close();
await server.close();

const rows = [];
let missed = 0;
const budget = (name, value, limit, unit, pass) => {
  if (!pass) ++missed;
  rows.push(`| ${name} | ${value} ${unit} | ${limit} | ${pass ? 'met' : 'MISSED'} |`);
};
const openMedian = median(opening.times);
budget('page opened to title screen, median of ' + kOpenings + ' (max ' + Math.max(...opening.times).toFixed(0) + ')',
  openMedian.toFixed(0), 'under 500 ms', 'ms', Math.max(...opening.times) < 500);
budget('transferred, compressed', (opening.transferred / 1024).toFixed(0), 'at most 600 KB', 'KB',
  opening.transferred <= 600 * 1024);
const keyMedian = median(keys.graphics);
budget(`key to changed canvas, image maker, median of ${keys.graphics.length}`, keyMedian.toFixed(2),
  'under 4 ms', 'ms', keyMedian < 4);
const typedMedian = median(keys.text);
budget(`key to changed canvas, typing a question, median of ${keys.text.length}`, typedMedian.toFixed(2),
  'under 4 ms', 'ms', typedMedian < 4);
const hiddenBusy = idle.hidden.timeouts + idle.hidden.intervals + idle.hidden.frames;
budget(`idle ${kIdle_ms / 1000} s, cursor hidden: timers, frames (main-thread busy ms)`,
  `${idle.hidden.timeouts + idle.hidden.intervals}, ${idle.hidden.frames} (${idle.hidden.busy_ms.toFixed(1)})`,
  'none', '', idle.hiddenCursor && hiddenBusy === 0);
const blinks = Math.ceil(kIdle_ms / 267) + 1;
budget(`idle ${kIdle_ms / 1000} s, cursor shown: timers, frames (main-thread busy ms)`,
  `${idle.shown.timeouts + idle.shown.intervals}, ${idle.shown.frames} (${idle.shown.busy_ms.toFixed(1)})`,
  `only the blink (at most ${blinks} timers)`, '', idle.shown.frames === 0 && idle.shown.intervals === 0 &&
    idle.shown.timeouts <= blinks);

console.log('| budget | measured | limit | |');
console.log('|---|---|---|---|');
for (const row of rows) console.log(row);
console.log('\nFiles (bytes on the wire, headers included):');
for (const [path, bytes] of opening.files) console.log(`  ${path}: ${bytes}`);
console.log(`\nKey to canvas, image maker: p90 ${[...keys.graphics].sort((a, b) => a - b)[Math.floor(keys.graphics.length * 0.9)].toFixed(2)} ms, max ${Math.max(...keys.graphics).toFixed(2)} ms`);
process.exit(missed ? 1 : 0);
