// The program's folder in the browser: kept across a reload, downloaded byte for byte as the
// native program writes it, uploaded under DOS names, converted with the converter's own code,
// and the screenshots the window writes.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  decodePng, downloadsOf, headlessRun, openPage, tambriImg, temporaryFolder, typeScript,
  uploadFiles, waitForKey, waitForScreen,
  serverAndBrowserForSuite,
} from './support.mjs';

// A 5 by 3 image painted and saved as HOUSE (as the image maker's round-trip test paints it).
const kPaintAndSave = '1\nn5\n3\n1{Right}2{Right}3{Right}7{Down}{Left}2{Down}{Home}{Down 2}3sHOUSE\n';

function fileRow(page, name) {
  return page.locator(`#file-list tr[data-name="${name}"]`);
}

async function listedNames(page) {
  return page.locator('#file-list tr').evaluateAll((rows) => rows.map((row) => row.dataset.name));
}

// The converter run natively in a folder of its own; returns the output's bytes.
function converted(inputName, input, outputName, options) {
  const folder = temporaryFolder();
  try {
    writeFileSync(join(folder, inputName), input);
    const command = outputName.endsWith('.png') ? 'to-png' : 'from-png';
    execFileSync(tambriImg, [command, inputName, outputName, ...options], { cwd: folder, stdio: 'pipe' });
    return readFileSync(join(folder, outputName));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

describe('files in the browser', () => {
  const suite = serverAndBrowserForSuite();
  let context;
  let page;

  test('an image saved on the page stays after a reload and downloads as the native Save writes it', async () => {
    const expected = headlessRun(kPaintAndSave).files['HOUSE.IMG'];
    assert.ok(expected, 'the native run saved HOUSE.IMG');
    context = await suite.browser.newContext();
    page = await openPage(context, suite.server.url);
    await typeScript(page, kPaintAndSave);
    await page.evaluate(() => window.tambri.whenStored());

    await page.reload();
    await waitForScreen(page, (text) => text.includes('CHOOSE'));
    await fileRow(page, 'HOUSE.IMG').waitFor();
    assert.deepEqual(await listedNames(page), ['HOUSE.IMG']);
    assert.equal(await fileRow(page, 'HOUSE.IMG').locator('.size').textContent(), String(expected.length));
    const download = await downloadsOf(page, () => fileRow(page, 'HOUSE.IMG').getByTitle('Download HOUSE.IMG', { exact: true }).click());
    assert.equal(download.name, 'HOUSE.IMG');
    assert.deepEqual(download.bytes, expected);
  });

  test("an image becomes the converter's PNG, and that PNG the same image again", async () => {
    const image = headlessRun(kPaintAndSave).files['HOUSE.IMG'];
    const options = ['--palette', '1', '--background', '1', '--scale', '4', '--aspect'];
    const expectedPng = converted('HOUSE.IMG', image, 'house.png', options);
    await page.locator('#palette').selectOption('1');
    await page.locator('#background').selectOption('1');
    await page.locator('#scale').selectOption('4');
    await page.locator('#aspect').check();
    const png = await downloadsOf(page, () => fileRow(page, 'HOUSE.IMG').getByTitle('Download HOUSE.IMG as a PNG').click());
    assert.equal(png.name, 'HOUSE.png');
    assert.deepEqual(png.bytes, expectedPng);

    // At its own size, the PNG uploaded under another name comes back as that name's image,
    // as the converter's from-png makes it: the image saved.
    await page.locator('#scale').selectOption('1');
    await page.locator('#aspect').uncheck();
    const plain = await downloadsOf(page, () => fileRow(page, 'HOUSE.IMG').getByTitle('Download HOUSE.IMG as a PNG').click());
    const expectedImage = converted('picture.png', plain.bytes, 'PICTURE.IMG', ['--palette', '1', '--background', '1']);
    assert.deepEqual(expectedImage, image);
    assert.match(await uploadFiles(page, { 'picture.png': plain.bytes }), /picture\.png as PICTURE\.IMG/);
    await fileRow(page, 'PICTURE.IMG').waitFor();
    const back = await downloadsOf(page, () => fileRow(page, 'PICTURE.IMG').getByTitle('Download PICTURE.IMG', { exact: true }).click());
    assert.deepEqual(back.bytes, expectedImage);
  });

  test('uploads take DOS names, refuse names DOS refuses, and Get loads them', async () => {
    const house = headlessRun(kPaintAndSave).files['HOUSE.IMG'];
    assert.match(await uploadFiles(page, { 'Landscape.img': house }), /Landscape\.img as LANDSCAP\.IMG/);
    await fileRow(page, 'LANDSCAP.IMG').waitFor();

    assert.match(await uploadFiles(page, { 'my file.img': '1' }), /"my file\.img" is no DOS file name/);
    assert.ok(await page.locator('#status.problem').isVisible());
    assert.deepEqual(await listedNames(page), ['HOUSE.IMG', 'LANDSCAP.IMG', 'PICTURE.IMG']);

    // Get finds it by its DOS name, typed in any case, and shows the picture saved.
    const expected = headlessRun('1\nolandscap\n', { 'LANDSCAP.IMG': house });
    await page.locator('#canvas').focus();
    await typeScript(page, '1\nolandscap\n');
    assert.equal(await page.evaluate(() => window.tambri.screenPixels()), expected.pixels);
    await page.reload();
    await waitForScreen(page, (text) => text.includes('CHOOSE'));
  });

  test('files dropped on the panel are stored as uploads are', async () => {
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(['DROPPED'], 'dropped.txt'));
      const panel = document.getElementById('files');
      panel.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      panel.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await fileRow(page, 'DROPPED.TXT').waitFor();
    const dropped = await downloadsOf(page, () => fileRow(page, 'DROPPED.TXT').getByTitle('Download DROPPED.TXT', { exact: true }).click());
    assert.equal(dropped.bytes.toString(), 'DROPPED');
    await fileRow(page, 'DROPPED.TXT').getByTitle('Delete DROPPED.TXT').click();
    await fileRow(page, 'DROPPED.TXT').waitFor({ state: 'detached' });
  });

  test('a deleted file stays deleted after a reload', async () => {
    await fileRow(page, 'LANDSCAP.IMG').getByTitle('Delete LANDSCAP.IMG').click();
    await fileRow(page, 'LANDSCAP.IMG').waitFor({ state: 'detached' });
    await page.evaluate(() => window.tambri.whenStored());
    await page.reload();
    await waitForScreen(page, (text) => text.includes('CHOOSE'));
    await fileRow(page, 'HOUSE.IMG').waitFor();
    assert.deepEqual(await listedNames(page), ['HOUSE.IMG', 'PICTURE.IMG']);
  });

  test('Ctrl+F5 downloads the screenshots the window writes, and the key never reaches the program', async () => {
    const keys = '1\nn10\n8\n3{Right}2{F2}';
    const expected = headlessRun(keys);
    await page.locator('#canvas').focus();
    await typeScript(page, keys);
    const before = await page.evaluate(() => window.tambri.screenPixels());
    const [native, monitor] = await downloadsOf(page, () => page.keyboard.press('Control+F5'), 2);
    assert.equal(native.name, 'tambri-0001.png');
    assert.equal(monitor.name, 'tambri-0001-1600x1200.png');
    assert.deepEqual(native.bytes, expected.png);
    const large = await decodePng(page, monitor.bytes);
    assert.deepEqual([large.width, large.height], [1600, 1200]);
    // A 320 x 200 pixel is 5 x 6 there: the centre of each shows the pixel's colour.
    const small = await decodePng(page, native.bytes);
    for (const [x, y] of [[0, 0], [106, 82], [319, 199], [160, 100]]) {
      const at = (y * 320 + x) * 3;
      const largeAt = ((y * 6 + 3) * 1600 + x * 5 + 2) * 3;
      assert.deepEqual(large.rgb.slice(largeAt, largeAt + 3), small.rgb.slice(at, at + 3), `pixel (${x}, ${y})`);
    }
    await waitForKey(page);
    assert.equal(await page.evaluate(() => window.tambri.screenPixels()), before);

    const [second] = await downloadsOf(page, () => page.locator('#screenshot').click(), 2);
    assert.equal(second.name, 'tambri-0002.png');
    await context.close();
  });
});
