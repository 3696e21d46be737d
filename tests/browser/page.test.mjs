// The page as a person meets it: the browser's own keys kept from it, the tones it asks the
// sound for, the end of a run and a failure with a button to start again, and nothing fetched
// from anywhere but the page's own server.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { openPage, serverAndBrowserForSuite, typeScript, waitForKey, waitForScreen } from './support.mjs';

describe('the page', () => {
  const suite = serverAndBrowserForSuite();

  test("the browser's keys reach the PC and not the browser", async () => {
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    // Seen after the page's own handler: whether it kept each key from the browser.
    await page.evaluate(() => {
      window.keptFromBrowser = {};
      window.addEventListener('keydown', (event) => { window.keptFromBrowser[event.key] = event.defaultPrevented; });
      window.notReloaded = true;
    });
    // The editor setup's first question takes a line: F1 (help), F5 (reload), Tab (the next
    // control), Backspace (back), Space (scroll), "/" (find) and the cursor keys are the PC's.
    await typeScript(page, '2\n');
    const browserKeys = ['F1', 'F5', 'Tab', 'Backspace', ' ', '/', 'ArrowDown', 'PageDown', 'Home', 'F3', 'Escape'];
    for (const key of browserKeys) await page.keyboard.press(key === ' ' ? 'Space' : key);
    await waitForKey(page);
    const kept = await page.evaluate(() => window.keptFromBrowser);
    for (const key of browserKeys) assert.equal(kept[key], true, `${key} is kept from the browser`);
    assert.equal(await page.evaluate(() => window.notReloaded), true, 'F5 did not reload the page');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas', 'Tab left the focus on the screen');

    // Keys with Ctrl are the browser's (but for Ctrl+F5, the screenshot).
    await page.keyboard.press('Control+KeyL');
    assert.equal(await page.evaluate(() => window.keptFromBrowser.l), false);
    await context.close();
  });

  test('tones are asked for at their frequencies and lengths', async () => {
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    assert.equal(await page.evaluate(() => window.tambri.soundStarted()), false, 'no sound before the first key');
    // F1 and F2 in the image maker each play "mfo1a16" and "mfo2a16": A in octaves 1 and 2
    // (110 and 220 Hz), a sixteenth at tempo 120 (125 ms), of which music normal sounds 7/8.
    await typeScript(page, '1\nn10\n8\n{F1}{F2}');
    assert.deepEqual(await page.evaluate(() => window.tambri.tones), [
      { frequency_hz: 110, duration_ms: 109.375 },
      { frequency_hz: 0, duration_ms: 15.625 },
      { frequency_hz: 220, duration_ms: 109.375 },
      { frequency_hz: 0, duration_ms: 15.625 },
    ]);
    // The sound started with the first key, as browsers require.
    assert.ok(await page.evaluate(() => window.tambri.soundStarted()));

    // The editor setup's beep: 800 Hz for a quarter of a second, silent or not.
    await page.locator('#sound').uncheck();
    await page.locator('#canvas').focus();
    await typeScript(page, 'ey');
    await waitForScreen(page, (text) => text.includes('CHOOSE'));
    await page.evaluate(() => window.tambri.tones.splice(0));
    await typeScript(page, '2\n\n\n\nY1\n2\n');
    assert.deepEqual(await page.evaluate(() => window.tambri.tones), [{ frequency_hz: 800, duration_ms: 250 }]);
    await context.close();
  });

  test('choice 4 and a failure end the run on the page, and a button starts it again', async () => {
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    await typeScript(page, '4\n').catch(() => {});
    await page.locator('#ended').waitFor();
    assert.equal(await page.locator('#ended-text').textContent(), 'The program has ended.');
    await page.locator('#restart').click();
    await page.locator('#ended').waitFor({ state: 'hidden' });
    await waitForScreen(page, (text) => text.includes('CHOOSE'));
    await waitForKey(page);

    // A folder kept with a directory where TMB.INI goes: the editor setup cannot write it,
    // which ends the program with code 75 (path/file access error), as the native program does.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const opening = indexedDB.open('/tambri', 21);
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const transaction = opening.result.transaction(['FILE_DATA'], 'readwrite');
        transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o40777 }, '/tambri/TMB.INI');
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
      };
    }));
    await page.reload();
    await waitForKey(page);
    await page.locator('#canvas').focus();
    for (const key of ['2', 'Enter', 'Enter', 'Enter', 'Enter', 'Y', '1', 'Enter', '2', 'Enter', 'Enter']) {
      await page.keyboard.press(key);
    }
    await page.locator('#ended').waitFor();
    assert.match(await page.locator('#ended-text').textContent(), /failure[\s\S]*tambri: failure 75/);
    await page.locator('#restart').click();
    await waitForScreen(page, (text) => text.includes('CHOOSE'));
    await context.close();
  });

  test('the canvas has a pixel for each of the screen\'s device pixels, and follows the window', async () => {
    const context = await suite.browser.newContext({ deviceScaleFactor: 2, viewport: { width: 1000, height: 700 } });
    const page = await openPage(context, suite.server.url);
    const size = () => page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
    });
    let shown = await size();
    assert.equal(shown.width, Math.round(shown.cssWidth * 2));
    assert.equal(shown.height, Math.round(shown.cssHeight * 2));
    await page.setViewportSize({ width: 1300, height: 900 });
    await page.waitForFunction((before) => document.getElementById('canvas').width !== before, shown.width);
    shown = await size();
    assert.equal(shown.width, Math.round(shown.cssWidth * 2));
    // Drawn again at the new size: the title's text is on the canvas.
    const lit = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let at = 0; at < data.length; at += 4) if (data[at + 1] > 0) ++count;
      return count;
    });
    assert.ok(lit > 1000, `${lit} lit pixels`);
    await context.close();
  });

  test('nothing is fetched from anywhere but the page\'s own server, and nothing at all once it is loaded', async () => {
    const context = await suite.browser.newContext();
    const requests = [];
    context.on('request', (request) => requests.push(request.url()));
    const page = await openPage(context, suite.server.url);
    // Once loaded, the page needs no network: the program, the screenshot and the folder work on.
    await context.setOffline(true);
    const whenLoaded = requests.length;
    await typeScript(page, '1\nn10\n8\n3{F1}sOFFLINE\n');
    await page.locator('#file-list tr[data-name="OFFLINE.IMG"]').waitFor();
    await page.locator('#screenshot').click();
    const origin = new URL(suite.server.url).origin;
    const elsewhere = requests.filter((url) => !url.startsWith(origin + '/') && !/^(blob|data):/.test(url));
    assert.deepEqual(elsewhere, []);
    assert.deepEqual(requests.slice(whenLoaded).filter((url) => !/^(blob|data):/.test(url)), []);
    assert.ok(requests.some((url) => url.endsWith('/tambri.wasm')));
    const scripts = await page.locator('script').evaluateAll((all) => all.map((script) => script.src));
    assert.ok(scripts.every((source) => source.startsWith(origin + '/')), scripts.join(' '));
    await context.close();
  });
});
