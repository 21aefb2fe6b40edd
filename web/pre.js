// Runs before the game starts: restores the saves from the browser's storage (IndexedDB) and
// gives the game its command line. Without that storage (a private window) the game is told
// so through Module.tbSavesFolder being unset, and plays without saving.
Module.arguments = Module.arguments || ["--assets", "/assets", "--scale", "2"];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/saves");
  if (typeof indexedDB === "undefined") return;
  try {
    FS.mount(IDBFS, {}, "/saves");
  } catch (error) {
    console.warn("saves: the browser's storage cannot be used:", error);
    return;
  }
  addRunDependency("saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("saves: the browser's storage cannot be read:", error);
    else Module.tbSavesFolder = "/saves";
    removeRunDependency("saves");
  });
});
