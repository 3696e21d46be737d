// What the browser tests share: the page served from the build, Debian's chromium started
// headless the way this machine allows, and the native program for the expected outputs.
import { chromium } from 'playwright-core';
import { after, before } from 'node:test';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repository = resolve(here, '../..');
// The page built by tools/web.sh, and the native programs of a native build.
export const site = resolve(process.env.TAMBRI_SITE || join(repository, 'build-web/site'));
const nativeBuild = resolve(process.env.TAMBRI_NATIVE_BUILD || join(repository, 'build-test'));
export const tambri = join(nativeBuild, 'tambri');
export const tambriImg = join(nativeBuild, 'tambri-img');

const kChromium = process.env.TAMBRI_CHROMIUM || '/usr/bin/chromium';

export function temporaryFolder() {
  return mkdtempSync(join(tmpdir(), 'tambri-browser-'));
}

// The page's server on a free port (of `root`, the built page by default); `url` is its
// address, `serveFrom(folder)` serves another folder from then on, `bytesSent()` counts what
// it has sent (headers and all), and `close` stops it and drops the connections the browser
// keeps open, so that nothing more is answered.
export async function startServer(root = site) {
  if (!existsSync(join(root, 'tambri.js'))) throw new Error(`no page at ${root}: run tools/web.sh --build-only`);
  const server = await serve(root, 0);
  const connections = new Set();
  server.on('connection', (socket) => connections.add(socket));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    serveFrom: (folder) => server.serveFrom(folder),
    bytesSent: () => [...connections].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    close: () => new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    }),
  };
}

// A copy of the built page to change, in a folder of its own.
export function copyOfSite() {
  const folder = temporaryFolder();
  cpSync(site, folder, { recursive: true });
  return folder;
}

// A phone held upright or on its side: touch only, three device pixels to a CSS pixel.
export const kPhonePortrait = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const kPhoneLandscape = { ...kPhonePortrait, viewport: { width: 844, height: 390 } };

// Chromium, kept from the network that this machine does not have.
const kLaunch = {
  executablePath: kChromium,
  headless: true,
  args: [
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
  ],
};

// Playwright starts Chromium with a new empty profile; each test takes a context of its own
// (newContext), so that no files kept in one test's IndexedDB reach another.
export async function startBrowser() {
  const browser = await chromium.launch(kLaunch);
  return {
    newContext: (options = {}) =>
      browser.newContext({ acceptDownloads: true, viewport: { width: 1700, height: 1100 }, ...options }),
    close: () => browser.close(),
  };
}

// Chromium with a profile of its own in a folder, as a person's browser is (not incognito, as
// the contexts of startBrowser are): one context, which Chromium may find an app installable in.
export function startBrowserWithProfile() {
  return chromium.launchPersistentContext(temporaryFolder(), kLaunch);
}

// Chromium and the process it runs as, whose processes can be measured.
export async function startBrowserProcess() {
  const launched = await chromium.launchServer(kLaunch);
  const browser = await chromium.connect(launched.wsEndpoint());
  return {
    browser,
    pid: launched.process().pid,
    close: async () => {
      await browser.close();
      await launched.close();
    },
  };
}

// The page's server and a browser, started before a suite's tests and ended after them: the
// suite reads `suite.server.url` and `suite.browser` once its tests run.
export function serverAndBrowserForSuite() {
  const suite = {};
  before(async () => {
    suite.server = await startServer();
    suite.browser = await startBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    await suite.server?.close();
  });
  return suite;
}

// Opens the page and waits for the program's first screen.
export async function openPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(url);
  await waitForScreen(page, (text) => text.trim() !== '');
  await page.locator('#canvas').focus();
  return page;
}

// Waits until the page's screen text satisfies `wanted`; returns the text.
export async function waitForScreen(page, wanted, timeout_ms = 10000) {
  const end = Date.now() + timeout_ms;
  for (;;) {
    const text = await page.evaluate(() => window.tambri.screenText());
    if (wanted(text)) return text;
    if (Date.now() > end) throw new Error('the screen never showed what was waited for; it shows:\n' + text);
    await page.waitForTimeout(25);
  }
}

// A native headless run of the same keys in a folder of its own holding `files`: its
// --screen, --pixels and --png outputs, and the folder's files afterwards.
export function headlessRun(keys, files = {}) {
  const folder = temporaryFolder();
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder, name), bytes);
  writeFileSync(join(folder, 'keys.txt'), keys);
  const outputs = ['--screen', 'screen.txt', '--pixels', 'pixels.txt', '--png', 'screen.png'];
  try {
    execFileSync(tambri, ['--headless', '--keys', 'keys.txt', ...outputs], { cwd: folder, stdio: 'pipe' });
  } catch (error) {
    // A failure that ends the program exits with 1 and writes the outputs all the same.
    if (error.status !== 1) throw error;
  }
  const run = {
    screen: readFileSync(join(folder, 'screen.txt'), 'utf8'),
    pixels: readFileSync(join(folder, 'pixels.txt'), 'utf8'),
    png: readFileSync(join(folder, 'screen.png')),
    files: {},
  };
  for (const name of readdirSync(folder)) {
    if (!['keys.txt', 'screen.txt', 'pixels.txt', 'screen.png'].includes(name)) {
      run.files[name] = readFileSync(join(folder, name));
    }
  }
  rmSync(folder, { recursive: true, force: true });
  return run;
}

// The key names of the headless key notation, as the browser names the keys.
const kKeyNames = {
  enter: 'Enter', esc: 'Escape', backspace: 'Backspace', tab: 'Tab', up: 'ArrowUp', down: 'ArrowDown',
  left: 'ArrowLeft', right: 'ArrowRight', home: 'Home', end: 'End', pgup: 'PageUp', pgdn: 'PageDown',
  ins: 'Insert', del: 'Delete',
};
for (let number = 1; number <= 10; ++number) kKeyNames['f' + number] = 'F' + number;

// The keys of a headless key script (README, "Key notation") as the browser's key names.
export function keysOfScript(script) {
  const keys = [];
  for (let at = 0; at < script.length;) {
    if (script.startsWith('{{', at)) {
      keys.push('{');
      at += 2;
    } else if (script[at] === '{') {
      const close = script.indexOf('}', at);
      const [name, count] = script.slice(at + 1, close).split(' ');
      const key = kKeyNames[name.toLowerCase()];
      if (!key) throw new Error('no key named ' + name);
      for (let time = 0; time < Number(count || 1); ++time) keys.push(key);
      at = close + 1;
    } else {
      keys.push(script[at] === '\n' ? 'Enter' : script[at]);
      at += 1;
    }
  }
  return keys;
}

// Types a key script as real key events on the screen, then waits until the program has
// taken every key and waits for the next.
export async function typeScript(page, script) {
  for (const key of keysOfScript(script)) await page.keyboard.press(key);
  await waitForKey(page);
}

export async function waitForKey(page, timeout_ms = 15000) {
  await page.waitForFunction(() => window.tambri.waitingForKey(), null, { timeout: timeout_ms, polling: 20 });
}

// Puts files into the page's folder through the file panel's upload: { NAME: bytes or text }.
// Returns the panel's report of what it did, a line for each file.
export async function uploadFiles(page, files) {
  return chooseFiles(page, '#upload', Object.entries(files).map(([name, bytes]) => ({
    name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes),
  })));
}

// Gives a file field of the panel (`#upload`, `#restore`) its files as a person choosing them
// would; returns the panel's lines once it has reported.
export async function chooseFiles(page, field, files) {
  if (files.length === 0) return [];
  await page.evaluate(() => document.getElementById('status').replaceChildren());
  await page.locator(field).setInputFiles(files);
  await page.locator('#status p').first().waitFor();
  return page.locator('#status p').allTextContents();
}

// Where the picture lies on a canvas of `width` by `height` device pixels, as the window's
// layout has it: the largest whole scale of 200 lines that fits, 4:3, centred.
function pictureOnCanvas(width, height) {
  let scale = Math.floor(height / 200);
  while (scale > 1 && Math.round((200 * scale * 4) / 3) > width) --scale;
  const pictureHeight = 200 * scale;
  const pictureWidth = Math.round((pictureHeight * 4) / 3);
  return {
    scale, width: pictureWidth, height: pictureHeight,
    left: Math.floor((width - pictureWidth) / 2), top: Math.floor((height - pictureHeight) / 2),
  };
}

// The page's coordinates (CSS pixels) of the centre of pixel (x, y) of the picture at the
// mode's own resolution (`pcWidth` 320 in the graphics mode), for a click or a tap there.
export async function pointOfPcPixel(page, x, y, pcWidth = 320) {
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    const box = element.getBoundingClientRect();
    return { width: element.width, height: element.height, left: box.left, top: box.top, cssWidth: box.width, cssHeight: box.height };
  });
  const picture = pictureOnCanvas(canvas.width, canvas.height);
  const deviceX = picture.left + ((x + 0.5) * picture.width) / pcWidth;
  const deviceY = picture.top + ((y + 0.5) * picture.height) / 200;
  return {
    x: canvas.left + (deviceX * canvas.cssWidth) / canvas.width,
    y: canvas.top + (deviceY * canvas.cssHeight) / canvas.height,
  };
}

// The canvas read back at the mode's own resolution (640 x 200 in text, 320 x 200 in the
// graphics mode): the device pixel at the centre of each PC pixel. Needs two canvas pixels or
// more a PC pixel each way, so that each centre lies wholly inside its PC pixel.
export async function canvasAtPcResolution(page, width) {
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  return page.evaluate(([picture, pcWidth]) => {
    const canvas = document.getElementById('canvas');
    const { scale, width: pictureWidth, left, top } = picture;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = [];
    for (let y = 0; y < 200; ++y) {
      const row = top + Math.floor((y + 0.5) * scale);
      for (let x = 0; x < pcWidth; ++x) {
        const column = left + Math.floor(((x + 0.5) * pictureWidth) / pcWidth);
        const at = (row * canvas.width + column) * 4;
        rgb.push(data[at], data[at + 1], data[at + 2]);
      }
    }
    return { rgb, scale, pictureWidth };
  }, [pictureOnCanvas(size[0], size[1]), width]);
}

// How many of `native`'s pixels (a decoded PNG at the mode's own resolution) the canvas shows
// otherwise, leaving out the cell of the blinking text cursor; and the first of them.
export async function canvasDifferences(page, native) {
  const shown = await canvasAtPcResolution(page, native.width);
  if (shown.scale < 2) throw new Error('the canvas is too small to be read back');
  const cursor = (await page.evaluate(() => window.tambri.cursor())).split(' ').map(Number);
  let count = 0;
  let first = '';
  for (let y = 0; y < native.height; ++y) {
    for (let x = 0; x < native.width; ++x) {
      const inCursorCell = cursor.length === 2 && Math.floor(y / 8) + 1 === cursor[0] && Math.floor(x / 8) + 1 === cursor[1];
      if (inCursorCell) continue;
      const at = (y * native.width + x) * 3;
      if ([0, 1, 2].every((channel) => shown.rgb[at + channel] === native.rgb[at + channel])) continue;
      if (!first) first = `(${x}, ${y}): canvas ${shown.rgb.slice(at, at + 3)}, native ${native.rgb.slice(at, at + 3)}`;
      ++count;
    }
  }
  return { count, first };
}

// A PNG decoded by the browser: width, height and RGB bytes.
export async function decodePng(page, bytes) {
  return page.evaluate(async (base64) => {
    const binary = Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([binary], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const rgb = [];
    for (let at = 0; at < data.length; at += 4) rgb.push(data[at], data[at + 1], data[at + 2]);
    return { width: bitmap.width, height: bitmap.height, rgb };
  }, Buffer.from(bytes).toString('base64'));
}

// The bytes of a download that `action` starts; `count` downloads gives a list.
export async function downloadsOf(page, action, count = 1) {
  const downloads = [];
  const collected = new Promise((resolve) => {
    page.on('download', function taken(download) {
      downloads.push(download);
      if (downloads.length === count) {
        page.off('download', taken);
        resolve();
      }
    });
  });
  await action();
  await collected;
  const files = [];
  for (const download of downloads) {
    const path = await download.path();
    files.push({ name: download.suggestedFilename(), bytes: readFileSync(path) });
  }
  return count === 1 ? files[0] : files;
}
