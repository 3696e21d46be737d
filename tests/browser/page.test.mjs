// The page as a person meets it: the browser's own keys kept from it, the tones it asks the
// sound for, the end of a run and a failure with a button to start again, and nothing fetched
// from anywhere but the page's own server.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  canvasAtPcResolution, decodePng, downloadsOf, headlessRun, openPage, serverAndBrowserForSuite, typeScript, uploadFiles,
  waitForKey, waitForScreen,
} from './support.mjs';

// The menu's question (row 17) as the screen shows it.
const menuLine = async (page) => (await page.evaluate(() => window.tambri.screenText())).split('\n')[16].trimEnd();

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
    // Every audio context the page makes, and each state it has been in.
    await context.addInitScript(() => {
      window.audioStates = [];
      const Original = window.AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          const states = [this.state];
          window.audioStates.push(states);
          this.addEventListener('statechange', () => states.push(this.state));
        }
      };
    });
    const page = await openPage(context, suite.server.url);
    const running = () => page.evaluate(() => window.audioStates.filter((states) => states.at(-1) === 'running').length);
    assert.equal(await page.evaluate(() => window.tambri.soundStarted()), false, 'no sound before the first key');
    // F1 and F2 in the image maker each play "mfo1a16" and "mfo2a16": A in octaves 1 and 2
    // (110 and 220 Hz), a sixteenth at tempo 120 (125 ms), of which music normal sounds 7/8.
    await typeScript(page, '1\nn10\n8\n');
    // Keys made the audio context, which rests until a tone is asked for.
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.audioStates.length), 1);
    assert.equal(await running(), 0, 'the audio context runs with no tone');
    await typeScript(page, '{F1}{F2}');
    assert.deepEqual(await page.evaluate(() => window.tambri.tones), [
      { frequency_hz: 110, duration_ms: 109.375 },
      { frequency_hz: 0, duration_ms: 15.625 },
      { frequency_hz: 220, duration_ms: 109.375 },
      { frequency_hz: 0, duration_ms: 15.625 },
    ]);
    // The sound started with the first key, as browsers require; it ran for the tones, and
    // rests again a moment after them.
    assert.ok(await page.evaluate(() => window.tambri.soundStarted()));
    assert.ok(await page.evaluate(() => window.audioStates[0].includes('running')), 'the tones ran the audio context');
    await page.waitForFunction(() => window.audioStates[0].at(-1) === 'suspended', null, { timeout: 3000 });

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

  test('nothing is fetched from anywhere but the page\'s own server, and nothing from the network once it is loaded', async () => {
    const context = await suite.browser.newContext();
    const requests = [];
    const fromNetwork = [];
    context.on('request', (request) => requests.push(request.url()));
    const page = await openPage(context, suite.server.url);
    // Once loaded (and its files kept by the service worker), the page needs no network: the
    // program, the screenshot and the folder work on, and what the browser asks for later (the
    // icon) comes from the service worker.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    await context.setOffline(true);
    page.on('requestfinished', async (request) => {
      const response = await request.response();
      if (!/^(blob|data):/.test(request.url()) && !(response && response.fromServiceWorker())) fromNetwork.push(request.url());
    });
    page.on('requestfailed', (request) => fromNetwork.push(request.url() + ' (failed)'));
    await typeScript(page, '1\nn10\n8\n3{F1}sOFFLINE\n');
    await page.locator('#file-list tr[data-name="OFFLINE.IMG"]').waitFor();
    await page.locator('#screenshot').click();
    await page.waitForTimeout(300);
    assert.deepEqual(fromNetwork, []);
    const origin = new URL(suite.server.url).origin;
    const elsewhere = requests.filter((url) => !url.startsWith(origin + '/') && !/^(blob|data):/.test(url));
    assert.deepEqual(elsewhere, []);
    assert.ok(requests.some((url) => url.endsWith('/tambri.wasm')));
    const scripts = await page.locator('script').evaluateAll((all) => all.map((script) => script.src));
    assert.ok(scripts.every((source) => source.startsWith(origin + '/')), scripts.join(' '));
    await context.close();
  });

  test('every control gives the keys back to the screen once it has done its work', async () => {
    const context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await openPage(context, suite.server.url);
    await uploadFiles(page, { 'HOUSE.IMG': headlessRun('1\nn5\n3\n1sHOUSE\n').files['HOUSE.IMG'] });
    await page.locator('#file-list tr[data-name="HOUSE.IMG"]').waitFor();
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    const states = () => page.evaluate(() => ['sound', 'square', 'nearest', 'aspect', 'palette', 'background', 'scale']
      .map((id) => { const control = document.getElementById(id); return control.type === 'checkbox' ? control.checked : control.value; })
      .concat([document.fullscreenElement !== null]));
    const row = (title) => page.locator('#file-list tr[data-name="HOUSE.IMG"]').getByTitle(title, { exact: true });
    const chooseWith = (files) => async (button) => {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.locator(button).click()]);
      await chooser.setFiles(files);
    };
    const zip = await downloadsOf(page, () => page.locator('#download-all').click());
    const controls = [
      ['Screenshot', (use) => use.locator('#screenshot').click()],
      ['Sound', (use) => use.locator('#sound').click()],
      ['Square pixels', (use) => use.locator('#square').click()],
      ['Fullscreen', (use) => use.locator('#fullscreen').click()],
      ['Keys', (use) => use.locator('#keypad-switch').click()],
      ['⤓', () => row('Download HOUSE.IMG').click()],
      ['PNG', () => row('Download HOUSE.IMG as a PNG').click()],
      ['✕', () => row('Delete HOUSE.IMG').click()],
      ['Undo', (use) => use.locator('#status button', { hasText: 'Undo' }).click()],
      ['Upload…', () => chooseWith([{ name: 'NOTE.TXT', mimeType: 'text/plain', buffer: Buffer.from('note') }])('#upload-button')],
      ['Download all', (use) => use.locator('#download-all').click()],
      ['Restore…', () => chooseWith([{ name: zip.name, mimeType: 'application/zip', buffer: zip.bytes }])('#restore-button')],
      ['Palette', (use) => use.locator('#palette').selectOption('1')],
      ['Background', (use) => use.locator('#background').selectOption('9')],
      ['Nearest colours', (use) => use.locator('#nearest').click()],
      ['PNG scale', (use) => use.locator('#scale').selectOption('4')],
      ['4:3 pixels', (use) => use.locator('#aspect').click()],
    ];
    page.on('dialog', (dialog) => dialog.accept());
    for (const [name, use] of controls) {
      await use(page);
      await page.waitForFunction(() => document.activeElement.id === 'canvas', null, { timeout: 3000 })
        .catch(() => assert.fail(`${name} kept the focus`));
      await page.waitForTimeout(100);
      const before = { downloads, states: await states() };
      // Enter and Space go to the program (a blank line: the menu again), not to the control.
      await page.keyboard.press('Space');
      await page.keyboard.press('Enter');
      await page.keyboard.type('q');
      await waitForKey(page);
      assert.equal(await menuLine(page), 'CHOOSE :q', `after ${name}, the keys reached the program`);
      await page.keyboard.press('Backspace');
      await waitForKey(page);
      await page.waitForTimeout(100);
      assert.deepEqual({ downloads, states: await states() }, before, `after ${name}, Enter and Space pressed nothing`);
      // The screen fills the display, over the controls; it goes back for the next.
      if (before.states.at(-1)) await page.evaluate(() => document.exitFullscreen());
    }
    await context.close();
  });

  test('Shift+Tab takes the keys out of the screen, which says so, and a click gives them back', async () => {
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    assert.equal(await page.locator('#unfocused').isVisible(), false);
    await page.keyboard.press('Shift+Tab');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'canvas');
    assert.equal(await page.locator('#unfocused').isVisible(), true, 'the screen shows that it has not the keys');
    assert.match(await page.locator('#unfocused').textContent(), /Click to type/);
    // Every control is reached from the keyboard, the file panel's too.
    const reached = new Set();
    for (let step = 0; step < 40; ++step) {
      reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
      await page.keyboard.press('Shift+Tab');
    }
    for (const id of ['upload-button', 'download-all', 'restore-button', 'palette', 'screenshot', 'sound', 'keypad-switch']) {
      assert.ok(reached.has(id), `${id} is reached from the keyboard`);
    }
    await page.locator('#canvas').click({ position: { x: 5, y: 5 } });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
    assert.equal(await page.locator('#unfocused').isVisible(), false);
    await typeScript(page, '7');
    assert.equal(await menuLine(page), 'CHOOSE :7');
    await context.close();
  });

  test('closing the page asks first while a picture is under way, and not at the menu', async () => {
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    const questionOnClose = async () => {
      const asked = page.waitForEvent('dialog', { timeout: 2000 }).then((dialog) => {
        dialog.dismiss();
        return dialog.type();
      }, () => null);
      await page.close({ runBeforeUnload: true });
      return asked;
    };
    await typeScript(page, '1\nn5\n3\n1');
    assert.equal(await questionOnClose(), 'beforeunload');
    assert.equal(page.isClosed(), false, 'the page stays when the question is answered no');
    // Back at the menu, nothing is under way.
    await typeScript(page, 'ey');
    await waitForScreen(page, (text) => text.includes('CHOOSE'));
    assert.equal(await questionOnClose(), null);
    await page.waitForEvent('close', { timeout: 5000 }).catch(() => {});
    assert.equal(page.isClosed(), true);
    await context.close();
  });

  test('a page left waiting stops the blink with the cursor lit, and a key blinks it again', async () => {
    const context = await suite.browser.newContext();
    await context.addInitScript(() => {
      window.timers = 0;
      const setTimer = window.setTimeout;
      window.setTimeout = function (...args) {
        window.timers += 1;
        return setTimer.apply(this, args);
      };
    });
    const page = await openPage(context, suite.server.url);
    // The cursor is lit when its cell on the canvas differs from the native --png, which
    // leaves the blinking cursor out.
    const native = await decodePng(page, headlessRun('').png);
    const cursorLit = async () => {
      const [row, column] = (await page.evaluate(() => window.tambri.cursor())).split(' ').map(Number);
      const shown = await canvasAtPcResolution(page, native.width);
      let differing = 0;
      for (let y = (row - 1) * 8; y < row * 8; ++y) {
        for (let x = (column - 1) * 8; x < column * 8; ++x) {
          const at = (y * native.width + x) * 3;
          if ([0, 1, 2].some((channel) => shown.rgb[at + channel] !== native.rgb[at + channel])) ++differing;
        }
      }
      return differing > 0;
    };
    await page.waitForTimeout(10500);
    const timers = await page.evaluate(() => window.timers);
    await page.waitForTimeout(2000);
    assert.equal(await page.evaluate(() => window.timers), timers, 'no timer while the page waits, long after the last key');
    assert.equal(await cursorLit(), true, 'the cursor stays lit');
    await typeScript(page, '1');
    await page.waitForTimeout(1000);
    assert.ok(await page.evaluate(() => window.timers) >= timers + 3, 'the cursor blinks again after a key');
    await context.close();
  });
});
