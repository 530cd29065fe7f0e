// Runs before main() (see file_cache.h): mounts /cache on IndexedDB and
// waits until the files earlier visits stored there are read back. Without
// IndexedDB (private modes, storage switched off) or on any failure /cache
// is an ordinary, empty folder and nothing is synced: emscripten's IDBFS
// aborts the whole program when it finds no IndexedDB.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/cache');
  var indexedDBPresent = false;
  try {
    indexedDBPresent = typeof indexedDB !== 'undefined' && !!indexedDB;
  } catch (e) {
    indexedDBPresent = false;  // reading it throws where site data is blocked
  }
  if (!indexedDBPresent) {
    console.log('no file cache: this browser offers no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/cache');
  } catch (e) {
    console.log('no file cache: ' + e);
    return;
  }
  addRunDependency('file-cache');
  FS.syncfs(true, function (err) {
    if (err) console.log('the file cache could not be read: ' + err);
    else Module['fileCacheKept'] = true;
    removeRunDependency('file-cache');
  });
});
