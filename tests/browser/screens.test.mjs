// The key scripts of the headless tests, typed on the page as real key events, give the screens
// the native headless run gives: the same text, the same pixels, and the canvas shows them.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  canvasDifferences, decodePng, headlessRun, openPage, pointOfPcPixel, typeScript, uploadFiles, waitForKey,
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
        const differing = await canvasDifferences(page, await decodePng(page, expected.png));
        assert.equal(differing.count, 0, `${differing.count} pixels differ, the first at ${differing.first}`);
      } finally {
        await context.close();
      }
    });
  }
});

describe('the pointer on the image maker\'s grid', () => {
  const suite = serverAndBrowserForSuite();

  // The enlarged grid is centred on (121, 91), 6 pixels from one cell to the next: a 40 by 30
  // image's cell (x, y) is centred on (4 + 6x, 4 + 6y).
  const cellCentre = (x, y) => [121 - 3 * 40 + 6 * x + 3, 91 - 3 * 30 + 6 * y + 3];
  const kNewImage = '1\nn40\n30\n';

  test('a click on each corner cell of a 40 by 30 grid puts the cursor there, as the arrow keys do', async () => {
    // Clicked in this order, each against the native program moved there with the arrow keys.
    const corners = [
      { cell: [39, 29], keys: '{Right 39}{Down 29}' },
      { cell: [39, 0], keys: '{Right 39}' },
      { cell: [0, 29], keys: '{Down 29}' },
      { cell: [0, 0], keys: '{Down 29}{Up 29}' },
    ];
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    try {
      // At the menu a click is nothing: the program still waits for its choice.
      const menu = await page.evaluate(() => window.tambri.screenText());
      const middle = await pointOfPcPixel(page, 320, 100, 640);
      await page.mouse.click(middle.x, middle.y);
      await waitForKey(page);
      assert.equal(await page.evaluate(() => window.tambri.screenText()), menu);
      await typeScript(page, kNewImage);
      const start = await page.evaluate(() => window.tambri.screenPixels());
      assert.equal(start, headlessRun(kNewImage).pixels);
      // Off the grid (the actual-size view) and off the picture (the border), nothing moves.
      for (const point of [await pointOfPcPixel(page, 281, 18), { x: 2, y: 2 }]) {
        await page.mouse.click(point.x, point.y);
        await waitForKey(page);
        assert.equal(await page.evaluate(() => window.tambri.screenPixels()), start);
      }
      for (const corner of corners) {
        const expected = headlessRun(kNewImage + corner.keys);
        const point = await pointOfPcPixel(page, ...cellCentre(...corner.cell));
        await page.mouse.click(point.x, point.y);
        await waitForKey(page);
        assert.equal(await page.evaluate(() => window.tambri.screenPixels()), expected.pixels, `cell ${corner.cell}`);
        const differing = await canvasDifferences(page, await decodePng(page, expected.png));
        assert.equal(differing.count, 0, `cell ${corner.cell}: ${differing.count} pixels differ, the first at ${differing.first}`);
      }
      // Painting is still the digit keys: the cell clicked last takes the colour typed.
      await typeScript(page, '2');
      assert.equal(await page.evaluate(() => window.tambri.screenPixels()), headlessRun(kNewImage + '{Down 29}{Up 29}2').pixels);
    } finally {
      await context.close();
    }
  });
});
