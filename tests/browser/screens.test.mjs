// The key scripts of the headless tests, typed on the page as real key events, give the screens
// the native headless run gives: the same text, the same pixels, and the canvas shows them.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  canvasAtPcResolution, decodePng, headlessRun, openPage, typeScript, uploadFiles,
  serverAndBrowserForSuite,
} from './support.mjs';

// A file as Save writes it: 152, W, H, then the given leading words and zeros up to 152.
function savedFile(width, height, words) {
  const numbers = [152, width, height, ...words];
  while (numbers.length < 155) numbers.push(0);
  return numbers.map((number) => number + '\r\n').join('');
}

const kCases = [
  {
    name: 'image maker: a new 10 by 8 image, three cells painted, F1 and F2',
    keys: '1\nn10\n8\n3{Right}2{Right}1{Down}3{F1}{F2}',
    graphics: true,
  },
  {
    name: 'image maker: an image got back from its file',
    keys: '1\nosmall\n',
    files: { 'SMALL.IMG': savedFile(2, 2, [4, 2, 208 + 32 * 256]) },
    graphics: true,
  },
  {
    name: 'editor setup, its answers typed',
    keys: '2\n\n\n\nY1\n2\n',
  },
  {
    name: 'authoring setup, its answers typed',
    keys: '3\n\n21\n\n',
  },
  {
    name: "image maker's failure screen: Get of a block wider than the screen",
    keys: '1\nobad\n',
    files: { 'BAD.IMG': savedFile(2, 2, [400, 2]) },
    failureScreen: true,
  },
];

describe('screens as the headless run gives them', () => {
  const suite = serverAndBrowserForSuite();

  for (const row of kCases) {
    test(row.name, async () => {
      const expected = headlessRun(row.keys, row.files);
      const context = await suite.browser.newContext();
      const page = await openPage(context, suite.server.url);
      try {
        await uploadFiles(page, row.files || {});
        await page.locator('#canvas').focus();
        await typeScript(page, row.keys);

        assert.equal(await page.evaluate(() => window.tambri.screenText()), expected.screen);
        assert.equal(await page.evaluate(() => window.tambri.screenPixels()), expected.pixels);
        if (row.graphics) assert.notEqual(expected.pixels, '', 'the run ends in the graphics mode');
        if (row.failureScreen) assert.match(expected.screen, /ERROR DETECTED/);

        // The canvas itself, read back at the mode's own resolution, shows what the native
        // --png shows, but for the blinking cursor's cell.
        const native = await decodePng(page, expected.png);
        const shown = await canvasAtPcResolution(page, native.width);
        assert.ok(shown.scale >= 2, 'the canvas is large enough to read back');
        const cursor = (await page.evaluate(() => window.tambri.cursor())).split(' ').map(Number);
        const cellWidth = 8;
        let differing = 0;
        let first = '';
        for (let y = 0; y < native.height; ++y) {
          for (let x = 0; x < native.width; ++x) {
            const inCursorCell = cursor.length === 2 && Math.floor(y / 8) + 1 === cursor[0] &&
              Math.floor(x / cellWidth) + 1 === cursor[1];
            if (inCursorCell) continue;
            const at = (y * native.width + x) * 3;
            const same = [0, 1, 2].every((channel) => shown.rgb[at + channel] === native.rgb[at + channel]);
            if (!same) {
              if (!first) first = `(${x}, ${y}): canvas ${shown.rgb.slice(at, at + 3)}, native ${native.rgb.slice(at, at + 3)}`;
              ++differing;
            }
          }
        }
        assert.equal(differing, 0, `${differing} pixels differ, the first at ${first}`);
      } finally {
        await context.close();
      }
    });
  }
});
