// What the page's tests and benchmarks share: a static server of the built site on the loopback address that
// logs every request, Debian's Chromium started headless with no network of its own, and the three engines a
// classroom uses (Chromium, Firefox ESR, WebKitGTK) behind one page API, each with the fonts of a pupil's device.
import { execFile, spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync, existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// What a static host sends compressed: everything but the fonts and images, which are compressed already.
const compressed = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest', '.txt']);

// The window as the core describes it: what porumea_describe printed (its texts, faces, spoken words and the window's
// size), from the file that PORUMEA_TEXTS names (the web build writes it as web/faces.json), read once.
let description;
export function described() {
  if (description === undefined) {
    const path = process.env.PORUMEA_TEXTS;
    if (!path) throw new Error('PORUMEA_TEXTS names the describer\'s JSON (porumea_describe)');
    description = JSON.parse(readFileSync(path, 'utf8'));
  }
  return description;
}

// The window's client area in CSS pixels: the viewport that shows the whole window at one to one.
export function windowViewport() {
  const { width, height } = described().window;
  return { width, height };
}

// Serves `root` on 127.0.0.1 at a free port, and `pages` (path to text) from memory. `requests` lists every path
// asked for and `bytes` counts what was sent, headers left out. Text and WebAssembly go gzipped to a browser that
// takes it, as a static host sends them, so that a measure of the network counts the bytes a visitor loads.
// `isolated` sends the headers of a cross-origin isolated page, under which the browser's clock resolves
// microseconds rather than a tenth of a millisecond.
// `offline` (set on the answer) makes the server drop every connection unanswered, as a pupil's device finds no
// network; `refused` lists paths answered 404; `delays` holds paths back by a number of milliseconds each, as a slow
// network would.
export async function serveSite(root, pages = {}, { isolated = false } = {}) {
  const log = { requests: [], bytes: 0 };
  const sockets = new Set();
  const answer = { offline: false, refused: new Set(), delays: new Map() };
  const server = createServer(async (request, response) => {
    if (answer.offline) {
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    log.requests.push(path);
    if (answer.refused.has(path)) {
      response.writeHead(404).end();
      return;
    }
    if (answer.delays.has(path)) await new Promise((resolve) => setTimeout(resolve, answer.delays.get(path)));
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(normalize(root))) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = path in pages ? Buffer.from(pages[path]) : await readFile(file);
      const gzip = compressed.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      if (gzip) body = gzipSync(body);
      response.writeHead(200, {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        ...(gzip ? { 'Content-Encoding': 'gzip' } : {}),
        Vary: 'Accept-Encoding',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
        ...(isolated ? { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' } : {}),
      });
      response.end(body);
      log.bytes += body.length;
    } catch {
      response.writeHead(404).end();
    }
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return Object.assign(answer, {
    origin,
    log,
    // Requests kept open by a browser would hold the close back.
    close: () => {
      for (const socket of sockets) socket.destroy();
      return new Promise((resolve) => server.close(resolve));
    },
  });
}

// Without the background-networking flags Chromium keeps trying hosts this machine cannot reach.
export const chromiumFlags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-default-apps',
  '--disable-extensions',
];

// Debian's Chromium, headless. With `fonts: 'pupil'` it sees only the faces of a pupil's device (pupilFontconfig),
// as the page's tests run it; the bench keeps the machine's.
export async function launchChromium({ fonts = 'installed' } = {}) {
  const dir = fonts === 'pupil' ? mkdtempSync(join(tmpdir(), 'porumea-chromium-')) : null;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
    ...(dir ? { env: { ...process.env, FONTCONFIG_FILE: pupilFontconfig(dir) } } : {}),
  });
  if (dir) browser.on('disconnected', () => rmSync(dir, { recursive: true, force: true }));
  return browser;
}

// Loads every face the page's style sheets declare and tells whether all loaded, for page.evaluate: the page loads
// those its first frame does not draw at the player's first key or pointer press, and the tests start with all of
// them ready. The slices of the faces' rest (fonts-rest.js, added by script and so listed after the style sheets'
// faces) wait for a character that needs one.
export async function loadStyleSheetFaces() {
  let declared = 0;
  for (const sheet of document.styleSheets) {
    for (const rule of sheet.cssRules) if (rule instanceof CSSFontFaceRule) ++declared;
  }
  const faces = [...document.fonts].slice(0, declared);
  await Promise.allSettled(faces.map((face) => face.load()));
  return faces.every((face) => face.status === 'loaded');
}

// ---------------------------------------------------------------------------------------------------------------
// The three engines behind one page API: the calls of Playwright's page that the page's tests make, each carried out
// through the engine's own standard protocol. Chromium through Playwright (the DevTools protocol), Firefox ESR
// through puppeteer-core (WebDriver BiDi; a window on an X server of its own, since a headless Firefox never holds
// the keyboard focus), WebKitGTK through selenium-webdriver and WebKitWebDriver (classic WebDriver; its MiniBrowser
// draws on an X server of its own: the GTK 3 port's at one device pixel to a CSS pixel, or the GTK 4 port's at two,
// as on an iPad, which sets text as Safari does but takes no input through WebDriver). A call that an engine's protocol cannot make throws `Unsupported`, which a test
// turns into a skipped case that names the gap.

export const engineNames = ['chromium', 'firefox', 'webkit'];

// The engines a run asks for: PORUMEA_ENGINES="firefox webkit", all three by default.
export function enginesUnderTest() {
  const asked = (process.env.PORUMEA_ENGINES ?? engineNames.join(' ')).split(/[\s,]+/).filter(Boolean);
  for (const name of asked) if (!engineNames.includes(name)) throw new Error(`no engine ${name}`);
  return asked;
}

export class Unsupported extends Error {
  constructor(engine, what) {
    super(`${engine} cannot ${what} through its protocol`);
    this.engine = engine;
  }
}

// Runs `body`, or skips the test `t` with the gap's reason when the engine's protocol cannot do what it asks.
export async function orSkip(t, body) {
  try {
    return await body();
  } catch (error) {
    if (!(error instanceof Unsupported)) throw error;
    t.skip(error.message);
    return undefined;
  }
}

// A fontconfig like a pupil's device, a Chromebook's or an iPad's: none of the four faces the game ships as web
// fonts, Noto CJK the only Japanese face, DejaVu for Latin; the system's own rules (aliases, hinting) kept.
export function pupilFontconfig(dir, rules = process.env.PORUMEA_FONTCONFIG_RULES ?? '') {
  const file = join(dir, 'fonts.conf');
  writeFileSync(file, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/opentype/noto</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>${join(dir, 'fontconfig-cache')}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
${rules}
</fontconfig>
`);
  return file;
}

// A process of the test's own, ended when the test's process ends however it ends, so that a failed run leaves no
// server or driver behind.
function endsWithUs(child) {
  const end = () => child.kill();
  process.on('exit', end);
  child.on('exit', () => process.off('exit', end));
  return child;
}

// An X server of its own on a free display, for a browser that draws in a window.
export async function startXvfb(screen = '1920x1200x24') {
  const child = endsWithUs(spawn('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] }));
  const display = await new Promise((resolve, reject) => {
    let out = '';
    child.stdio[3].on('data', (data) => {
      out += data;
      if (out.includes('\n')) resolve(`:${out.trim()}`);
    });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it was ready`)));
  });
  return { display, close: () => child.kill() };
}

// A free port on the loopback address, for a driver that listens on one.
async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `promise`, or a failure saying `what` once `ms` have passed without it.
function withinTime(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what} in ${ms} ms`)), ms); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A key as Playwright names it ("Shift+Tab", "Control+A", "Space", "5") split into its modifiers and the key.
function keyCombination(combination) {
  const parts = combination === '+' ? ['+'] : combination.split('+');
  return { modifiers: parts.slice(0, -1), key: parts.at(-1) };
}

// What every engine's page offers, over `call`: the engine's evaluation of an expression in the page, awaited.
class CommonPage {
  constructor(engine) {
    this.engine = engine;
    this.errors = [];
  }

  evaluate(fn, arg) {
    return this.call(`(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`);
  }

  $eval(selector, fn, arg) {
    return this.call(`(${fn})(document.querySelector(${JSON.stringify(selector)}), ${JSON.stringify(arg ?? null)})`);
  }

  $$eval(selector, fn, arg) {
    return this.call(`(${fn})([...document.querySelectorAll(${JSON.stringify(selector)})], ${JSON.stringify(arg ?? null)})`);
  }

  title() {
    return this.call('document.title');
  }

  focus(selector) {
    return this.call(`document.querySelector(${JSON.stringify(selector)}).focus()`);
  }

  async waitForFunction(fn, arg, { timeout = 30000, polling = 50 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`${this.engine}: timed out waiting for ${fn}`);
      await sleep(polling);
    }
  }

  waitForSelector(selector, options) {
    return this.waitForFunction((s) => document.querySelector(s) !== null, selector, options);
  }

  // The element's box in the viewport's CSS pixels, or null when it is not drawn.
  locator(selector) {
    return {
      boundingBox: () => this.$eval(selector, (el) => {
        if (el === null || el.getClientRects().length === 0) return null;
        const { x, y, width, height } = el.getBoundingClientRect();
        return { x, y, width, height };
      }),
    };
  }

  viewportSize() {
    return this.viewport;
  }
}

// A page of a client with a page object of its own (Playwright's, puppeteer's) in `this.page`, closed with its
// profile, `this.context`.
class ClientPage extends CommonPage {
  constructor(engine, context, page, viewport) {
    super(engine);
    this.context = context;
    this.page = page;
    this.viewport = viewport;
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  call(expression) {
    return this.page.evaluate(expression);
  }

  goto(url) {
    return this.page.goto(url);
  }

  reload() {
    return this.page.reload();
  }

  async screenshot() {
    return Buffer.from(await this.page.screenshot());
  }

  close() {
    return this.context.close();
  }
}

// Chromium through Playwright: its own page, as the suites have always used it.
class PlaywrightPage extends ClientPage {
  constructor(context, page, viewport) {
    super('chromium', context, page, viewport);
    this.mouse = page.mouse;
    this.keyboard = page.keyboard;
    this.touchscreen = page.touchscreen;
  }

  async setViewportSize(viewport) {
    await this.page.setViewportSize(viewport);
    this.viewport = viewport;
  }

  emulateMedia(options) {
    return this.page.emulateMedia(options);
  }

  pdf(options) {
    return this.page.pdf(options);
  }

  // The faces the engine itself reports for the text of the element `selector` (its developer tools' report).
  async fontsOf(selector) {
    const cdp = await this.context.newCDPSession(this.page);
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    await cdp.detach();
    return fonts.map((font) => ({ family: font.familyName, postScriptName: font.postScriptName, glyphs: font.glyphCount }));
  }
}

// Firefox through puppeteer-core over WebDriver BiDi.
class PuppeteerPage extends ClientPage {
  constructor(context, page, viewport) {
    super('firefox', context, page, viewport);
    const keyboard = page.keyboard;
    // BiDi names the space bar by the character it types.
    const bidi = (key) => (key === 'Space' ? ' ' : key);
    this.mouse = {
      click: (x, y, options) => page.mouse.click(x, y, options),
      dblclick: (x, y) => page.mouse.click(x, y, { count: 2 }),
      move: (x, y) => page.mouse.move(x, y),
      down: () => page.mouse.down(),
      up: () => page.mouse.up(),
    };
    this.keyboard = {
      press: async (combination) => {
        const { modifiers, key } = keyCombination(combination);
        for (const modifier of modifiers) await keyboard.down(modifier);
        await keyboard.press(bidi(key));
        for (const modifier of modifiers.reverse()) await keyboard.up(modifier);
      },
      down: (key) => keyboard.down(bidi(key)),
      up: (key) => keyboard.up(bidi(key)),
      type: (text) => keyboard.type(text),
      insertText: (text) => keyboard.type(text),
    };
    this.touchscreen = { tap: (x, y) => page.touchscreen.tap(x, y) };
  }

  async setViewportSize({ width, height }) {
    await this.page.setViewport({ width, height, deviceScaleFactor: this.deviceScaleFactor });
    this.viewport = { width, height };
  }

  emulateMedia() {
    throw new Unsupported('firefox', 'emulate the print medium (WebDriver BiDi has no command for it)');
  }

  async pdf(options) {
    return Buffer.from(await this.page.pdf(options));
  }

  fontsOf() {
    throw new Unsupported('firefox', 'report the faces it draws a text with (WebDriver BiDi has no such command)');
  }
}

// The keys of classic WebDriver, by Playwright's names.
const webDriverKeys = {
  Tab: '\uE004', Enter: '\uE007', Space: '\uE00D', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Escape: '\uE00C', Backspace: '\uE003', Delete: '\uE017', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};
function webDriverKey(key) {
  if (key in webDriverKeys) return webDriverKeys[key];
  if ([...key].length === 1) return key;
  throw new Error(`no WebDriver key for ${key}`);
}

// WebKitGTK through classic WebDriver: one session, one MiniBrowser, for each page.
class WebDriverPage extends CommonPage {
  constructor(driver, viewport, log, input) {
    super('webkit');
    this.driver = driver;
    this.viewport = viewport;
    this.log = log;
    const actions = () => {
      if (!input) throw new Unsupported('webkit', 'take pointer or key input in its GTK 4 port (its automation has none)');
      return driver.actions({ async: true });
    };
    const at = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: 'viewport' });
    this.mouse = {
      click: (x, y) => actions().move(at(x, y)).press().release().perform(),
      dblclick: (x, y) => actions().move(at(x, y)).press().release().press().release().perform(),
      move: (x, y) => actions().move(at(x, y)).perform(),
      down: () => actions().press().perform(),
      up: () => actions().release().perform(),
    };
    this.keyboard = {
      press: async (combination) => {
        const { modifiers, key } = keyCombination(combination);
        let sequence = actions();
        for (const modifier of modifiers) sequence = sequence.keyDown(webDriverKey(modifier));
        // A letter with a modifier is the letter's key, as Control+A is: the capital would add Shift.
        const typed = modifiers.length > 0 && /^[A-Z]$/.test(key) ? key.toLowerCase() : key;
        sequence = sequence.keyDown(webDriverKey(typed)).keyUp(webDriverKey(typed));
        for (const modifier of [...modifiers].reverse()) sequence = sequence.keyUp(webDriverKey(modifier));
        await sequence.perform();
      },
      down: (key) => actions().keyDown(webDriverKey(key === ' ' ? 'Space' : key)).perform(),
      up: (key) => actions().keyUp(webDriverKey(key === ' ' ? 'Space' : key)).perform(),
      type: async (text) => {
        let sequence = actions();
        for (const character of text) sequence = sequence.keyDown(character).keyUp(character);
        await sequence.perform();
      },
      insertText: (text) => this.keyboard.type(text),
    };
    this.touchscreen = {
      tap: () => { throw new Unsupported('webkit', 'tap (WebKitWebDriver has no touch input)'); },
    };
  }

  // Scripts run as the page's own functions, and may take as long as the page's own start-up.
  async call(expression) {
    const { value, error } = await this.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${expression}).then(
        (value) => done({ value: value === undefined ? null : value }),
        (error) => done({ error: String(error && error.stack || error) }));`);
    if (error !== undefined) throw new Error(`webkit: ${error}`);
    return value;
  }

  async goto(url) {
    await this.driver.get(url);
    this.takeErrors();
  }

  async reload() {
    await this.driver.navigate().refresh();
    this.takeErrors();
  }

  // What the MiniBrowser wrote of the page's errors since the last look.
  takeErrors() {
    for (const line of this.log.take()) {
      if (/^CONSOLE JS ERROR /.test(line)) this.errors.push(line.replace(/^CONSOLE JS ERROR /, ''));
    }
  }

  async screenshot() {
    return Buffer.from(await this.driver.takeScreenshot(), 'base64');
  }

  // The window sized so that its viewport is the size asked for: the MiniBrowser's own bar takes some of it.
  async setViewportSize({ width, height }) {
    const window = this.driver.manage().window();
    for (let tries = 0; tries < 3; ++tries) {
      const [innerWidth, innerHeight] = await this.call('[innerWidth, innerHeight]');
      if (innerWidth === width && innerHeight === height) break;
      const rect = await window.getRect();
      await window.setRect({ width: rect.width + width - innerWidth, height: rect.height + height - innerHeight });
      await sleep(100);
    }
    this.viewport = { width, height };
  }

  emulateMedia() {
    throw new Unsupported('webkit', 'emulate the print medium (classic WebDriver has no command for it)');
  }

  // Classic WebDriver's Print Page, sized in centimetres.
  async pdf({ format = 'A4' } = {}) {
    const size = { A4: { width: 21, height: 29.7 }, Letter: { width: 21.59, height: 27.94 } }[format];
    try {
      return Buffer.from(await this.driver.printPage({ ...size, background: true }), 'base64');
    } catch (error) {
      throw new Unsupported('webkit', `print a page (${error.message.split('\n')[0]})`);
    }
  }

  fontsOf() {
    throw new Unsupported('webkit', 'report the faces it draws a text with (classic WebDriver has no such command)');
  }

  async close() {
    if (this.closed) return;
    this.closed = true;
    this.takeErrors();
    await this.driver.quit();
  }
}

// A file that a process writes, read a new part at a time.
function tail(file) {
  let read = 0;
  return {
    take() {
      if (!existsSync(file)) return [];
      const text = readFileSync(file, 'utf8');
      const fresh = text.slice(read);
      read = text.length;
      return fresh.split('\n').filter(Boolean);
    },
  };
}

// WebKitGTK's two ports. The GTK 3 port follows the desktop's font settings and so sets every glyph at a whole-pixel
// advance at any scale; Safari, and the GTK 4 port at two device pixels to a CSS pixel (an iPad's), set the font's own
// fractional advances. The GTK 4 port's automation takes no pointer or key input.
const webkitPorts = {
  1: { binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', screen: '1920x1200x24', input: true,
    // Full screen, it has no bar of its own, nor the smallest width its bar would give the window.
    args: ['--automation', '--full-screen'], env: {} },
  2: { binary: '/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser', screen: '3200x1800x24', input: false,
    // GTK's own drawing, since the X server has no GL.
    args: ['--automation'], env: { GDK_SCALE: '2', GSK_RENDERER: 'cairo' } },
};

// Starts an engine. `fonts: 'pupil'` (the default) hides the game's installed faces from it (pupilFontconfig);
// 'installed' keeps the machine's. `deviceScaleFactor` picks WebKit's port (above); the other engines take one for
// each page. newPage() gives a fresh profile each time, as a first visit.
export async function launchEngine(name, { fonts = 'pupil', deviceScaleFactor = 1 } = {}) {
  const dir = mkdtempSync(join(tmpdir(), `porumea-${name}-`));
  const env = fonts === 'pupil' ? { FONTCONFIG_FILE: pupilFontconfig(dir) } : {};
  const cleanUp = [() => rmSync(dir, { recursive: true, force: true })];
  const close = async () => {
    for (const step of cleanUp.reverse()) {
      try {
        await step();
      } catch {
        // What is already gone needs no closing.
      }
    }
  };
  try {
    if (name === 'chromium') {
      const browser = await launchChromium({ fonts });
      cleanUp.push(() => browser.close());
      return {
        name,
        close,
        async newPage({ viewport = windowViewport(), deviceScaleFactor = 1, hasTouch = false, isMobile = false,
          serviceWorkers = 'allow' } = {}) {
          const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch, isMobile, serviceWorkers });
          return new PlaywrightPage(context, await context.newPage(), viewport);
        },
      };
    }
    const webkit = webkitPorts[deviceScaleFactor];
    if (name === 'webkit' && webkit === undefined) throw new Unsupported('webkit', `draw at ${deviceScaleFactor} device pixels to one`);
    let xvfb = await startXvfb(name === 'webkit' ? webkit.screen : '1920x1200x24');
    cleanUp.push(() => xvfb.close());
    if (name === 'firefox') {
      const { default: puppeteer } = await import('puppeteer-core');
      const browser = await puppeteer.launch({
        browser: 'firefox',
        protocol: 'webDriverBiDi',
        executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
        headless: false,
        userDataDir: join(dir, 'profile'),
        env: { ...process.env, ...env, DISPLAY: xvfb.display, MOZ_CRASHREPORTER_DISABLE: '1' },
        extraPrefsFirefox: {
          // No network beyond the test's own server: no updates, no telemetry, no remote settings.
          'network.dns.disableIPv6': true,
          'browser.safebrowsing.update.enabled': false,
        },
      });
      cleanUp.push(() => browser.close());
      return {
        name,
        close,
        async newPage({ viewport = windowViewport(), deviceScaleFactor = 1 } = {}) {
          const context = await browser.createBrowserContext();
          const page = await context.newPage();
          const wrapped = new PuppeteerPage(context, page, viewport);
          wrapped.deviceScaleFactor = deviceScaleFactor;
          await page.setViewport({ ...viewport, deviceScaleFactor });
          return wrapped;
        },
      };
    }
    if (name === 'webkit') {
      const { Builder } = await import('selenium-webdriver');
      // The MiniBrowser, its console (the page's errors among it) written to a file of the test's own.
      const log = join(dir, 'console.log');
      const binary = join(dir, 'minibrowser');
      writeFileSync(binary, `#!/bin/sh\nexec ${webkit.binary} --enable-write-console-messages-to-stdout=true "$@" 2>>"${log}" >>"${log}"\n`);
      chmodSync(binary, 0o755);
      let current = null;
      let port = 0;
      let driver = null;
      // The driver on the X server; a browser that finds no display leaves it waiting for that browser for good, so a
      // session that is not made within a minute starts both again.
      const startDriver = async () => {
        port = await freePort();
        driver = endsWithUs(spawn(process.env.WEBKIT_WEBDRIVER ?? 'WebKitWebDriver', [`--port=${port}`], {
          env: { ...process.env, ...env, ...webkit.env, DISPLAY: xvfb.display },
          stdio: 'ignore',
        }));
        for (let k = 0; k < 200; ++k) {
          try {
            if ((await fetch(`http://127.0.0.1:${port}/status`)).ok) break;
          } catch {
            await sleep(50);
          }
        }
      };
      const newSession = () => new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary, args: webkit.args },
      }).build();
      await startDriver();
      cleanUp.push(() => driver.kill());
      return {
        name,
        get display() { return xvfb.display; },
        close,
        async newPage({ viewport = windowViewport(), deviceScaleFactor: scale = deviceScaleFactor } = {}) {
          // GTK scales a whole process: an engine of each scale.
          if (scale !== deviceScaleFactor) {
            throw new Unsupported('webkit', `draw a page at ${scale} device pixels to one beside pages at ${deviceScaleFactor}`);
          }
          // WebKitWebDriver holds one session at a time: a page left open (a failed test's) goes first.
          await current?.close().catch(() => {});
          let session;
          for (let attempt = 1; session === undefined; ++attempt) {
            try {
              session = await withinTime(newSession(), 60000, 'WebKitWebDriver made no session');
            } catch (error) {
              if (attempt === 3) throw error;
              driver.kill();
              xvfb.close();
              xvfb = await startXvfb(webkit.screen);
              await startDriver();
            }
          }
          await session.manage().setTimeouts({ script: 120000, pageLoad: 60000 });
          const page = new WebDriverPage(session, viewport, tail(log), webkit.input);
          current = page;
          await page.setViewportSize(viewport);
          // The window takes the X server's keyboard focus, as a window manager would give it.
          await promisify(execFile)(join(dirname(fileURLToPath(import.meta.url)), 'focus_window.py'),
            [xvfb.display, 'MiniBrowser']);
          return page;
        },
      };
    }
    throw new Error(`no engine ${name}`);
  } catch (error) {
    await close();
    throw error;
  }
}
