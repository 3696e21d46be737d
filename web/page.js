// The page around the program: the canvas, the keyboard and the keys by touch, the pointer, the
// sound, the folder kept in the browser, the file panel and the page's own updates. The program
// itself (tambri.js and tambri.wasm, built from the same C++ as the window) draws, decides and
// converts; this only carries things across.
'use strict';

(() => {
  // The program's WebAssembly is fetched and compiled from the start, while tambri.js (which
  // runs after this script) is read.
  const compiling = typeof WebAssembly === 'object' && WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch('tambri.wasm', { credentials: 'same-origin' }))
    : null;
  if (compiling) compiling.catch(() => {});
  const element = (id) => document.getElementById(id);
  const canvas = element('canvas');
  const context = canvas.getContext('2d');
  const typing = element('typing');
  const settings = window.localStorage;

  // The module: createTambri fills in the object it is given, and the page's functions below
  // are its `page`. `ready` once the program's host is there to take keys and sizes.
  const module = {};
  let ready = false;
  let running = false;

  // ---- Waiting: the program sleeps until a key or a restart wakes it, or its time is up.
  let wakeProgram = null;
  function sleep(timeout_ms) {
    return new Promise((resolve) => {
      let timer = 0;
      wakeProgram = () => {
        wakeProgram = null;
        if (timer) clearTimeout(timer);
        resolve();
      };
      if (timeout_ms >= 0) timer = setTimeout(wakeProgram, timeout_ms);
    });
  }
  function wake() {
    if (wakeProgram) wakeProgram();
  }

  // ---- Strings and bytes into the module's memory for one call.
  function withBytes(bytes, call) {
    const pointer = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, pointer);
    try {
      return call(pointer, bytes.length);
    } finally {
      module._free(pointer);
    }
  }
  const encoder = new TextEncoder();
  function withString(text, call) {
    const bytes = encoder.encode(text);
    const terminated = new Uint8Array(bytes.length + 1);
    terminated.set(bytes);
    return withBytes(terminated, (pointer) => call(pointer));
  }
  const sizeText = (bytes) => module.UTF8ToString(module._tambriSizeText(bytes));

  // ---- The visible viewport. A phone's keyboard covers the lower part of the page; the page
  // keeps to the part above it, so that the screen (and the line being typed) stays in sight.
  function fitViewport() {
    const viewport = window.visualViewport;
    if (!viewport) return;
    document.documentElement.style.setProperty('--viewport-height', `${Math.round(viewport.height)}px`);
    if (window.scrollY !== 0) window.scrollTo(0, 0);
  }
  // Until the first change, CSS's 100dvh is the same, without a layout while the page loads.
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitViewport);

  // ---- The screen.
  let shownFirst = false;
  function showRows(pointer, width, height, first, last) {
    // A resize is on its way when the sizes differ; it draws everything again.
    if (canvas.width !== width || canvas.height !== height) return;
    const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0, 0, first, width, last - first + 1);
    if (!shownFirst) {
      shownFirst = true;
      element('loading').hidden = true;
      performance.mark('tambri-first-screen');
      watchForUpdates();
    }
  }
  function resize(width, height) {
    if (width === canvas.width && height === canvas.height) return;
    canvas.width = width;
    canvas.height = height;
    if (ready) module._tambriResize(width, height);
  }
  // The canvas gets as many pixels as its box has device pixels. The browser says so exactly
  // (devicePixelContentBoxSize), but some report CSS pixels there while they emulate another
  // pixel ratio; then the CSS size times the ratio is taken.
  let lastBox = null;
  function fitCanvas() {
    if (!lastBox) return;
    const ratio = window.devicePixelRatio || 1;
    const fromCss = [Math.round(lastBox.contentRect.width * ratio), Math.round(lastBox.contentRect.height * ratio)];
    const device = lastBox.devicePixelContentBoxSize && lastBox.devicePixelContentBoxSize[0];
    const exact = device && Math.abs(device.inlineSize - fromCss[0]) <= 1 && Math.abs(device.blockSize - fromCss[1]) <= 1;
    if (exact) resize(device.inlineSize, device.blockSize);
    else resize(fromCss[0], fromCss[1]);
  }
  const observer = new ResizeObserver((entries) => {
    lastBox = entries[entries.length - 1];
    fitCanvas();
  });
  try {
    observer.observe(canvas, { box: 'device-pixel-content-box' });
  } catch {
    observer.observe(canvas);
  }
  // A new pixel ratio (the browser's zoom, another display) with the same CSS size.
  function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      fitCanvas();
      watchRatio();
    }, { once: true });
  }
  watchRatio();

  // ---- The focus. Keys reach the program while the screen (or, on a phone, the field the
  // system keyboard types into) has the focus; every control gives it back when it is done,
  // and the screen shows plainly when it does not have it.
  const screenBox = element('screen');
  function backToScreen() {
    if (document.activeElement !== typing) canvas.focus({ preventScroll: true });
  }
  function showFocus() {
    const keysElsewhere = document.activeElement !== canvas && document.activeElement !== typing;
    screenBox.classList.toggle('unfocused', running && keysElsewhere && !keypadShown);
  }
  document.addEventListener('focusin', showFocus);
  document.addEventListener('focusout', () => setTimeout(showFocus, 0));
  window.addEventListener('blur', showFocus);
  window.addEventListener('focus', showFocus);

  // ---- Keys. Each press goes to the program, which says whether it is the PC's (0: the
  // browser's, 1: the PC's, 2: the PC's and fullscreen).
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else element('stage').requestFullscreen().catch(() => {});
  }
  function sendKey(key, modifiers = {}) {
    if (!ready) return 0;
    typedYet = true;
    startSound();
    const action = withString(key, (pointer) => module._tambriKey(
      pointer, modifiers.ctrlKey ? 1 : 0, modifiers.altKey ? 1 : 0, modifiers.metaKey ? 1 : 0,
      modifiers.shiftKey ? 1 : 0));
    if (action === 2) toggleFullscreen();
    if (action !== 0) wake();
    return action;
  }
  function keyDown(event) {
    if (event.isComposing || event.key === 'Unidentified' || event.key === 'Process') return;
    if (sendKey(event.key, event) !== 0) event.preventDefault();
  }
  canvas.addEventListener('keydown', (event) => {
    // A key typed on the screen comes from a keyboard: the keys by touch step aside.
    if (!event.isComposing && event.key !== 'Unidentified') physicalKeyPressed();
    keyDown(event);
  });

  // The system keyboard of a phone types into a field and sends `beforeinput` and `input`
  // rather than key codes; the characters are taken from there as typed. Keys with names
  // (Enter, the arrows) still come as key presses. The field keeps one blank before the caret
  // so that Backspace has something to delete and is reported.
  const kTypingRest = ' ';
  function restTyping() {
    typing.value = kTypingRest;
    typing.setSelectionRange(kTypingRest.length, kTypingRest.length);
  }
  function keysOfInput(inputType, data) {
    switch (inputType) {
      case 'insertText':
      case 'insertReplacementText':
      case 'insertFromPaste':
        return data ? [...data] : [];
      case 'insertLineBreak':
      case 'insertParagraph':
        return ['Enter'];
      case 'deleteContentBackward':
        return ['Backspace'];
      case 'deleteContentForward':
        return ['Delete'];
      default:
        return null;
    }
  }
  typing.addEventListener('keydown', (event) => {
    if (event.key.length > 1 || event.altKey || event.ctrlKey || event.metaKey) keyDown(event);
  });
  typing.addEventListener('beforeinput', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    const keys = keysOfInput(event.inputType, event.data);
    if (keys === null) return;
    event.preventDefault();
    for (const key of keys) sendKey(key);
  });
  // A word composed (predictive text, an accent) arrives whole at the composition's end.
  typing.addEventListener('compositionend', (event) => {
    for (const key of event.data || '') sendKey(key);
    restTyping();
  });
  typing.addEventListener('input', (event) => {
    if (!event.isComposing) restTyping();
  });
  typing.addEventListener('focus', () => {
    restTyping();
    element('system-keys').setAttribute('aria-pressed', 'true');
  });
  typing.addEventListener('blur', () => element('system-keys').setAttribute('aria-pressed', 'false'));

  // ---- The keys by touch: shown on a device that has shown no keyboard (a coarse pointer, or
  // a touch before any key), hidden at the first key typed on a keyboard, and switched by hand.
  const keypad = element('keypad');
  const keypadSwitch = element('keypad-switch');
  const chosen = settings.getItem('tambri-keypad');
  let keypadShown = false;
  let physicalKeySeen = false;
  function showKeypad(shown) {
    keypadShown = shown;
    keypad.hidden = !shown;
    keypadSwitch.setAttribute('aria-pressed', String(shown));
    if (!shown && document.activeElement === typing) typing.blur();
    showFocus();
  }
  showKeypad(chosen ? chosen === 'shown' : matchMedia('(pointer: coarse)').matches);
  function physicalKeyPressed() {
    physicalKeySeen = true;
    if (keypadShown) showKeypad(false);
  }
  function touchSeen() {
    if (!physicalKeySeen && !chosen && !keypadShown) showKeypad(true);
  }
  keypadSwitch.addEventListener('click', () => {
    showKeypad(!keypadShown);
    settings.setItem('tambri-keypad', keypadShown ? 'shown' : 'hidden');
    backToScreen();
  });
  // A key is sent as the finger or the button goes down, and keeps the focus where it is (the
  // system keyboard stays up); from the keyboard, Enter or Space on a key sends it too.
  for (const button of keypad.querySelectorAll('button[data-key]')) {
    const press = (event) => {
      event.preventDefault();
      sendKey(button.dataset.key);
    };
    button.addEventListener('pointerdown', press);
    button.addEventListener('touchstart', (event) => event.preventDefault(), { passive: false });
    button.addEventListener('click', (event) => {
      if (event.detail === 0) sendKey(button.dataset.key);
    });
  }
  // The system keyboard rises only for a focus given in the tap itself.
  const systemKeys = element('system-keys');
  systemKeys.addEventListener('pointerdown', (event) => event.preventDefault());
  systemKeys.addEventListener('click', () => {
    if (document.activeElement === typing) {
      typing.blur();
      canvas.focus({ preventScroll: true });
    } else {
      startSound();
      typing.focus({ preventScroll: true });
    }
  });

  // ---- The pointer: a click or a tap on the screen, in the canvas's device pixels.
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') touchSeen();
    if (event.button !== 0 && event.pointerType === 'mouse') return;
    backToScreen();
    if (!ready) return;
    typedYet = true;
    startSound();
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    module._tambriPointer(x, y);
    wake();
  });

  // ---- Sound: the program's samples, after the first key as browsers require. The audio
  // context runs only while tones sound and for a moment after, so that the sound device
  // rests while the program waits.
  const kSoundRest_ms = 500;
  let audio = null;
  let soundEnd = 0;
  let sounding = 0;
  let restTimer = 0;
  const toneLog = [];
  const soundSwitch = element('sound');
  soundSwitch.checked = settings.getItem('tambri-sound') !== 'off';
  function startSound() {
    if (audio || !soundSwitch.checked || !window.AudioContext) return;
    // Made in a key's or a tap's handler, so that it may run later; it rests until a tone.
    audio = new AudioContext();
    audio.suspend();
  }
  soundSwitch.addEventListener('change', () => {
    settings.setItem('tambri-sound', soundSwitch.checked ? 'on' : 'off');
    if (audio && !soundSwitch.checked) audio.suspend();
    backToScreen();
  });
  function sampleRate() {
    return audio && soundSwitch.checked ? audio.sampleRate : 0;
  }
  function sound(tonesPointer, toneCount, samplesPointer, sampleCount) {
    const numbers = new Float64Array(module.HEAPU8.buffer, tonesPointer, toneCount * 2);
    for (let tone = 0; tone < toneCount; ++tone) {
      toneLog.push({ frequency_hz: numbers[2 * tone], duration_ms: numbers[2 * tone + 1] });
    }
    if (!audio || sampleCount === 0 || !soundSwitch.checked) return;
    const samples = new Int16Array(module.HEAPU8.buffer, samplesPointer, sampleCount);
    const buffer = audio.createBuffer(1, sampleCount, audio.sampleRate);
    const channel = buffer.getChannelData(0);
    for (let at = 0; at < sampleCount; ++at) channel[at] = samples[at] / 32768;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    clearTimeout(restTimer);
    if (audio.state !== 'running') audio.resume();
    const start = Math.max(audio.currentTime, soundEnd);
    source.start(start);
    soundEnd = start + buffer.duration;
    sounding += 1;
    source.addEventListener('ended', () => {
      sounding -= 1;
      if (sounding > 0) return;
      restTimer = setTimeout(() => {
        if (sounding === 0) audio.suspend();
      }, kSoundRest_ms);
    });
  }

  // ---- The folder, kept in IndexedDB, and the browser asked to keep it.
  let storing = false;
  let storeAgain = false;
  let storedWaiters = [];
  // The folder the program works in, as the program names it when it opens it.
  let folderRoot = '';
  function openStoredFolder(folder) {
    folderRoot = folder;
    const FS = module.FS;
    FS.mkdir(folder);
    FS.mount(module.IDBFS, {}, folder);
    return new Promise((resolve) => {
      FS.syncfs(true, (error) => {
        if (error) report([{ text: 'The browser keeps no files here; they last until the page is closed.', problem: true }]);
        resolve();
      });
    });
  }
  function store() {
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    module.FS.syncfs(false, (error) => {
      storing = false;
      if (error) report([{ text: 'The files could not be kept in the browser: ' + error, problem: true }]);
      if (storeAgain) {
        storeAgain = false;
        store();
      } else {
        for (const waiter of storedWaiters.splice(0)) waiter();
        showStorage();
      }
    });
  }
  function filesChanged() {
    // After the program's turn, so that the panel's calls never run inside it.
    queueMicrotask(() => {
      listFiles();
      store();
    });
  }
  // Without persistence the browser may clear a site's storage when space runs short.
  let persisted = null;
  async function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    try {
      persisted = (await navigator.storage.persisted()) || (await navigator.storage.persist());
    } catch {
      persisted = false;
    }
    showStorage();
  }
  async function showStorage() {
    if (!ready || !navigator.storage) return;
    let line = persisted === true
      ? 'The browser keeps these files until you delete them.'
      : 'The browser may delete these files when space runs short: Download all keeps a copy.';
    try {
      const estimate = await navigator.storage.estimate();
      line += ` ${sizeText(estimate.usage)} used, ${sizeText(Math.max(estimate.quota - estimate.usage, 0))} free.`;
    } catch {
      // No estimate to give.
    }
    element('storage').textContent = line;
  }

  // ---- The file panel's messages, at its top so that they are in sight: a line each, a
  // problem in red, and what can be undone with its button.
  function report(lines) {
    const box = element('status');
    box.replaceChildren();
    for (const line of lines) {
      const paragraph = document.createElement('p');
      paragraph.textContent = line.text;
      if (line.problem) paragraph.classList.add('problem');
      if (line.undo) {
        const undo = fileButton('Undo', 'Undo: ' + line.text, () => {
          undo.disabled = true;
          line.undo();
          backToScreen();
        });
        paragraph.append(undo);
      }
      box.append(paragraph);
    }
  }
  // A file request's answer: the text (a name, a list), or null after reporting the problem
  // (an answer starting with "!").
  function answered(pointer, lines = null) {
    const text = module.UTF8ToString(pointer);
    if (!text.startsWith('!')) return text;
    if (lines) lines.push({ text: text.slice(1), problem: true });
    else report([{ text: text.slice(1), problem: true }]);
    return null;
  }

  // ---- The file panel.
  const folderPath = (name) => folderRoot + '/' + name;
  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  function downloadScreenshot(native, monitor) {
    const number = Number(settings.getItem('tambri-screenshots') || 0) + 1;
    settings.setItem('tambri-screenshots', String(number));
    const base = 'tambri-' + String(number).padStart(4, '0');
    download(base + '.png', native, 'image/png');
    download(base + '-1600x1200.png', monitor, 'image/png');
    report([{ text: 'Screenshot ' + base + '.png and ' + base + '-1600x1200.png' }]);
  }
  function pictureOptions() {
    return {
      palette: Number(element('palette').value),
      background: Number(element('background').value),
      nearest: element('nearest').checked ? 1 : 0,
      scale: Number(element('scale').value),
      aspect: element('aspect').checked ? 1 : 0,
    };
  }
  function fileButton(label, title, action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.title = title;
    button.addEventListener('click', action);
    return button;
  }
  let listed = [];
  function listFiles() {
    const list = element('file-list');
    list.replaceChildren();
    listed = module.UTF8ToString(module._tambriFiles()).split('\n').filter((line) => line)
      .map((line) => line.split('\t'));
    element('no-files').hidden = listed.length > 0;
    for (const [name, , size] of listed) {
      const row = list.insertRow();
      row.dataset.name = name;
      Object.assign(row.insertCell(), { className: 'name', textContent: name });
      Object.assign(row.insertCell(), { className: 'size', textContent: size });
      const actions = Object.assign(row.insertCell(), { className: 'actions' });
      actions.append(fileButton('⤓', 'Download ' + name, () => {
        download(name, module.FS.readFile(folderPath(name)), 'application/octet-stream');
        backToScreen();
      }));
      if (/\.IMG$/i.test(name)) {
        actions.append(fileButton('PNG', 'Download ' + name + ' as a PNG', () => {
          const options = pictureOptions();
          const png = withString(name, (pointer) => answered(module._tambriImageToPng(
            pointer, options.background, options.palette, options.scale, options.aspect)));
          if (png !== null) report([{ text: name + ' as ' + png }]);
          backToScreen();
        }));
      }
      actions.append(fileButton('✕', 'Delete ' + name, () => {
        const bytes = module.FS.readFile(folderPath(name));
        if (withString(name, (pointer) => answered(module._tambriDelete(pointer))) !== null) {
          report([{ text: 'Deleted ' + name + '.', undo: () => putBack(name, bytes, name + ' is back.') }]);
        }
        backToScreen();
      }));
    }
  }
  // The file of that DOS name as the folder spells it, if there is one.
  const listedAs = (dosName) => (listed.find(([name]) => name.toUpperCase() === dosName) || [null])[0];
  function putBack(name, bytes, done) {
    const lines = [];
    if (withString(name, (pointer) => withBytes(bytes, (bytesPointer, size) =>
      answered(module._tambriStore(pointer, bytesPointer, size), lines))) !== null) {
      lines.push({ text: done });
    }
    report(lines);
  }
  // Each file of an upload gets its own line: stored (and under which name), or refused and
  // why. Names and sizes are checked before a file is read.
  async function upload(files) {
    if (!ready) return;
    const lines = [];
    for (const file of files) {
      const target = withString(file.name, (pointer) => answered(module._tambriUploadName(pointer, file.size), lines));
      if (target === null) continue;
      const replaced = listedAs(target);
      const previous = replaced ? module.FS.readFile(folderPath(replaced)) : null;
      const bytes = new Uint8Array(await file.arrayBuffer());
      const options = pictureOptions();
      const stored = withString(file.name, (namePointer) => withBytes(bytes, (pointer, size) => answered(
        /\.png$/i.test(file.name)
          ? module._tambriPngToImage(namePointer, pointer, size, options.background, options.palette, options.nearest)
          : module._tambriStore(namePointer, pointer, size), lines)));
      if (stored === null) continue;
      listed.push([stored]);
      const text = (file.name === stored ? 'Stored ' + stored : 'Stored ' + file.name + ' as ' + stored) +
        (previous ? ', replacing the one there was.' : '.');
      lines.push({ text, undo: previous ? () => putBack(stored, previous, stored + ' is as it was before.') : null });
    }
    report(lines);
  }
  async function restore(file) {
    if (!ready) return;
    if (withString(file.name, (pointer) => answered(module._tambriRestoreSize(pointer, file.size))) === null) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const restoring = (apply) => withString(file.name, (namePointer) => withBytes(bytes, (pointer, size) =>
      answered(module._tambriRestore(namePointer, pointer, size, apply))));
    const plan = restoring(0);
    if (plan === null) return;
    const files = plan.split('\n').filter((line) => line).map((line) => line.split('\t'));
    if (files.length === 0) {
      report([{ text: file.name + ' holds no files.', problem: true }]);
      return;
    }
    const replaced = files.filter(([, replaces]) => replaces === '1').map(([name]) => name);
    if (replaced.length > 0 &&
        !window.confirm(`Restoring ${file.name} replaces ${replaced.join(', ')} with the copies in it. Replace them?`)) {
      report([{ text: 'Nothing was restored from ' + file.name + '.' }]);
      return;
    }
    if (restoring(1) === null) return;
    report([{ text: `Restored ${files.length} file${files.length === 1 ? '' : 's'} from ${file.name}: ` +
      files.map(([name]) => name).join(', ') + '.' }]);
  }
  function downloadAll() {
    const count = answered(module._tambriDownloadAll());
    if (count !== null) report([{ text: `Downloaded ${count} file${count === '1' ? '' : 's'} in tambri-files.zip.` }]);
  }
  // The hidden file fields, opened by the buttons (a plain button takes the focus and the
  // keyboard); the focus goes back to the screen when the choice is made or given up.
  function chooser(buttonId, fieldId, take) {
    const field = element(fieldId);
    element(buttonId).addEventListener('click', () => field.click());
    field.addEventListener('change', async () => {
      const files = [...field.files];
      field.value = '';
      await take(files);
      backToScreen();
    });
    field.addEventListener('cancel', backToScreen);
  }
  chooser('upload-button', 'upload', upload);
  chooser('restore-button', 'restore', (files) => (files.length ? restore(files[0]) : null));
  element('download-all').addEventListener('click', () => {
    if (ready) downloadAll();
    backToScreen();
  });
  const panel = element('files');
  panel.addEventListener('dragover', (event) => {
    event.preventDefault();
    panel.classList.add('dropping');
  });
  panel.addEventListener('dragleave', () => panel.classList.remove('dropping'));
  panel.addEventListener('drop', async (event) => {
    event.preventDefault();
    panel.classList.remove('dropping');
    await upload([...event.dataTransfer.files]);
    backToScreen();
  });
  for (let colour = 0; colour < 16; ++colour) element('background').add(new Option(String(colour)));
  for (const id of ['palette', 'background', 'nearest', 'scale', 'aspect']) element(id).addEventListener('change', backToScreen);

  // ---- Before work is lost: closing or reloading the page while a picture or a setup is
  // under way asks first.
  window.addEventListener('beforeunload', (event) => {
    if (!ready || module._tambriWorkUnderWay() === 0) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // ---- The end of a run, and the start of the next.
  function ended(failure, report) {
    running = false;
    showFocus();
    element('ended-text').textContent = failure
      ? 'The program stopped after a failure.\n' + report
      : 'The program has ended.';
    element('ended').hidden = false;
    element('restart').focus();
  }
  // Called when the program's host is there, and again at each new run.
  function started() {
    if (!ready) {
      ready = true;
      module._tambriSquarePixels(square.checked ? 1 : 0);
      module._tambriResize(canvas.width, canvas.height);
      listFiles();
      keepStorage();
    }
    running = true;
    element('ended').hidden = true;
    backToScreen();
    showFocus();
  }
  element('restart').addEventListener('click', () => {
    if (!ready) return;
    module._tambriRestart();
    wake();
  });

  // ---- The switches, and the drawer that holds them and the files on a narrow screen.
  element('screenshot').addEventListener('click', () => {
    if (ready) module._tambriScreenshot();
    backToScreen();
  });
  element('fullscreen').addEventListener('click', () => {
    toggleFullscreen();
    backToScreen();
  });
  const square = element('square');
  square.checked = settings.getItem('tambri-square-pixels') === 'on';
  square.addEventListener('change', () => {
    settings.setItem('tambri-square-pixels', square.checked ? 'on' : 'off');
    if (ready) module._tambriSquarePixels(square.checked ? 1 : 0);
    backToScreen();
  });
  const drawerSwitch = element('drawer-switch');
  drawerSwitch.addEventListener('click', () => {
    const open = !document.body.classList.contains('drawer-open');
    document.body.classList.toggle('drawer-open', open);
    drawerSwitch.setAttribute('aria-expanded', String(open));
    if (!open) backToScreen();
  });

  // ---- The page as an app: a service worker keeps its files for starts without a network.
  // A new version is fetched in the background (at each start, and whenever the page is shown
  // again) and waits; the page says so, and it is taken at the next start, never during one.
  function watchForUpdates() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service-worker.js').then((registration) => {
      // Asked only once registering has settled: Chromium may drop a take-over asked for while
      // the registration's own update check runs, and the old version would stay.
      const takeOver = controlledAtStart && !typedYet && registration.waiting;
      if (takeOver) registration.waiting.postMessage('take over');
      const noticeWhenReady = (worker) => {
        if (!worker) return;
        const check = () => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) element('update').hidden = false;
        };
        check();
        worker.addEventListener('statechange', check);
      };
      if (!takeOver) noticeWhenReady(registration.waiting);
      noticeWhenReady(registration.installing);
      registration.addEventListener('updatefound', () => noticeWhenReady(registration.installing));
      const lookAgain = () => registration.update().catch(() => {});
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible') lookAgain();
      });
      window.addEventListener('online', lookAgain);
    }).catch(() => {
      // No service worker here (a private window of some browsers): the page needs its server.
    });
  }
  element('update-now').addEventListener('click', () => window.location.reload());
  // A version that waits since an earlier session is this start's: it takes over as soon as the
  // first screen is up, and the page loads again from it before anything has been typed. A
  // version that takes over later (another tab started it) is the next start's, unless nothing
  // has been typed yet.
  const controlledAtStart = 'serviceWorker' in navigator && navigator.serviceWorker.controller !== null;
  let typedYet = false;
  if (controlledAtStart) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (typedYet) element('update').hidden = false;
      else window.location.reload();
    });
  }

  // ---- A load that fails says why, and what to do.
  function failed(reason) {
    element('loading').classList.add('failed');
    element('loading-text').textContent = reason;
    element('loading').hidden = false;
  }
  const kAgain = ' Check the connection and reload the page. If that does not help, the server lacks some of the ' +
    "page's files: put every file of the built page (build-web/site) there again.";
  const kWasmFailed = 'The program (tambri.wasm) could not be loaded.' + kAgain;
  function loadFailed(error) {
    // Emscripten's words, without its advice to the program's developers.
    const reason = String((error && error.message) || error).replace(/\. Build with .*$/s, '');
    if (/wasm/i.test(reason)) failed(kWasmFailed + '\n\n(' + reason + ')');
    else failed('The program could not start: ' + reason + '\nReload the page to try again.');
  }

  // ---- What the tests and benchmarks read: the screen as a headless run writes it, the
  // tones asked for, and when the folder is stored.
  window.tambri = {
    screenText: () => (ready ? module.UTF8ToString(module._tambriScreenText()) : ''),
    screenPixels: () => (ready ? module.UTF8ToString(module._tambriScreenPixels()) : ''),
    cursor: () => (ready ? module.UTF8ToString(module._tambriCursor()) : ''),
    waitingForKey: () => ready && module._tambriWaitingForKey() === 1,
    tones: toneLog,
    soundStarted: () => audio !== null,
    whenStored: () => (storing ? new Promise((resolve) => storedWaiters.push(resolve)) : Promise.resolve()),
  };

  module.page = {
    showRows, sleep, sampleRate, sound, filesChanged, ended, started, download, downloadScreenshot,
    openStoredFolder,
  };
  module.onAbort = loadFailed;
  if (compiling) {
    module.instantiateWasm = (imports, receiveInstance) => {
      compiling
        .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => receiveInstance(instance, compiled)))
        .catch((error) => failed(kWasmFailed + '\n\n(' + error.message + ')'));
      return {};
    };
  }
  // tambri.js runs after this script: the program starts once it has.
  document.addEventListener('DOMContentLoaded', () => {
    if (typeof WebAssembly !== 'object') {
      failed('This browser cannot run the program: it has no WebAssembly. Open the page in a current Chrome, ' +
        'Edge, Firefox or Safari, with WebAssembly allowed.');
      return;
    }
    if (typeof createTambri !== 'function') {
      failed('The program (tambri.js) could not be loaded.' + kAgain);
      return;
    }
    createTambri(module).catch(loadFailed);
  });
})();
