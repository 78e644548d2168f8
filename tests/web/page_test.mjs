// The browser page in headless Chromium (Debian's, driven by puppeteer-core):
//   node --no-experimental-fetch page_test.mjs PAGE_DIR DESKTOP_PANCAKE NODE_PREFIX
// Quiet when every check passes but for its closing count; pictures of the screens and the
// page's figures go to PAGE_DIR/test-output/.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "./serve.mjs";

const [pageDir, desktop, nodePrefix] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.resolve(nodePrefix) + "/")("puppeteer-core");
const output = path.join(pageDir, "test-output");
fs.rmSync(output, { recursive: true, force: true });
fs.mkdirSync(output, { recursive: true });

const level1 = fs.readFileSync(path.join(here, "../runner/level1.txt"), "utf8");
// Level 1 as the desktop runner test plays it: the agreement to the order of level 2.
const level1Arguments = ["--size", "1080x1920", "--seconds", "28", "--seed", "1"];
// The longest a check waits for the page, in wall time; the game itself runs on frames.
const patience = 600_000;

let passed = 0, failed = 0;
async function check(name, body) {
  try {
    await body();
    passed++;
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.stack || error}`);
  }
}
function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// The desktop game's events for the same script, headless: the page must give these exactly.
function desktopEvents() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "pancake-web-"));
  try {
    execFileSync(path.resolve(desktop), ["--headless", ...level1Arguments.slice(2),
      "--input", path.join(here, "../runner/level1.txt"), "--prefs", path.join(work, "prefs.json"),
      "--events", path.join(work, "events.jsonl"), "--log", path.join(work, "run.log")],
      { cwd: work, env: { ...process.env, XDG_DATA_HOME: work }, stdio: "pipe" });
    return fs.readFileSync(path.join(work, "events.jsonl"), "utf8").trim().split("\n");
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// A page on a profile of its own (a fresh browser context has empty storage) that records the
// screens the game opens. `test` goes to the page as window.pancakeTest when the address ends
// in "#test".
async function openPage(context, viewport, test) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const seen = { screens: [], errors: [], lines: [] };
  page.on("console", message => {
    const text = message.text();
    seen.lines.push(text);
    const screen = /^\[info\] Screen (\w+) opened$/.exec(text);
    if (screen) {
      seen.screens.push(screen[1]);
      if (seen.onScreen) seen.onScreen(screen[1]);
    }
    if (/^\[error\]|^pancake: /.test(text)) seen.errors.push(text);
  });
  page.on("pageerror", error => seen.errors.push(String(error)));
  if (test)
    await page.evaluateOnNewDocument(t => {
      if (location.hash === "#test") window.pancakeTest = t;
    }, test);
  return { page, seen };
}

async function waitFor(what, condition) {
  const end = Date.now() + patience;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise(resolve => setTimeout(resolve, 100));
  }
}
// The agreement's toggle, then Play, on the phone-sized page (the script's points halved, y
// down), each a press and a release some frames apart once the panel has come in.
async function acceptAgreement(page, input) {
  for (const at of [{ x: 270, y: 960 - 663 / 2 }, { x: 270, y: 960 - 405 / 2 }]) {
    await new Promise(resolve => setTimeout(resolve, 500));
    if (input === "touch") {
      await page.touchscreen.touchStart(at.x, at.y);
      await new Promise(resolve => setTimeout(resolve, 100));
      await page.touchscreen.touchEnd();
    } else {
      await page.mouse.click(at.x, at.y, { delay: 100 });
    }
  }
}
const saved = page => page.evaluate(() => new Promise(done => Module.FS.syncfs(false, done)));
const profile = page => page.evaluate(
  () => Module.FS.readFile("/profile/pancake/prefs.json", { encoding: "utf8" }));

const { server, url } = await serve(pageDir);
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: "new",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required"],
});
const phone = { width: 540, height: 960 };
try {
  const wanted = desktopEvents();

  await check("level 1 plays as on the desktop, and a reload resumes it", async () => {
    const context = await browser.createBrowserContext();
    const { page, seen } = await openPage(context, { width: 1080, height: 1920 }, {
      files: { "/level1.txt": level1 },
      arguments: [...level1Arguments, "--input", "/level1.txt", "--events", "/events.jsonl"],
    });
    let shot = Promise.resolve();
    seen.onScreen = screen => {
      const n = seen.screens.length;
      shot = shot.then(() => page.screenshot({ path: path.join(output, `level1-${n}-${screen}.png`) }));
    };
    await page.goto(url + "#test");
    await waitFor("the end of the level", () => page.evaluate(() => window.pancakeTest.ended !== undefined));
    seen.onScreen = null;
    await shot;
    const code = await page.evaluate(() => window.pancakeTest.ended);
    expect(code === 0, `the run ended with ${code}: ${seen.lines.slice(-5).join(" | ")}`);
    expect(seen.errors.length === 0, `errors: ${seen.errors.join(" | ")}`);
    expect(seen.screens.join(" ") === "License Order Game Bake Serve Result Progress Order",
      `screens: ${seen.screens.join(" ")}`);
    const events = (await page.evaluate(
      () => Module.FS.readFile("/events.jsonl", { encoding: "utf8" }))).trim().split("\n");
    for (let i = 0; i < Math.max(events.length, wanted.length); i++)
      expect(events[i] === wanted[i], `event ${i + 1}: the page's ${events[i]}, the desktop's ${wanted[i]}`);
    await saved(page);

    // The same tab again, as a player comes back: no script, the kept profile.
    seen.screens.length = 0;
    await page.goto(url);
    await waitFor("the first screen after the reload", () => seen.screens.length > 0);
    expect(seen.screens[0] === "Order", `the reload opened ${seen.screens[0]}`);
    const kept = await profile(page);
    expect(/"current_level": 2/.test(kept) && /"coins": 30/.test(kept),
      `the kept profile: ${kept}`);
    await context.close();
  });

  for (const input of ["mouse", "touch"]) {
    await check(`${input} plays the agreement screen`, async () => {
      const context = await browser.createBrowserContext();
      const { page, seen } = await openPage(context, { ...phone, hasTouch: input === "touch" });
      await page.goto(url);
      await waitFor("the agreement", () => seen.screens.includes("License"));
      await acceptAgreement(page, input);
      await waitFor("the order screen", () => seen.screens.includes("Order"));
      await context.close();
    });
  }

  await check("a second tab on the profile is told it is in use", async () => {
    const context = await browser.createBrowserContext();
    const first = await openPage(context, phone);
    await first.page.goto(url);
    await waitFor("the first tab's game", () => first.seen.screens.length > 0);
    const second = await openPage(context, phone);
    await second.page.goto(url);
    await waitFor("the second tab's message", () => second.seen.errors.length > 0);
    expect(/in use by another tab/.test(second.seen.errors[0]), second.seen.errors[0]);
    const shown = await second.page.$eval("#message", element => element.textContent);
    expect(/in use by another tab/.test(shown), `the page shows: ${shown}`);
    await context.close();
  });

  await check("figures: the first screen's time and the order screen's frame rate", async () => {
    const context = await browser.createBrowserContext();
    const { page, seen } = await openPage(context, phone);
    const start = Date.now();
    await page.goto(url);
    await waitFor("the agreement", () => seen.screens.includes("License"));
    const firstScreen = Date.now() - start;
    await acceptAgreement(page, "mouse");
    await waitFor("the order screen", () => seen.screens.includes("Order"));
    const fps = await page.evaluate(() => new Promise(done => {
      let frames = 0;
      const begin = performance.now();
      const count = now => {
        frames++;
        if (now - begin < 5000) requestAnimationFrame(count);
        else done(frames / ((now - begin) / 1000));
      };
      requestAnimationFrame(count);
    }));
    fs.writeFileSync(path.join(output, "figures.txt"),
      `first screen ${firstScreen} ms after the load began\n` +
      `order screen ${fps.toFixed(1)} animation frames a second\n`);
    await context.close();
  });
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
