// The page on a phone, by touch alone: the keys by touch, taps on the image maker's grid and
// the system keyboard's typing (insertText, no key events), upright and on its side, where the
// keys by touch never cover the screen.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  canvasDifferences, decodePng, headlessRun, kPhoneLandscape, kPhonePortrait, openPage, pointOfPcPixel,
  serverAndBrowserForSuite, waitForKey, waitForScreen,
} from './support.mjs';

// The image maker's enlarged grid is centred on (121, 91), 6 pixels from one cell to the
// next: a 4 by 3 image's cell (x, y) is centred on (112 + 6x, 85 + 6y).
const cellCentre = (x, y) => [121 - 3 * 4 + 6 * x + 3, 91 - 3 * 3 + 6 * y + 3];

// Three cells painted, each first tapped on the grid: [cell x, cell y, colour].
const kPainted = [[1, 0, '1'], [3, 2, '2'], [0, 2, '3']];
// The same picture made with the keys alone, saved as PHONE and got back after a reload.
const kNativeMade = '1\nn4\n3\n{Right}1{Right 2}{Down 2}2{Left 3}3sPHONE\n';
const kNativeGot = '1\noPHONE\n';

async function tapKey(page, key) {
  await page.locator(`#keypad button[data-key="${key}"]`).tap();
}
async function tapKeys(page, keys) {
  for (const key of keys) await tapKey(page, key);
  await waitForKey(page);
}
// Letters and names through the system keyboard: the "abc" key raises it, and it types.
async function typeBySystemKeyboard(page, text) {
  if (await page.evaluate(() => document.activeElement.id !== 'typing')) await page.locator('#system-keys').tap();
  await page.keyboard.insertText(text);
  await waitForKey(page);
}
async function tapCell(page, x, y) {
  const point = await pointOfPcPixel(page, ...cellCentre(x, y));
  await page.touchscreen.tap(point.x, point.y);
  await waitForKey(page);
}

// Counts key events, which a phone's touch and system keyboard must do without.
function countKeyEvents() {
  window.keyEvents = 0;
  for (const type of ['keydown', 'keypress', 'keyup']) window.addEventListener(type, () => { window.keyEvents += 1; }, true);
}

// Makes, saves, reloads and gets back the picture by touch; `check` runs after every step.
async function drawSaveAndGetBack(page, check) {
  await check('opened');
  await tapKeys(page, ['1', 'Enter', 'N']);
  await check('the image maker asks for the size');
  await tapKeys(page, ['4', 'Enter', '3', 'Enter']);
  await check('a new 4 by 3 image');
  for (const [x, y, colour] of kPainted) {
    await tapCell(page, x, y);
    await check(`cell (${x}, ${y}) tapped`);
    await tapKeys(page, [colour]);
    await check(`cell (${x}, ${y}) painted`);
  }
  await typeBySystemKeyboard(page, 's');
  await check('Save asks for a name, the system keyboard up');
  await typeBySystemKeyboard(page, 'PHONE');
  await tapKeys(page, ['Enter']);
  await check('saved');
  await page.evaluate(() => window.tambri.whenStored());
  await page.reload();
  await waitForScreen(page, (text) => text.includes('CHOOSE'));
  await waitForKey(page);
  await check('reloaded');
  await tapKeys(page, ['1', 'Enter']);
  await typeBySystemKeyboard(page, 'oPHONE');
  await tapKeys(page, ['Enter']);
  await check('got back');
}

describe('a phone, by touch', () => {
  const suite = serverAndBrowserForSuite();

  test('upright: a picture drawn, saved and got back by taps and the system keyboard alone', async () => {
    const made = headlessRun(kNativeMade);
    assert.ok(made.files['PHONE.IMG'], 'the native run saved PHONE.IMG');
    const expected = headlessRun(kNativeGot, { 'PHONE.IMG': made.files['PHONE.IMG'] });
    const context = await suite.browser.newContext(kPhonePortrait);
    await context.addInitScript(countKeyEvents);
    const page = await openPage(context, suite.server.url);
    try {
      assert.equal(await page.locator('#keypad').isVisible(), true, 'the keys by touch are offered');
      const viewport = page.viewportSize();
      await drawSaveAndGetBack(page, async (step) => {
        // Nothing runs off the page: the header, the screen and the keys are inside it.
        for (const selector of ['header', '#screen', '#keypad']) {
          const box = await page.locator(selector).boundingBox();
          assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.5 &&
            box.y + box.height <= viewport.height + 0.5, `${step}: ${selector} ${JSON.stringify(box)} is outside the page`);
        }
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), viewport.width, `${step}: the page scrolls sideways`);
        assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0], `${step}: the page has scrolled`);
      });
      assert.equal(await page.evaluate(() => window.tambri.screenPixels()), expected.pixels);
      const differing = await canvasDifferences(page, await decodePng(page, expected.png));
      assert.equal(differing.count, 0, `${differing.count} pixels differ, the first at ${differing.first}`);
      // Each key of the keypad is a finger's width at least.
      for (const box of await page.locator('#keypad button').evaluateAll((keys) => keys.map((key) => key.getBoundingClientRect().toJSON()))) {
        assert.ok(box.width >= 44 && box.height >= 44, `a key of ${box.width} by ${box.height}`);
      }
      assert.equal(await page.evaluate(() => window.keyEvents), 0, 'no key events');
    } finally {
      await context.close();
    }
  });

  test('on its side: the keys by touch sit beside the screen and never cover it, at every step', async () => {
    const made = headlessRun(kNativeMade);
    const expected = headlessRun(kNativeGot, { 'PHONE.IMG': made.files['PHONE.IMG'] });
    const context = await suite.browser.newContext(kPhoneLandscape);
    const page = await openPage(context, suite.server.url);
    try {
      await drawSaveAndGetBack(page, async (step) => {
        const screen = await page.locator('#screen').boundingBox();
        const keypad = await page.locator('#keypad').boundingBox();
        assert.ok(keypad, `${step}: the keys by touch are shown`);
        const apart = keypad.x >= screen.x + screen.width || keypad.x + keypad.width <= screen.x ||
          keypad.y >= screen.y + screen.height || keypad.y + keypad.height <= screen.y;
        assert.ok(apart, `${step}: the keys ${JSON.stringify(keypad)} overlap the screen ${JSON.stringify(screen)}`);
        assert.ok(keypad.x >= screen.x + screen.width, `${step}: the keys are not beside the screen`);
      });
      assert.equal(await page.evaluate(() => window.tambri.screenPixels()), expected.pixels);
    } finally {
      await context.close();
    }
  });
});
