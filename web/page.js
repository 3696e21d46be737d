// The page around the program: the canvas, the keyboard, the sound, the folder kept in the
// browser and the file panel. The program itself (tambri.js and tambri.wasm, built from the
// same C++ as the window) draws, decides and converts; this only carries things across.
'use strict';

(() => {
  const element = (id) => document.getElementById(id);
  const canvas = element('canvas');
  const context = canvas.getContext('2d');
  const settings = window.localStorage;

  // The module: createTambri fills in the object it is given, and the page's functions below
  // are its `page`. `ready` once the program's host is there to take keys and sizes.
  const module = {};
  let ready = false;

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

  // ---- Keys: each press on the screen goes to the program, which says whether it is the PC's.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else element('screen').requestFullscreen().catch(() => {});
  }
  canvas.addEventListener('keydown', (event) => {
    if (!ready || event.isComposing) return;
    startSound();
    const action = withString(event.key, (key) =>
      module._tambriKey(key, event.ctrlKey, event.altKey, event.metaKey));
    if (action === 0) return;
    event.preventDefault();
    if (action === 2) toggleFullscreen();
    wake();
  });
  canvas.addEventListener('pointerdown', () => canvas.focus());

  // ---- Sound: the program's samples, after the first key as browsers require.
  let audio = null;
  let soundEnd = 0;
  let sounding = 0;
  const toneLog = [];
  const soundSwitch = element('sound');
  soundSwitch.checked = settings.getItem('tambri-sound') !== 'off';
  function startSound() {
    if (audio || !soundSwitch.checked || !window.AudioContext) return;
    audio = new AudioContext();
  }
  soundSwitch.addEventListener('change', () => {
    settings.setItem('tambri-sound', soundSwitch.checked ? 'on' : 'off');
    if (audio && !soundSwitch.checked) audio.suspend();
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
    // The sound device rests between tones, so that a page waiting for a key costs nothing.
    if (audio.state === 'suspended') audio.resume();
    const start = Math.max(audio.currentTime, soundEnd);
    source.start(start);
    soundEnd = start + buffer.duration;
    sounding += 1;
    source.addEventListener('ended', () => {
      sounding -= 1;
      if (sounding === 0) audio.suspend();
    });
  }

  // ---- The folder, kept in IndexedDB.
  let storing = false;
  let storeAgain = false;
  let storedWaiters = [];
  function status(text, problem = false) {
    const line = element('status');
    line.textContent = text;
    line.classList.toggle('problem', problem);
  }
  function openStoredFolder(folder) {
    const FS = module.FS;
    FS.mkdir(folder);
    FS.mount(module.IDBFS, {}, folder);
    return new Promise((resolve) => {
      FS.syncfs(true, (error) => {
        if (error) status('The browser keeps no files here; they last until the page is closed.', true);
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
      if (error) status('The files could not be kept in the browser: ' + error, true);
      if (storeAgain) {
        storeAgain = false;
        store();
      } else {
        for (const waiter of storedWaiters.splice(0)) waiter();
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

  // ---- The file panel.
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
    status('Screenshot ' + base + '.png and ' + base + '-1600x1200.png');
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
  // A file request's answer: the name it concerned, or "!" and the problem.
  function answered(pointer) {
    const text = module.UTF8ToString(pointer);
    if (text.startsWith('!')) {
      status(text.slice(1), true);
      return null;
    }
    return text;
  }
  function fileButton(label, title, action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.title = title;
    button.addEventListener('click', action);
    return button;
  }
  function listFiles() {
    const list = element('file-list');
    list.replaceChildren();
    const lines = module.UTF8ToString(module._tambriFiles()).split('\n').filter((line) => line);
    element('no-files').hidden = lines.length > 0;
    for (const line of lines) {
      const [name, size] = line.split('\t');
      const row = list.insertRow();
      row.dataset.name = name;
      Object.assign(row.insertCell(), { className: 'name', textContent: name });
      Object.assign(row.insertCell(), { className: 'size', textContent: size });
      const actions = Object.assign(row.insertCell(), { className: 'actions' });
      actions.append(fileButton('⤓', 'Download ' + name, () => {
        download(name, module.FS.readFile('/tambri/' + name), 'application/octet-stream');
      }));
      if (/\.IMG$/i.test(name)) {
        actions.append(fileButton('PNG', 'Download ' + name + ' as a PNG', () => {
          const options = pictureOptions();
          const png = withString(name, (pointer) => answered(module._tambriImageToPng(
            pointer, options.background, options.palette, options.scale, options.aspect)));
          if (png) status(name + ' as ' + png);
        }));
      }
      actions.append(fileButton('✕', 'Delete ' + name, () => {
        if (withString(name, (pointer) => answered(module._tambriDelete(pointer)))) status('Deleted ' + name);
      }));
    }
  }
  async function upload(files) {
    if (!ready) return;
    const done = [];
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const options = pictureOptions();
      const name = withString(file.name, (namePointer) => withBytes(bytes, (pointer, size) => answered(
        /\.png$/i.test(file.name)
          ? module._tambriPngToImage(namePointer, pointer, size, options.background, options.palette, options.nearest)
          : module._tambriStore(namePointer, pointer, size))));
      if (!name) return;
      done.push(file.name === name ? name : file.name + ' as ' + name);
    }
    if (done.length) status('Stored ' + done.join(', '));
  }
  element('upload').addEventListener('change', (event) => {
    upload([...event.target.files]);
    event.target.value = '';
  });
  const panel = element('files');
  panel.addEventListener('dragover', (event) => {
    event.preventDefault();
    panel.classList.add('dropping');
  });
  panel.addEventListener('dragleave', () => panel.classList.remove('dropping'));
  panel.addEventListener('drop', (event) => {
    event.preventDefault();
    panel.classList.remove('dropping');
    upload([...event.dataTransfer.files]);
  });
  for (let colour = 0; colour < 16; ++colour) element('background').add(new Option(String(colour)));

  // ---- The end of a run, and the start of the next.
  function ended(failure, report) {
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
    }
    element('ended').hidden = true;
    canvas.focus();
  }
  element('restart').addEventListener('click', () => {
    if (!ready) return;
    module._tambriRestart();
    wake();
  });

  // ---- The toolbar.
  element('screenshot').addEventListener('click', () => ready && module._tambriScreenshot());
  element('fullscreen').addEventListener('click', toggleFullscreen);
  const square = element('square');
  square.checked = settings.getItem('tambri-square-pixels') === 'on';
  square.addEventListener('change', () => {
    settings.setItem('tambri-square-pixels', square.checked ? 'on' : 'off');
    if (ready) module._tambriSquarePixels(square.checked ? 1 : 0);
    canvas.focus();
  });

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
  createTambri(module);
})();
