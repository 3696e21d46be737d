// Linked into the program (--js-library). Emscripten's fsync under Asyncify waits for the whole
// IndexedDB folder to be stored, which makes every fsync a sleep of the program, and breaks a
// call from the page into the program while the program sleeps (the file panel's uploads write
// files too). The page stores the folder itself whenever a file the PC sees has changed (at the
// program's next wait, BrowserHost::storeChangedFiles), so fsync has nothing left to do.
mergeInto(LibraryManager.library, {
  fd_sync: function (fd) {
    return 0;
  },
});
