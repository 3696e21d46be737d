// The program's folder in the browser: kept across a reload, downloaded byte for byte as the
// native program writes it, uploaded under DOS names, converted with the converter's own code,
// and the screenshots the window writes.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  chooseFiles, decodePng, downloadsOf, headlessRun, openPage, tambriImg, temporaryFolder, typeScript,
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
    assert.equal(await fileRow(page, 'HOUSE.IMG').locator('.size').textContent(), `${expected.length} bytes`);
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
    assert.deepEqual(await uploadFiles(page, { 'picture.png': plain.bytes }), ['Stored picture.png as PICTURE.IMG.']);
    await fileRow(page, 'PICTURE.IMG').waitFor();
    const back = await downloadsOf(page, () => fileRow(page, 'PICTURE.IMG').getByTitle('Download PICTURE.IMG', { exact: true }).click());
    assert.deepEqual(back.bytes, expectedImage);
  });

  test('uploads take DOS names, refuse names DOS refuses saying what would do, and Get loads them', async () => {
    const house = headlessRun(kPaintAndSave).files['HOUSE.IMG'];
    // Each file of an upload gets its own line: the refused one stops none of the others.
    const lines = await uploadFiles(page, { 'Landscape.img': house, 'HOUSE (1).IMG': '1', 'notes.txt': 'notes' });
    assert.deepEqual(lines, [
      'Stored Landscape.img as LANDSCAP.IMG.',
      '"HOUSE (1).IMG" is no DOS file name: it holds a blank. Renamed "HOUSE(1).IMG", it would be stored as HOUSE(1).IMG.',
      'Stored notes.txt as NOTES.TXT.',
    ]);
    assert.equal(await page.locator('#status p.problem').count(), 1);
    await fileRow(page, 'LANDSCAP.IMG').waitFor();
    await fileRow(page, 'NOTES.TXT').getByTitle('Delete NOTES.TXT').click();
    await fileRow(page, 'NOTES.TXT').waitFor({ state: 'detached' });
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

// A zip made by Python's zipfile, for what Download all never makes: [name, bytes] members, or
// [name, { size_bytes }] for a member of that many zeros. Returns its bytes.
function zipMadeElsewhere(members) {
  const folder = temporaryFolder();
  try {
    const script = [
      'import json, sys, zipfile',
      'members = json.load(sys.stdin)',
      'with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:',
      '    for name, content in members:',
      '        if isinstance(content, dict):',
      '            with archive.open(name, "w", force_zip64=False) as member:',
      '                for _ in range(content["size_bytes"] // 1048576): member.write(bytes(1048576))',
      '        else:',
      '            archive.writestr(name, bytes.fromhex(content))',
    ].join('\n');
    const input = JSON.stringify(members.map(([name, content]) =>
      [name, typeof content === 'object' && !Buffer.isBuffer(content) ? content : Buffer.from(content).toString('hex')]));
    execFileSync('python3', ['-c', script, join(folder, 'made.zip')], { input });
    return readFileSync(join(folder, 'made.zip'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The names and contents of a zip, as Python's zipfile reads them.
function zipContents(bytes) {
  const folder = temporaryFolder();
  try {
    writeFileSync(join(folder, 'read.zip'), bytes);
    const script = 'import json, sys, zipfile\n' +
      'archive = zipfile.ZipFile(sys.argv[1])\n' +
      'print(json.dumps({info.filename: archive.read(info).hex() for info in archive.infolist()}))';
    const listed = JSON.parse(execFileSync('python3', ['-c', script, join(folder, 'read.zip')]).toString());
    return Object.fromEntries(Object.entries(listed).map(([name, hex]) => [name, Buffer.from(hex, 'hex')]));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

describe('files that cannot silently vanish', () => {
  const suite = serverAndBrowserForSuite();

  async function downloadOf(page, name) {
    return (await downloadsOf(page, () => fileRow(page, name).getByTitle('Download ' + name, { exact: true }).click())).bytes;
  }
  const restore = (page, zip, name = 'tambri-files.zip') =>
    chooseFiles(page, '#restore', [{ name, mimeType: 'application/zip', buffer: zip }]);

  test('Download all, every file deleted, and Restore give the same files byte for byte', async () => {
    const files = {
      'HOUSE.IMG': headlessRun(kPaintAndSave).files['HOUSE.IMG'],
      'TMB.INI': headlessRun('2\n\n\n\nY1\n2\n\n').files['TMB.INI'],
      'BYTES.DAT': Buffer.from(Array.from({ length: 256 }, (_, at) => at)),
    };
    assert.ok(files['TMB.INI'], 'the native setup wrote TMB.INI');
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    try {
      await uploadFiles(page, files);
      // The panel says whether the browser keeps the files for good, and the space they take.
      await page.locator('#storage', { hasText: 'free' }).waitFor();
      assert.match(await page.locator('#storage').textContent(),
        /^The browser (keeps these files until you delete them|may delete these files when space runs short: Download all keeps a copy)\. [\d.]+ (bytes|KB|MB) used, [\d.]+ (bytes|KB|MB|GB) free\.$/);
      const zip = await downloadsOf(page, () => page.locator('#download-all').click());
      assert.equal(zip.name, 'tambri-files.zip');
      assert.deepEqual(zipContents(zip.bytes), files, 'another zip reader finds every file in it');

      for (const name of Object.keys(files)) {
        await fileRow(page, name).getByTitle('Delete ' + name).click();
        await fileRow(page, name).waitFor({ state: 'detached' });
      }
      assert.deepEqual(await restore(page, zip.bytes), ['Restored 3 files from tambri-files.zip: BYTES.DAT, HOUSE.IMG, TMB.INI.']);
      for (const [name, bytes] of Object.entries(files)) assert.deepEqual(await downloadOf(page, name), bytes, name);

      // Restoring over files of the same names asks first; no keeps them.
      await uploadFiles(page, { 'HOUSE.IMG': 'changed' });
      const answers = [];
      page.on('dialog', (dialog) => {
        answers.push(dialog.message());
        return answers.length === 1 ? dialog.dismiss() : dialog.accept();
      });
      assert.deepEqual(await restore(page, zip.bytes), ['Nothing was restored from tambri-files.zip.']);
      assert.match(answers[0], /replaces BYTES\.DAT, HOUSE\.IMG, TMB\.INI/);
      assert.equal((await downloadOf(page, 'HOUSE.IMG')).toString(), 'changed');
      await restore(page, zip.bytes);
      assert.deepEqual(await downloadOf(page, 'HOUSE.IMG'), files['HOUSE.IMG']);
    } finally {
      await context.close();
    }
  });

  test('a zip with a name DOS refuses, a path, or a file of 100 MB is refused, and nothing is written', async () => {
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    try {
      await uploadFiles(page, { 'KEEP.IMG': 'kept' });
      const cases = [
        [[['GOOD.IMG', '1'], ['my file.img', '2']], /"my file\.img" in it is no DOS file name: it holds a blank/],
        [[['GOOD.IMG', '1'], ['../UP.IMG', '2']], /"\.\.\/UP\.IMG", a name with a folder/],
        [[['GOOD.IMG', '1'], ['PICTURES/HOUSE.IMG', '2']], /"PICTURES\/HOUSE\.IMG", a name with a folder/],
        [[['GOOD.IMG', '1'], ['HUGE.IMG', { size_bytes: 100 * 1024 * 1024 }]], /"HUGE\.IMG" in it is 100 MB, and the page takes files of up to 64 KB/],
      ];
      for (const [members, problem] of cases) {
        const lines = await restore(page, zipMadeElsewhere(members), 'bad.zip');
        assert.equal(lines.length, 1);
        assert.match(lines[0], /^"bad\.zip" is not restored: .*Nothing was changed\.$/);
        assert.match(lines[0], problem);
        assert.equal(await page.locator('#status p.problem').count(), 1);
        assert.deepEqual(await listedNames(page), ['KEEP.IMG']);
      }
    } finally {
      await context.close();
    }
  });

  test('deleting a file and replacing one by an upload can be undone', async () => {
    const context = await suite.browser.newContext();
    const page = await openPage(context, suite.server.url);
    try {
      await uploadFiles(page, { 'A.IMG': 'one' });
      assert.deepEqual(await uploadFiles(page, { 'a.img': 'two' }), ['Stored a.img as A.IMG, replacing the one there was.Undo']);
      assert.equal((await downloadOf(page, 'A.IMG')).toString(), 'two');
      await page.locator('#status button', { hasText: 'Undo' }).click();
      await page.locator('#status p', { hasText: 'A.IMG is as it was before.' }).waitFor();
      assert.equal((await downloadOf(page, 'A.IMG')).toString(), 'one');

      await fileRow(page, 'A.IMG').getByTitle('Delete A.IMG').click();
      await fileRow(page, 'A.IMG').waitFor({ state: 'detached' });
      await page.locator('#status button', { hasText: 'Undo' }).click();
      await fileRow(page, 'A.IMG').waitFor();
      assert.equal((await downloadOf(page, 'A.IMG')).toString(), 'one');
      await page.evaluate(() => window.tambri.whenStored());
      await page.reload();
      await fileRow(page, 'A.IMG').waitFor();
    } finally {
      await context.close();
    }
  });

  test('a file larger than the PC could use is refused, and a refusal is in sight however long the list', async () => {
    const context = await suite.browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await openPage(context, suite.server.url);
    try {
      const many = {};
      for (let number = 1; number <= 30; ++number) many[`F${String(number).padStart(2, '0')}.IMG`] = String(number);
      await uploadFiles(page, many);
      assert.equal((await listedNames(page)).length, 30);
      // The list runs past the panel's bottom; the panel is scrolled down to its buttons.
      assert.ok(await page.locator('#files').evaluate((panel) => panel.scrollHeight > panel.clientHeight), 'the list is longer than the panel');
      await page.locator('#upload-button').scrollIntoViewIfNeeded();

      assert.deepEqual(await uploadFiles(page, { 'photo.png': Buffer.alloc(5 * 1024 * 1024) }),
        ['"photo.png" is too large: 5.0 MB, and the page takes files of up to 64 KB (the program\'s own are a few KB at most).']);
      const message = await page.locator('#status p.problem').boundingBox();
      const panel = await page.locator('#files').boundingBox();
      assert.ok(message.y >= Math.max(0, panel.y) && message.y + message.height <= Math.min(800, panel.y + panel.height),
        `the message at ${JSON.stringify(message)} is out of sight`);
      const shown = await page.locator('#status p.problem').evaluate((line) => {
        const box = line.getBoundingClientRect();
        return document.elementFromPoint(box.left + 5, box.top + box.height / 2) === line;
      });
      assert.ok(shown, 'the message is covered');
      assert.equal((await listedNames(page)).length, 30);
    } finally {
      await context.close();
    }
  });
});
