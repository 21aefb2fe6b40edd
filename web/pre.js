// Runs before the game starts: restores the saves from the browser's storage (IndexedDB) and
// gives the game its command line. Without that storage (a private window) the game is told
// so through Module.tbSavesFolder being unset, and plays without saving.
// The page address may ask for a developer run (index.html?dev): the browser tests then read and
// steer the game through Module.tbCommand.
Module.arguments = Module.arguments || ["--assets", "/assets", "--scale", "2"];
if (typeof location !== "undefined" && new URLSearchParams(location.search).has("dev"))
  Module.arguments.push("--dev");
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

// One developer command (see --dev): "" when done, else the reason it was refused.
Module.tbCommand = function (line) {
  return Module.ccall("tb_page_command", "string", ["string"], [line]);
};

// When the first frame was drawn, in the page's own milliseconds: how long a player waits.
Module.postMainLoop = function () {
  if (Module.tbFirstFrameAt === undefined) Module.tbFirstFrameAt = performance.now();
};

// Browsers start sound only after a gesture; touchend and pointerup are the ones phones count
// (SDL listens for touchstart, which they do not), so every kind resumes it until it plays.
if (typeof window !== "undefined") {
  const resumeSound = function () {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  };
  ["keydown", "mousedown", "pointerup", "touchend"].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
}
