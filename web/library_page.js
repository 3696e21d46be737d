// The page's side of src/hosts/browser/Page.cpp, linked into the program (--js-library). Each
// function hands its arguments to the page object that web/page.js gives the module; pointers
// are offsets into the module's memory, read at once.
mergeInto(LibraryManager.library, {
  tambriPageShowRows: function (pixels, width, height, first, last) {
    Module.page.showRows(pixels, width, height, first, last);
  },
  // Asyncify (ASYNCIFY_IMPORTS): the program sleeps until the page wakes it or time is up.
  tambriPageSleep: function (timeout_ms) {
    return Asyncify.handleAsync(() => Module.page.sleep(timeout_ms));
  },
  tambriPageSampleRate: function () {
    return Module.page.sampleRate();
  },
  tambriPageSound: function (tones, toneCount, samples, sampleCount) {
    Module.page.sound(tones, toneCount, samples, sampleCount);
  },
  tambriPageFilesChanged: function () {
    Module.page.filesChanged();
  },
  tambriPageEnded: function (failure, report, length) {
    Module.page.ended(failure !== 0, UTF8ToString(report, length));
  },
  tambriPageStarted: function () {
    Module.page.started();
  },
  tambriPageDownload: function (name, nameLength, bytes, size, mime, mimeLength) {
    Module.page.download(UTF8ToString(name, nameLength), HEAPU8.slice(bytes, bytes + size),
                         UTF8ToString(mime, mimeLength));
  },
  tambriPageScreenshot: function (native, nativeSize, monitor, monitorSize) {
    Module.page.downloadScreenshot(HEAPU8.slice(native, native + nativeSize),
                                   HEAPU8.slice(monitor, monitor + monitorSize));
  },
  // Asyncify: the program sleeps until the folder kept in IndexedDB is there.
  tambriPageOpenStoredFolder: function (folder, length) {
    return Asyncify.handleAsync(() => Module.page.openStoredFolder(UTF8ToString(folder, length)));
  },

  // Emscripten's fsync under Asyncify waits for the whole IndexedDB folder to be stored, which
  // makes every fsync a sleep of the program and breaks a call from the page into the program
  // while it sleeps (the file panel's uploads write files too). The page stores the folder
  // itself whenever a file the PC sees has changed (at the program's next wait,
  // BrowserHost::storeChangedFiles), so fsync has nothing left to do.
  fd_sync: function (fd) {
    return 0;
  },
});
