// The page as an app: installable, started with no server once visited, updated in the
// background for the next start, and a failed load said on the page. Each test has a server of
// its own, since some stop theirs or serve another build.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { writeServiceWorker } from '../../web/precache.mjs';
import {
  copyOfSite, openPage, startBrowser, startBrowserWithProfile, startServer, typeScript, uploadFiles, waitForScreen,
} from './support.mjs';

// Until the service worker keeps every file of the page and the page is in its hands.
async function whenKeptOffline(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000, polling: 50 });
}

describe('the page as an app', () => {
  test('after one visit the page starts with no server at all, and its files are still there', async () => {
    const server = await startServer();
    const browser = await startBrowser();
    try {
      const context = await browser.newContext();
      const page = await openPage(context, server.url);
      await uploadFiles(page, { 'KEPT.IMG': '152\r\n2\r\n2\r\n' });
      await page.evaluate(() => window.tambri.whenStored());
      await whenKeptOffline(page);
      await server.close();

      await page.reload();
      await waitForScreen(page, (text) => text.includes('TAMBRI UTILITIES PROGRAM') && text.includes('CHOOSE'));
      await page.locator('#file-list tr[data-name="KEPT.IMG"]').waitFor();
      // The program works on: the image maker opens.
      await page.locator('#canvas').focus();
      await typeScript(page, '1\n');
      assert.match(await page.evaluate(() => window.tambri.screenText()), /\S/);
    } finally {
      await browser.close();
      await server.close();
    }
  });

  test('Chromium finds the page installable, and would not without its icons', async () => {
    const broken = copyOfSite();
    const manifest = JSON.parse(readFileSync(join(broken, 'manifest.webmanifest'), 'utf8'));
    delete manifest.icons;
    writeFileSync(join(broken, 'manifest.webmanifest'), JSON.stringify(manifest));
    writeServiceWorker(broken);
    const errorsOf = async (root) => {
      const server = await startServer(root);
      // Chromium checks installability only outside an incognito profile.
      const context = await startBrowserWithProfile();
      try {
        const page = await openPage(context, server.url);
        await whenKeptOffline(page);
        const cdp = await context.newCDPSession(page);
        const { errors } = await cdp.send('Page.getAppManifest');
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        return { manifestErrors: errors, installabilityErrors };
      } finally {
        await context.close();
        await server.close();
      }
    };
    try {
      assert.deepEqual(await errorsOf(undefined), { manifestErrors: [], installabilityErrors: [] });
      const withoutIcons = await errorsOf(broken);
      assert.notDeepEqual(withoutIcons.installabilityErrors, [], 'a manifest without icons is reported');
    } finally {
      rmSync(broken, { recursive: true, force: true });
    }
  });

  test('a rebuilt page is fetched in the background, said to be ready, and is the next start', async () => {
    const rebuilt = copyOfSite();
    const html = readFileSync(join(rebuilt, 'index.html'), 'utf8');
    writeFileSync(join(rebuilt, 'index.html'), html.replace('<title>', '<meta name="build" content="rebuilt">\n<title>'));
    const newVersion = writeServiceWorker(rebuilt);
    const server = await startServer();
    const browser = await startBrowser();
    try {
      const context = await browser.newContext();
      const page = await openPage(context, server.url);
      page.on('dialog', (dialog) => dialog.accept());
      await whenKeptOffline(page);
      const oldCaches = await page.evaluate(() => caches.keys());
      assert.equal(oldCaches.length, 1);
      assert.notEqual(oldCaches[0], 'tambri-' + newVersion);
      // A session under way: the editor setup's first question, half answered.
      await typeScript(page, '2\nB:');
      const during = await page.evaluate(() => window.tambri.screenText());

      server.serveFrom(rebuilt);
      // The page looks for a new version whenever it is shown again.
      await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
      await page.locator('#update').waitFor({ timeout: 20000 });
      assert.match(await page.locator('#update').textContent(), /new version .* ready/);
      // Undisturbed: the same screen, the same page, and the keys still reach the program.
      assert.equal(await page.evaluate(() => window.tambri.screenText()), during);
      assert.equal(await page.locator('meta[name="build"]').count(), 0);
      await page.locator('#canvas').focus();
      await typeScript(page, '{Backspace 2}');
      assert.notEqual(await page.evaluate(() => window.tambri.screenText()), during);

      await page.reload();
      await page.locator('meta[name="build"][content="rebuilt"]').waitFor({ state: 'attached', timeout: 20000 });
      await waitForScreen(page, (text) => text.includes('CHOOSE'));
      assert.deepEqual(await page.evaluate(() => caches.keys()), ['tambri-' + newVersion], 'the old version is gone');
    } finally {
      await browser.close();
      await server.close();
      rmSync(rebuilt, { recursive: true, force: true });
    }
  });

  test('a page whose server lacks tambri.wasm says so, and what to do', async () => {
    const incomplete = copyOfSite();
    rmSync(join(incomplete, 'tambri.wasm'));
    const server = await startServer(incomplete);
    const browser = await startBrowser();
    try {
      const page = await (await browser.newContext()).newPage();
      await page.goto(server.url);
      await page.locator('#loading.failed').waitFor({ timeout: 20000 });
      const text = await page.locator('#loading').textContent();
      assert.match(text, /The program \(tambri\.wasm\) could not be loaded/);
      assert.match(text, /reload the page/);
      assert.match(text, /put every file of the built page/);
      assert.doesNotMatch(text, /Loading…/);
    } finally {
      await browser.close();
      await server.close();
      rmSync(incomplete, { recursive: true, force: true });
    }
  });

  test('a browser without WebAssembly is told so on the page', async () => {
    const server = await startServer();
    const browser = await startBrowser();
    try {
      const context = await browser.newContext();
      await context.addInitScript(() => { delete window.WebAssembly; });
      const page = await context.newPage();
      await page.goto(server.url);
      await page.locator('#loading.failed').waitFor({ timeout: 20000 });
      assert.match(await page.locator('#loading').textContent(), /This browser cannot run the program: it has no WebAssembly\./);
    } finally {
      await browser.close();
      await server.close();
    }
  });

  test('the server answers a malformed address with 400 and serves on', async () => {
    const server = await startServer();
    try {
      assert.equal((await fetch(server.url + '%')).status, 400);
      assert.equal((await fetch(server.url + '%E0%A4%A')).status, 400);
      const next = await fetch(server.url);
      assert.equal(next.status, 200);
      assert.match(await next.text(), /<title>TAMBRI utilities<\/title>/);
    } finally {
      await server.close();
    }
  });
});
