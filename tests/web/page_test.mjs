// The browser page in headless Chromium (Debian's, driven by puppeteer-core):
//   node --no-experimental-fetch page_test.mjs PAGE_DIR DESKTOP_PANCAKE NODE_PREFIX
// Quiet when every check passes but for its closing count; pictures of the screens and the
// page's figures go to PAGE_DIR/test-output/.
import { execFile } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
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
const level1Screens = "License Order Game Bake Serve Result Progress Order";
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

// The desktop game's events for the same script, headless, and its log's ad warnings: the page
// must give these exactly. Asynchronous, so that a service this process serves can answer it.
async function desktopRun(gameArguments = level1Arguments) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "pancake-web-"));
  try {
    await promisify(execFile)(path.resolve(desktop), ["--headless", ...gameArguments,
      "--input", path.join(here, "../runner/level1.txt"), "--prefs", path.join(work, "prefs.json"),
      "--events", path.join(work, "events.jsonl"), "--log", path.join(work, "run.log")],
      { cwd: work, env: { ...process.env, XDG_DATA_HOME: work } });
    return {
      events: fs.readFileSync(path.join(work, "events.jsonl"), "utf8").trim().split("\n"),
      adWarnings: adWarnings(fs.readFileSync(path.join(work, "run.log"), "utf8").split("\n")),
    };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}
// The ad manager's warnings in a log, sorted: replies land in other frames on the page.
const adWarnings = lines => lines.filter(line => /^\[warning\] AdManager /.test(line)).sort();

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

// Plays the level's script on a page of its own context, picturing each screen the game opens
// as NAME-N-SCREEN.png; the run must end with 0 and no error.
async function playLevel(browser, name, gameArguments = level1Arguments) {
  const context = await browser.createBrowserContext();
  const { page, seen } = await openPage(context, { width: 1080, height: 1920 }, {
    files: { "/level1.txt": level1 },
    arguments: [...gameArguments, "--input", "/level1.txt", "--events", "/events.jsonl"],
  });
  let shot = Promise.resolve();
  seen.onScreen = screen => {
    const n = seen.screens.length;
    shot = shot.then(() => page.screenshot({ path: path.join(output, `${name}-${n}-${screen}.png`) }));
  };
  await page.goto(url + "#test");
  await waitFor("the end of the level", () => page.evaluate(() => window.pancakeTest.ended !== undefined));
  seen.onScreen = null;
  await shot;
  const code = await page.evaluate(() => window.pancakeTest.ended);
  expect(code === 0, `the run ended with ${code}: ${seen.lines.slice(-5).join(" | ")}`);
  expect(seen.errors.length === 0, `errors: ${seen.errors.join(" | ")}`);
  const events = (await page.evaluate(
    () => Module.FS.readFile("/events.jsonl", { encoding: "utf8" }))).trim().split("\n");
  return { context, page, seen, events };
}
function expectEvents(events, wanted) {
  for (let i = 0; i < Math.max(events.length, wanted.length); i++)
    expect(events[i] === wanted[i], `event ${i + 1}: the page's ${events[i]}, the desktop's ${wanted[i]}`);
}
// Which texts the game loaded for which language, as its log says: "ru for ru".
function localization(seen) {
  for (const line of seen.lines) {
    const found = /^\[info\] Localization loaded localizedText_(\w+) \(\d+ texts\) for the language (\w+)$/
      .exec(line);
    if (found) return `${found[1]} for ${found[2]}`;
  }
  return "none";
}

const { server, url } = await serve(pageDir);
// Chromium takes its languages from --accept-lang (headless, it reads no locale of the system's);
// the page sees the first as navigator.languages[0], which emscripten makes the game's LANG.
const launch = languages => puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: "new",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required", `--accept-lang=${languages}`],
});
const browser = await launch("en-US,en");
const russian = await launch("ru-RU,ru");
const german = await launch("de-DE,de");
const phone = { width: 540, height: 960 };
// A rotation service that answers everything, its CORS check included, with what is no JSON.
const nonsense = http.createServer((request, response) => {
  response.writeHead(request.method === "OPTIONS" ? 204 : 200, {
    "Access-Control-Allow-Origin": "*",
    "Access-Control-Allow-Headers": request.headers["access-control-request-headers"] || "*",
    "Content-Type": "application/json",
  });
  response.end(request.method === "OPTIONS" ? undefined : "{not json");
});
await new Promise(resolve => nonsense.listen(0, "127.0.0.1", resolve));
// And an address where nothing listens: a port just given up.
const unreachable = await new Promise(resolve => {
  const gone = http.createServer().listen(0, "127.0.0.1", () => {
    const { port } = gone.address();
    gone.close(() => resolve(`http://127.0.0.1:${port}`));
  });
});
try {
  const wanted = (await desktopRun()).events;

  await check("level 1 plays as on the desktop, and a reload resumes it", async () => {
    const { context, page, seen, events } = await playLevel(browser, "level1");
    expect(seen.screens.join(" ") === level1Screens, `screens: ${seen.screens.join(" ")}`);
    expect(localization(seen) === "en for en", `texts: ${localization(seen)}`);
    expectEvents(events, wanted);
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

  await check("a browser in Russian gets the Russian texts and the same level 1", async () => {
    const { context, seen, events } = await playLevel(russian, "level1-ru");
    expect(localization(seen) === "ru for ru", `texts: ${localization(seen)}`);
    expect(seen.screens.join(" ") === level1Screens, `screens: ${seen.screens.join(" ")}`);
    expectEvents(events, wanted);
    await context.close();
  });

  await check("a browser in a language the game lacks gets the English texts", async () => {
    const context = await german.createBrowserContext();
    const { page, seen } = await openPage(context, phone);
    await page.goto(url);
    await waitFor("the agreement", () => seen.screens.includes("License"));
    expect(localization(seen) === "en for de", `texts: ${localization(seen)}`);
    await context.close();
  });

  // The ads ask the rotation service at the start; the page must fail as the desktop does.
  for (const [name, service, rotationUrl] of [["unreachable", "unreachable", unreachable],
    ["nonsense", "answering nonsense", `http://127.0.0.1:${nonsense.address().port}`]]) {
    await check(`a rotation service ${service} fails on the page as on the desktop`, async () => {
      const gameArguments = ["--size", "1080x1920", "--seconds", "8", "--seed", "1",
        "--rotation-url", rotationUrl];
      const desktopSide = await desktopRun(gameArguments);
      expect(desktopSide.adWarnings.length > 0, "the desktop's ads did not fail");
      const { context, seen, events } = await playLevel(browser, `rotation-${name}`, gameArguments);
      expectEvents(events, desktopSide.events);
      const warnings = adWarnings(seen.lines);
      expect(warnings.join("\n") === desktopSide.adWarnings.join("\n"), `the page's ad warnings:\n` +
        `${warnings.join("\n")}\nthe desktop's:\n${desktopSide.adWarnings.join("\n")}`);
      await context.close();
    });
  }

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
  await Promise.all([browser, russian, german].map(b => b.close()));
  server.close();
  nonsense.close();
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
