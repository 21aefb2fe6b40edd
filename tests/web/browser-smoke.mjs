// Plays the browser build (build/web) in headless Chromium as a player would: it must reach the
// Prairie, fit the window, walk on the arrow keys and on the touch joystick, walk and attack with
// two fingers at once, pause with its menu when the tab is hidden, and load after a reload the
// save it made. It reads the game's own state through the developer commands of a --dev run
// (index.html?dev). Once more without the isolation headers (COOP/COEP), it must still start and
// walk, on the keys and on a gamepad. Screenshots go to OUT_DIR; the time to the first frame is
// printed.
// Usage: node browser-smoke.mjs WEB_DIR OUT_DIR; exits 77 when WEB_DIR or chromium is missing.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const [webDir, outDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const CHROMIUM = "/usr/bin/chromium";
if (!fs.existsSync(path.join(webDir, "totembound.wasm")) || !fs.existsSync(CHROMIUM)) {
  console.log(`no browser build in ${webDir} (scripts/web.sh makes it) or no ${CHROMIUM}: skipped`);
  process.exit(77);
}
const { chromium } = await import(path.join(here, "node_modules/playwright-core/index.mjs")).catch(() => {
  console.log("no playwright-core: run npm ci in tests/web");
  process.exit(77);
});
fs.mkdirSync(outDir, { recursive: true });

// The design picture the game draws into, its origin at the bottom left.
const DESIGN = { width: 640, height: 360 };
const JOYSTICK = { x: 90, y: 70 };
const ATTACK_BUTTON = { x: DESIGN.width - 70, y: 45 };
const ATTACK = 3; // the hero's command while he attacks (core/GameEnums.h)
// Where a new game starts the hero, open ground to the east and north.
const START = "teleport 0 336 528";

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// Serves the build on a free loopback port; resolves to the server and its address.
function serve(isolated) {
  const args = [path.join(here, "../../scripts/web-serve.py"), webDir, "0"];
  if (!isolated) args.push("--no-isolation");
  const server = spawn("python3", args, { stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((resolve, reject) => {
    server.stdout.once("data", (line) => {
      const address = /http:\/\/[^/\s]+\//.exec(String(line));
      if (address) resolve({ server, url: address[0] });
      else reject(new Error(`the server said: ${line}`));
    });
    server.once("exit", (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "totembound-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
    viewport: { width: 1280, height: 720 },
    hasTouch: true,
  });
  return { context, profile };
}

// The game's state dump (see --dump-state), or the reason there is none yet.
async function state(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun) return { error: "the game has not started" };
    const refused = Module.tbCommand("dump /tmp/state.json");
    if (refused) return { error: refused };
    return JSON.parse(Module.FS.readFile("/tmp/state.json", { encoding: "utf8" }));
  });
}

async function waitFor(page, what, test, seconds = 30) {
  let last;
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await page.waitForTimeout(100)) {
    last = await state(page);
    if (!last.error && test(last)) return last;
  }
  const brief = last && !last.error
    ? { frame: last.frame, world: last.world, paused: last.paused, hero: last.hero, popup: last.popup, menu: last.menu }
    : last;
  throw new Error(`${what} did not happen in ${seconds} s; last: ${JSON.stringify(brief)}`);
}

async function command(page, line) {
  const refused = await page.evaluate((text) => Module.tbCommand(text), line);
  if (refused) throw new Error(`${line}: ${refused}`);
}

// A design point as the page's CSS pixel on the canvas.
async function onScreen(page, point) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + (point.x / DESIGN.width) * box.width, y: box.y + (1 - point.y / DESIGN.height) * box.height };
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(outDir, `${name}.png`) });
}

// Opens the page, waits for the hero in the Prairie and closes the help a new game opens with.
async function startGame(page, url) {
  await page.goto(`${url}index.html?dev`);
  const first = await waitFor(page, "the Prairie", (s) => s.world === 0 && s.hero.alive && s.hero.visible);
  const firstFrameMs = await page.evaluate(() => Module.tbFirstFrameAt);
  console.log(`first frame drawn ${Math.round(firstFrameMs)} ms after the page began to load`);
  return first;
}

// The picture keeps its shape in any window, centred between black bars, and the game draws it
// at the screen's own resolution, so nothing is stretched afterwards.
async function fitsTheWindow(page) {
  const fit = async (width, height) => {
    await page.setViewportSize({ width, height });
    await page.waitForTimeout(100);
    return page.evaluate(() => {
      const box = canvas.getBoundingClientRect();
      return [box.left, box.top, box.width, box.height, canvas.width, canvas.height].join();
    });
  };
  const tall = await fit(1000, 800), wide = await fit(1280, 720);
  check(tall === "0,119,1000,562,1000,562" && wide === "0,0,1280,720,1280,720",
        `the canvas in a 1000 × 800 window: ${tall}; in 1280 × 720: ${wide} (left, top, width, height, own pixels)`);
}

async function closeHelp(page) {
  await page.keyboard.press("F1");
  return waitFor(page, "the world running", (s) => !s.paused && !s.popup.shown && !s.menu.shown);
}

async function holdKey(page, key, ms) {
  await page.keyboard.down(key);
  await page.waitForTimeout(ms);
  await page.keyboard.up(key);
}

async function walksOnArrows(page) {
  await command(page, START);
  const before = await state(page);
  await holdKey(page, "ArrowRight", 700);
  await holdKey(page, "ArrowUp", 700);
  const after = await waitFor(page, "the hero at rest", (s) => s.hero.command !== 2);
  check(after.hero.x > before.hero.x && after.hero.y > before.hero.y,
        `arrow keys: the hero walked east and north from (${before.hero.x}, ${before.hero.y}) to (${after.hero.x}, ${after.hero.y})`);
}

// Touches through Chromium's own touch input, several fingers at once.
async function touches(page) {
  const session = await page.context().newCDPSession(page);
  return async (type, points) => {
    const touchPoints = await Promise.all(points.map(async ({ id, at }) => ({ id, ...(await onScreen(page, at)) })));
    await session.send("Input.dispatchTouchEvent", { type, touchPoints });
  };
}

async function walksOnTheJoystick(page) {
  const touch = await touches(page);
  await command(page, "teleport 0 464 624"); // where the arrows took him; the way back is open
  const before = await state(page);
  // A thumb lands on the side it pushes: the stick's exact centre reads as up (atan2 of 0, 0),
  // and on a slow machine the frames before the move would walk the hero north.
  const west = { x: JOYSTICK.x - 40, y: JOYSTICK.y };
  await touch("touchStart", [{ id: 0, at: { x: JOYSTICK.x - 30, y: JOYSTICK.y } }]);
  await touch("touchMove", [{ id: 0, at: west }]);
  await page.waitForTimeout(700);
  await shot(page, "joystick-held");
  await touch("touchEnd", []);
  const after = await waitFor(page, "the hero at rest", (s) => s.hero.command !== 2);
  check(after.hero.x < before.hero.x, `touch joystick: the hero walked west from x ${before.hero.x} to ${after.hero.x}`);

  // One finger keeps the stick pushed east while a second one holds the attack button.
  const east = { x: JOYSTICK.x + 40, y: JOYSTICK.y };
  await command(page, START);
  const start = await state(page);
  await touch("touchStart", [{ id: 0, at: { x: JOYSTICK.x + 30, y: JOYSTICK.y } }]);
  await touch("touchMove", [{ id: 0, at: east }]);
  await page.waitForTimeout(300);
  await touch("touchStart", [{ id: 0, at: east }, { id: 1, at: ATTACK_BUTTON }]);
  const attacking = await waitFor(page, "an attack with the stick held", (s) => s.hero.command === ATTACK, 5);
  await shot(page, "two-fingers");
  await touch("touchEnd", []);
  check(attacking.hero.x > start.hero.x,
        `two fingers: the hero walked east from x ${start.hero.x} to ${attacking.hero.x} and attacked, the stick still held`);
}

// The browser tells the page it went to the background as a player switches tabs.
async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, "visibilityState", { value: isHidden ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: isHidden, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function pausesWhenHidden(page) {
  await setHidden(page, true);
  await page.waitForTimeout(300);
  const hiddenFrame = (await state(page)).frame;
  await page.waitForTimeout(300);
  const stillFrame = (await state(page)).frame;
  await setHidden(page, false);
  const back = await waitFor(page, "the menu after the tab came back", (s) => s.menu.shown, 5);
  await shot(page, "back-from-hidden");
  check(stillFrame === hiddenFrame && back.paused,
        `hidden tab: no frame ran while hidden (${hiddenFrame}, ${stillFrame}), and the game came back paused in its menu`);
  await page.keyboard.press("Escape");
  await waitFor(page, "the menu closed", (s) => !s.menu.shown && !s.paused, 5);
}

// A standard-layout pad as the browser's Gamepad API shows one, plugged in before the page
// loads; tbPad.press(button, down) presses and releases its buttons.
function plugInAPad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: "Smoke test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                axes: [0, 0, 0, 0], buttons, timestamp: 1 };
  navigator.getGamepads = () => [pad];
  window.tbPad = {
    press(button, down) {
      buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    },
  };
}

async function walksOnAPad(page) {
  const DPAD_RIGHT = 15;
  await command(page, START);
  const before = await state(page);
  await page.evaluate((button) => tbPad.press(button, true), DPAD_RIGHT);
  await page.waitForTimeout(700);
  await page.evaluate((button) => tbPad.press(button, false), DPAD_RIGHT);
  const after = await waitFor(page, "the hero at rest", (s) => s.hero.command !== 2);
  check(after.hero.x > before.hero.x, `gamepad: the pad's right button walked the hero east from x ${before.hero.x} to ${after.hero.x}`);
}

async function keepsItsSaveOverAReload(page) {
  const shows = (s, text) => s.popup.shown && (s.popup.title + s.popup.content).includes(text);
  await command(page, "gold 4321");
  await command(page, "classlv 3");
  await page.keyboard.press("F5"); // the game's own save button
  await waitFor(page, "the question whether to save", (s) => shows(s, "Do you want to save?"), 5);
  await page.keyboard.press("Enter");
  // Told only once the browser has kept the save.
  const saved = await waitFor(page, "the save kept", (s) => shows(s, "Save completed."), 10);
  await shot(page, "saved");
  await page.reload();
  const loaded = await waitFor(page, "the game after the reload", (s) => s.hero.alive && s.hero.visible);
  await shot(page, "reloaded");
  check(saved.gold >= 4321 && saved.classLv === 3 &&
        [loaded.gold, loaded.classLv, loaded.world].join() === [saved.gold, saved.classLv, saved.world].join(),
        `reload: gold ${loaded.gold}, class level ${loaded.classLv}, world ${loaded.world} ` +
        `after saving ${saved.gold}, ${saved.classLv}, ${saved.world}`);
}

async function playWith(isolated, play) {
  const { server, url } = await serve(isolated);
  const { context, profile } = await launch();
  const page = context.pages()[0] || (await context.newPage());
  page.on("pageerror", (error) => check(false, `page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.text().includes("Aborted")) check(false, `the game aborted: ${message.text()}`);
  });
  try {
    await play(page, url, isolated);
  } catch (error) {
    check(false, error.message);
    await shot(page, `failed-${isolated ? "isolated" : "plain"}`).catch(() => {});
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

await playWith(true, async (page, url) => {
  await startGame(page, url);
  await shot(page, "prairie");
  await fitsTheWindow(page);
  await closeHelp(page);
  await walksOnArrows(page);
  await walksOnTheJoystick(page);
  await pausesWhenHidden(page);
  await keepsItsSaveOverAReload(page);
});
await playWith(false, async (page, url) => {
  await page.addInitScript(plugInAPad);
  await startGame(page, url);
  check(await page.evaluate(() => !self.crossOriginIsolated), "without COOP/COEP: the page is not isolated and the game started");
  await closeHelp(page);
  await walksOnArrows(page);
  await walksOnAPad(page);
});
process.exit(failures ? 1 : 0);
