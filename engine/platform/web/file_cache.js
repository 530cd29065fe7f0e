// Runs before main() (see file_cache.h): mounts /cache on IndexedDB and
// waits until the files earlier visits stored there are read back. Any
// failure leaves an ordinary, empty folder.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/cache');
  try {
    FS.mount(IDBFS, {}, '/cache');
  } catch (e) {
    console.log('no file cache: ' + e);
    return;
  }
  addRunDependency('file-cache');
  FS.syncfs(true, function (err) {
    if (err) console.log('the file cache could not be read: ' + err);
    removeRunDependency('file-cache');
  });
});
