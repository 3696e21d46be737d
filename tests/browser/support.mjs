// What the browser tests share: the page served from the build, Debian's chromium started
// headless the way this machine allows, and the native program for the expected outputs.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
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

// The page's server on a free port; `url` is its address.
export async function startServer() {
  if (!existsSync(join(site, 'tambri.wasm'))) throw new Error(`no page at ${site}: run tools/web.sh --build-only`);
  const server = await serve(site, 0);
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) };
}

// Chromium with a profile of its own, kept from the network that this machine does not have.
export async function startBrowser() {
  const profile = temporaryFolder();
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    acceptDownloads: true,
    viewport: { width: 1200, height: 800 },
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    ],
  });
  return {
    context: browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page and waits for the program's first screen.
export async function openPage(context, url) {
  const page = await context.newPage();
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

// A native headless run of the same keys in `folder`: its --screen and --pixels outputs.
export function headlessRun(folder, keys) {
  writeFileSync(join(folder, 'keys.txt'), keys);
  try {
    execFileSync(tambri, ['--headless', '--keys', 'keys.txt', '--screen', 'screen.txt', '--pixels', 'pixels.txt'], {
      cwd: folder,
      stdio: 'pipe',
    });
  } catch (error) {
    // A failure that ends the program exits with 1 and writes the outputs all the same.
    if (error.status !== 1) throw error;
  }
  return {
    screen: readFileSync(join(folder, 'screen.txt'), 'utf8'),
    pixels: readFileSync(join(folder, 'pixels.txt'), 'utf8'),
  };
}
