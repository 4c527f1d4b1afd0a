// The page's own rules at their edges, as a player meets them: the stop Tab comes back to after a click, the same
// words said twice, links with the link's own punctuation in them, a deploy caught half done, and the window fitted to
// tall, wide and narrow screens.
//   PORUMEA_SITE=<built site> PORUMEA_SCREENSHOTS=<folder> PORUMEA_TEXTS=<faces.json> node --test tests/web/edges.test.mjs
// The game's texts come from PORUMEA_TEXTS (porumea_describe), as in page.test.mjs.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { described, launchChromium, loadStyleSheetFaces, serveSite, windowViewport } from '../../tools/web/harness.mjs';
import { board, cell, clickAt, text, tile, tiles } from './play.mjs';

const siteDir = process.env.PORUMEA_SITE;
const shotDir = process.env.PORUMEA_SCREENSHOTS;
assert.ok(siteDir && shotDir, 'PORUMEA_SITE and PORUMEA_SCREENSHOTS are set');
const { texts } = described();
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

let site;
let browser;
const pageErrors = [];

before(async () => {
  mkdirSync(shotDir, { recursive: true });
  site = await serveSite(siteDir);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await site?.close();
});

// A fresh profile on the page at `path` of `server` at the viewport's size, the game live and its faces ready. The one
// place that makes a page, so that the test moves to another driver in one place.
async function open({ server = site, path = '/', viewport = windowViewport() } = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(`${server.origin}${path}`);
  await page.waitForSelector('#form[data-live]');
  assert.equal(await page.evaluate(loadStyleSheetFaces), true);
  return { page, close: () => context.close() };
}

// A chord such as 'Shift+Tab': its modifiers held down around the last key, as every driver presses it.
async function press(page, chord) {
  const keys = chord.split('+');
  for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
  await page.keyboard.press(keys.at(-1));
  for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
}

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');
// The members of a group that Tab stops at: one, the current.
const stops = (page, prefix) =>
  page.evaluate((p) => [...document.querySelectorAll(`[id^="${p}-"]`)].filter((el) => el.tabIndex === 0).map((el) => el.id), prefix);

test('a cell or a tile chosen by a click is its group\'s stop: Tab away and back lands on it', async () => {
  const { page, close } = await open();
  await clickAt(page, 'Command13');
  await clickAt(page, 'Command1');
  // From each group Tab or Shift+Tab leads to the other group's stop, and the other key back.
  const cases = [
    { clicked: cell(50), group: 'Label19', away: 'Tab', back: 'Shift+Tab' },
    { clicked: cell(80), group: 'Label19', away: 'Tab', back: 'Shift+Tab' },
    { clicked: tile(4), group: 'Label16', away: 'Shift+Tab', back: 'Tab' },
    { clicked: tile(8), group: 'Label16', away: 'Shift+Tab', back: 'Tab' },
    { clicked: tile(0), group: 'Label16', away: 'Tab', back: 'Shift+Tab' },
  ];
  for (const { clicked, group, away, back } of cases) {
    const label = `${clicked} clicked, ${away} then ${back}`;
    await clickAt(page, clicked);
    assert.equal(await focused(page), clicked, `${label}: the click focuses it`);
    assert.deepEqual(await stops(page, group), [clicked], `${label}: the group's one stop`);
    await press(page, away);
    assert.notEqual(await focused(page), clicked, `${label}: ${away} leaves it`);
    await press(page, back);
    assert.equal(await focused(page), clicked, label);
  }
  await close();
  assert.deepEqual(pageErrors, []);
});

test('the same words said twice in a row are heard twice: each announcement is a new line of the live region', async () => {
  const { page, close } = await open();
  // What a screen reader is given: the lines added to the live region, in order.
  await page.evaluate(() => {
    window.heard = [];
    new MutationObserver((records) => {
      for (const record of records) for (const node of record.addedNodes) window.heard.push(node.textContent);
    }).observe(document.getElementById('announcement'), { childList: true, subtree: true, characterData: true });
  });
  const setProblem = async (n) => {
    await clickAt(page, 'Text1');
    await press(page, 'Control+a');
    await page.keyboard.type(String(n));
    await clickAt(page, 'Command1');
  };
  await clickAt(page, 'Command13');
  await setProblem(2);
  // Problem 1, then problem 2 again: each a new board of the same nine digits, and the same words, the message
  // standing as it was.
  await setProblem(1);
  await setProblem(2);
  const digits = `文字 ${[...texts.digits].join(' ')}`;
  const heard = await page.evaluate(() => window.heard);
  assert.deepEqual(heard, [texts.chooseNumberThenSet, `${digits} ${texts.tenMissesAllowed}`, digits, digits]);
  assert.equal(await page.evaluate(() => document.getElementById('announcement').textContent), digits);
  await close();
  assert.deepEqual(pageErrors, []);
});

// The desktop's double-click rule, which the page follows: a quick second press within 5 pixels is the second half of
// a double click, and one on a neighbouring cell, above, below or to either side, a press of its own. Each click on
// a given cell that is a press of its own is a miss. The presses are real, so their gap is the machine's: a pair that
// came more than 400 ms apart says nothing and is pressed again.
test('two quick clicks on neighbouring cells are two presses, and two on one cell a double click', async () => {
  const { page, close } = await open();
  await clickAt(page, 'Command13');
  await clickAt(page, 'Command1');
  const cells = await board(page);
  const given = (i) => i >= 0 && i < 81 && !cells[i].open;
  const firstGiven = (step, sameRow) =>
    cells.findIndex((_, i) => given(i) && given(i + step) && (!sameRow || Math.trunc(i / 9) === Math.trunc((i + step) / 9)));
  const pairs = [
    { name: 'the same cell', step: 0, misses: '1' },
    { name: 'the cell to the right', step: 1, sameRow: true, misses: '2' },
    { name: 'the cell to the left', step: -1, sameRow: true, misses: '2' },
    { name: 'the cell below', step: 9, misses: '2' },
    { name: 'the cell above', step: -9, misses: '2' },
  ];
  const centre = (i) => page.evaluate((id) => {
    const { x, y, width, height } = document.getElementById(id).getBoundingClientRect();
    return [x + width / 2, y + height / 2];
  }, cell(i));
  await page.evaluate(() => {
    window.presses = [];
    document.addEventListener('mousedown', (event) => window.presses.push(event.timeStamp), true);
  });
  for (const { name, step, sameRow, misses } of pairs) {
    const first = firstGiven(step, sameRow);
    assert.ok(first >= 0, `${name}: two given cells`);
    const [a, b] = [await centre(first), await centre(first + step)];
    let gap = Infinity;
    for (let attempt = 0; attempt < 5 && gap >= 400; ++attempt) {
      await clickAt(page, 'Command1');  // no misses yet, and a press far from the board
      assert.equal(await text(page, 'Text2'), '0');
      await page.evaluate(() => { window.presses = []; });
      await page.mouse.click(...a);
      await page.mouse.click(...b);
      gap = await page.evaluate(() => window.presses[1] - window.presses[0]);
    }
    assert.ok(gap < 400, `${name}: two presses within 400 ms`);
    assert.equal(await text(page, 'Text2'), misses, `${name}: ${gap.toFixed(0)} ms apart`);
  }
  await close();
  assert.deepEqual(pageErrors, []);
});

// The window a player sees: the boxes, the message, the tiles and the board.
const windowShown = async (page) => ({
  Text1: await text(page, 'Text1'),
  Text5: await text(page, 'Text5'),
  Label3: await text(page, 'Label3'),
  tiles: (await tiles(page)).join(''),
  board: (await board(page)).map((c) => `${c.open ? '_' : ''}${c.shown}`).join(','),
});

test('a link with the link\'s own punctuation in its word, as the browser hands it over, or no link at all', async () => {
  // Each typed into the address as a teacher writes it; the browser encodes what it encodes before the page sees it.
  const word = (shown) => ({ Text1: '3', Text5: shown, Label3: texts.tenMissesAllowed, tiles: shown });
  const cases = [
    ['#ことば=あ%26うえおかきくけ&問題=3', word('あ&うえおかきくけ')],
    ['#ことば=あ=うえおかきくけ&問題=3', word('あ=うえおかきくけ')],
    ['#ことば=%あいうえおかきく&問題=3', word('%あいうえおかきく')],
    ['#ことば=%25あいうえおかきく&問題=3', word('%あいうえおかきく')],
    ['#ことば=𠮷𩸽あいうえおかき&問題=3', word('𠮷𩸽あいうえおかき')],
    ['#ことば=あ&うえおかきくけ&問題=3', null],
    ['#ことば=あいうえおかきくけ&問題=3&数字=1', null],
    ['#数字=1&数字=2', null],
  ];
  const { page, close } = await open();
  const startUp = await windowShown(page);
  for (const [fragment, expected] of cases) {
    await page.goto('about:blank');
    await page.goto(`${site.origin}/${fragment}`);
    await page.waitForSelector('#form[data-live]');
    const shown = await windowShown(page);
    if (expected === null) {
      assert.deepEqual(shown, startUp, `${fragment}: no link, the window as at start-up`);
      continue;
    }
    for (const [id, want] of Object.entries(expected)) assert.equal(shown[id], want, `${fragment}: ${id}`);
    assert.ok(shown.board.includes('_'), `${fragment}: a board to play`);
  }
  await close();
  assert.deepEqual(pageErrors, []);
});

// What becomes of the worker's install once the server has what it has now: 'redundant' when it was refused,
// 'activated' when it was taken. The page registers the worker itself; register() here finds that registration (or
// the one a refused first install left none of) and update() asks the server for its worker again.
const installOutcome = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
  let worker = registration.installing;
  if (worker === null) {
    await registration.update();
    worker = registration.installing ?? registration.waiting;
  }
  // Nothing newer on the server: the worker in charge stays.
  if (worker === null) return registration.active === null ? 'none' : 'activated';
  while (worker.state !== 'redundant' && worker.state !== 'activated') {
    await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
  }
  return worker.state;
});
const cacheNames = (page) => page.evaluate(() => caches.keys());
const deployed = (page) => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--deploy').trim());

// A deploy copies its files one by one: for a while the server has the new worker, whose list names the new sums, and
// an old file beside it. A worker that finds a file not its version's refuses to install: nothing of it is kept, the
// version in use stays in charge, and the next visit after the deploy is done takes the new one whole.
test('a deploy still under way is refused by the worker: nothing of it is kept and the old version stays', async () => {
  const second = join(shotDir, 'half-deployed-site');
  rmSync(second, { recursive: true, force: true });
  cpSync(siteDir, second, { recursive: true });
  writeFileSync(join(second, 'window.css'), `${readFileSync(join(siteDir, 'window.css'), 'utf8')}:root { --deploy: 2; }\n`);
  execFileSync(join(root, 'web', 'make_offline.py'), ['worker', '--template', join(root, 'web', 'sw.js'), '--site', second]);
  const newWorker = readFileSync(join(second, 'sw.js'));
  const newStyles = readFileSync(join(second, 'window.css'));

  for (const visitor of ['returning', 'first']) {
    const pages = {};
    const server = await serveSite(siteDir, pages);
    try {
      let old = [];
      let visit;
      if (visitor === 'returning') {
        visit = await open({ server });
        assert.equal(await installOutcome(visit.page), 'activated', `${visitor}: the first version installs`);
        old = await cacheNames(visit.page);
        assert.equal(old.length, 1);
      }
      // The new worker is on the server, the style sheet not yet.
      pages['/sw.js'] = newWorker;
      if (visitor === 'first') visit = await open({ server });
      const { page } = visit;
      // Refused at the visit, and again at the next load of the page, which looks for a new worker again.
      for (const when of ['this visit', 'the next load']) {
        if (when === 'the next load') {
          await page.reload();
          await page.waitForSelector('#form[data-live]');
        }
        const label = `${visitor} visitor, ${when}`;
        assert.equal(await installOutcome(page), 'redundant', `${label}: the half-done deploy is refused`);
        assert.deepEqual(await cacheNames(page), old, `${label}: nothing of it is kept`);
        assert.equal(await deployed(page), '', `${label}: the page is the version in use`);
        assert.deepEqual(await page.evaluate(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return { controlled: navigator.serviceWorker.controller !== null, waiting: r?.waiting != null, installing: r?.installing != null };
        }), { controlled: visitor === 'returning', waiting: false, installing: false },
        `${label}: only the version in use, if any, controls the page`);
      }

      // The deploy done, the next check takes the new version whole and drops the old.
      pages['/window.css'] = newStyles;
      assert.equal(await installOutcome(page), 'activated', `${visitor}: the whole deploy is taken`);
      const names = await cacheNames(page);
      assert.equal(names.length, 1);
      assert.ok(!old.includes(names[0]), `${visitor}: the new version's cache in place of the old`);
      await page.reload();
      await page.waitForSelector('#form[data-live]');
      assert.equal(await deployed(page), '2', `${visitor}: the next load is the new version`);
      await visit.close();
    } finally {
      await server.close();
    }
  }
  assert.deepEqual(pageErrors, []);
});

// With no network the worker serves the page at its folder whatever the address adds: a query (a class's learning
// platform adds its own), the page's own name, a link's fragment, which is then followed.
test('offline, the page opens at its folder whatever its query or name, and follows a link', async () => {
  const server = await serveSite(siteDir);
  try {
    const { page, close } = await open({ server });
    assert.equal(await installOutcome(page), 'activated');
    await server.close();
    const addresses = [
      ['/?from=class', {}],
      ['/index.html', {}],
      ['/index.html?from=class#数字=7', { Text1: '7', Label3: texts.tenMissesAllowed, tiles: texts.digits }],
      ['/?from=class#ことわざ=93', { Text1: '93', tiles: '竜を描いて睛を点ず' }],
    ];
    for (const [path, expected] of addresses) {
      await page.goto('about:blank');
      await page.goto(`${server.origin}${path}`);
      await page.waitForSelector('#form[data-live]');
      const shown = await windowShown(page);
      for (const [id, want] of Object.entries(expected)) assert.equal(shown[id], want, `${path}: ${id}`);
    }
    await close();
  } finally {
    await server.close();
  }
  assert.deepEqual(pageErrors, []);
});

// The faces' slices are kept as a visit first needs each, and only this version's bytes: a slice the server has
// changed (a deploy under way) is used for the page but not kept.
test('a face\'s slice is kept only when it is the version\'s own', async () => {
  const slices = readFileSync(join(siteDir, 'fonts', '.on-demand'), 'utf8').split('\n').filter(Boolean);
  assert.ok(slices.length > 1);
  const [changed, own] = slices.map((path) => `/${path}`);
  const pages = { [changed]: Buffer.concat([readFileSync(join(siteDir, changed)), Buffer.from([0])]) };
  const server = await serveSite(siteDir, pages);
  try {
    const { page, close } = await open({ server });
    assert.equal(await installOutcome(page), 'activated');
    const kept = (path) => page.evaluate(async (p) => {
      const [name] = await caches.keys();
      return (await (await caches.open(name)).match(p)) !== undefined;
    }, path);
    const fetched = (path) => page.evaluate(async (p) => (await fetch(p)).status, path);
    assert.equal(await fetched(changed), 200, 'the changed slice is served');
    assert.equal(await kept(changed), false, 'the changed slice is not kept');
    assert.equal(await fetched(own), 200);
    assert.equal(await kept(own), true, 'the version\'s own slice is kept');
    await close();
  } finally {
    await server.close();
  }
  assert.deepEqual(pageErrors, []);
});

// The window as the screen shows it: whole and centred with equal margins, scaled by the tighter of the two ratios;
// or, on a portrait screen narrower than the window, its parts stacked, the board column as wide as the screen.
const { width: windowWidth, height: windowHeight } = windowViewport();
const screens = [
  { name: 'tall', viewport: { width: 768, height: 1024 }, stacked: false },
  { name: 'wide', viewport: { width: 1600, height: 900 }, stacked: false },
  { name: 'the window\'s own size', viewport: { width: windowWidth, height: windowHeight }, stacked: false },
  { name: 'landscape', viewport: { width: 1024, height: 768 }, stacked: false },
  { name: 'small square', viewport: { width: 600, height: 600 }, stacked: false },
  { name: 'portrait as wide as the window', viewport: { width: windowWidth, height: 1000 }, stacked: false },
  { name: 'portrait a pixel narrower', viewport: { width: windowWidth - 1, height: 1000 }, stacked: true },
];

async function checkFitted(page, { name, viewport, stacked }) {
  const label = `${name} (${viewport.width}×${viewport.height})`;
  const { form, cellWidth, across } = await page.evaluate(() => {
    const { x, y, width, height } = document.getElementById('form').getBoundingClientRect();
    return { form: { x, y, width, height }, cellWidth: document.getElementById('Label19-0').getBoundingClientRect().width,
      across: document.documentElement.clientWidth };
  });
  const near = (actual, expected, what) =>
    assert.ok(Math.abs(actual - expected) < 0.5, `${label}: ${what} is ${actual.toFixed(2)}, not ${expected.toFixed(2)}`);
  if (stacked) {
    // The board column, 441 pixels of the window, across the whole screen.
    near(cellWidth, 41 * (across / 441), 'a cell\'s width');
    return;
  }
  const scale = Math.min(viewport.width / windowWidth, viewport.height / windowHeight);
  near(form.width, windowWidth * scale, 'the window\'s width');
  near(form.height, windowHeight * scale, 'the window\'s height');
  near(cellWidth, 41 * scale, 'a cell\'s width');
  near(form.x, viewport.width - (form.x + form.width), 'the left margin against the right');
  near(form.y, viewport.height - (form.y + form.height), 'the top margin against the bottom');
  assert.ok(form.x >= -0.5 && form.y >= -0.5, `${label}: inside the screen`);
}

test('the window is centred with equal margins on tall and wide screens, and stacked only on a narrow portrait one', async () => {
  // Each screen as the page opens on it, its first frame fitted before the game.
  for (const screen of screens) {
    const { page, close } = await open({ viewport: screen.viewport });
    await checkFitted(page, screen);
    await close();
  }
  // And one page turned and resized through them all.
  const { page, close } = await open();
  for (const screen of [...screens].reverse()) {
    await page.setViewportSize(screen.viewport);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await checkFitted(page, screen);
  }
  await close();
  assert.deepEqual(pageErrors, []);
});
