// The page in real headless Chromium, served from a local server of the test's own: whole games through real mouse,
// key and touch events, the screen's pixels, the accessibility tree, the window scaled to the viewport, and nothing
// asked of any other server.
//   PORUMEA_SITE=<built site> PORUMEA_SCREENSHOTS=<folder> PORUMEA_TEXTS=<faces.json> node --test tests/web/page.test.mjs
// PORUMEA_TEXTS is what porumea_describe printed for the web tree: the game's own texts are expected from it, never
// from a copy here.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { described, launchChromium, loadStyleSheetFaces, serveSite, windowViewport } from '../../tools/web/harness.mjs';
import { decodePng } from './png.mjs';
import { board, cell, clickAt, fill, text, tile, tiles } from './play.mjs';

const siteDir = process.env.PORUMEA_SITE;
const shotDir = process.env.PORUMEA_SCREENSHOTS;
assert.ok(siteDir && shotDir, 'PORUMEA_SITE and PORUMEA_SCREENSHOTS name the site and the screenshot folder');
const { texts, spoken } = described();
// The window's own size, at which the page shows it whole at one to one.
const whole = windowViewport();
// An announcement's phrase with its word or number in place.
const phrase = (pattern, value) => pattern.replace('{}', value);
const solvedMessage = (clock) => texts.solvedBefore + clock + texts.solvedAfter;
// A button's caption as its name: the layout's spaces inside a word left out.
const unpadded = (caption) => caption.replace(/[ \u3000]/g, '');

// Colours as the window states them, &H00BBGGRR&, so a wrong byte order in the view shows as a wrong pixel.
const rgb = (c) => `#${[c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
const white = rgb(0x00ffffff);
const openGrey = rgb(0x00c0c0c0);
const separatorBlue = rgb(0x00ffc0c0);
const lightYellow = rgb(0x00c0ffff);
const lightGreen = rgb(0x00c0ffc0);
const magenta = rgb(0x00ff00ff);
const messageRed = rgb(0x000000c0);

let site;
let browser;
const outside = [];  // every URL a page asked for that is not the local server's
const pageErrors = [];
const answerCell = (i) => `Label18-${i}`;

before(async () => {
  mkdirSync(shotDir, { recursive: true });
  site = await serveSite(siteDir);
  browser = await launchChromium({ fonts: 'pupil' });
});

after(async () => {
  await browser?.close();
  await site?.close();
});

// A fresh page in a fresh profile, its clock stopped so that only the test moves it; the view ticks through the
// page's own setInterval, which the fake clock drives.
async function openGame({ viewport = whole, hasTouch = false, isMobile = false, deviceScaleFactor = 1,
  bypassCSP = false } = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch, isMobile, bypassCSP });
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(`${site.origin}/`)) return route.continue();
    outside.push(url);
    return route.abort();
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('websocket', (socket) => outside.push(socket.url()));
  await page.clock.install({ time: new Date('2026-12-01T09:00:00') });
  await page.goto(`${site.origin}/`);
  await page.waitForSelector('#form[data-live]');
  // The faces the first frame does not draw wait for the player's first press; the tests start once all are ready.
  // The slices of the faces' rest (fonts-rest.js) are fetched only for a character that needs one.
  assert.equal(await page.evaluate(loadStyleSheetFaces), true);
  await page.clock.pauseAt(new Date('2026-12-01T09:01:00'));
  // The beeps the page sounds, counted as the desktop tests count the system beep.
  await page.evaluate(() => {
    window.beeps = 0;
    document.getElementById('form').addEventListener('beep', () => ++window.beeps);
  });
  return { context, page };
}

const beeps = (page) => page.evaluate(() => window.beeps);
const shown = (page, id) => page.$eval(`#${id}`, (el) => !el.hidden && getComputedStyle(el).display !== 'none');

// A tap at the centre of the control, scrolled into view first where it is not, as a player scrolls the stacked
// page to it.
async function tapAt(page, id) {
  const control = page.locator(`#${id}`);
  let box = await control.boundingBox();
  assert.ok(box, `${id} is drawn`);
  if (box.y < 0 || box.y + box.height > page.viewportSize().height) {
    await control.scrollIntoViewIfNeeded();
    box = await control.boundingBox();
  }
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function screenshot(page, name) {
  const png = await page.screenshot();
  writeFileSync(join(shotDir, name), png);
  return decodePng(png);
}

// A control's place in the screenshot, shown or not: the window stands at the top left at full size in the tests
// that read pixels, so the place in the page is the place on the screen.
const place = (page, id) =>
  page.$eval(`#${id}`, (el) => ({ x: parseFloat(el.style.left), y: parseFloat(el.style.top),
    width: parseFloat(el.style.width), height: parseFloat(el.style.height) }));

// The pixel just inside a control's top left corner: inside the border, clear of any centred caption.
async function inside(page, shot, id) {
  const box = await place(page, id);
  return shot.colour(box.x + 3, box.y + 3);
}
async function area(page, shot, id) {
  const box = await place(page, id);
  return shot.area(box.x, box.y, box.width, box.height);
}
async function hasColour(page, shot, id, colour) {
  const box = await place(page, id);
  for (let y = box.y; y < box.y + box.height; ++y) {
    for (let x = box.x; x < box.x + box.width; ++x) if (shot.colour(x, y) === colour) return true;
  }
  return false;
}

// The margins left and right of the dark ink inside a control (its border left out).
async function inkMargins(page, shot, id) {
  const box = await place(page, id);
  let first = Infinity;
  let last = -Infinity;
  for (let y = box.y + 2; y < box.y + box.height - 2; ++y) {
    for (let x = box.x + 2; x < box.x + box.width - 2; ++x) {
      const [r, g, b] = [1, 3, 5].map((k) => parseInt(shot.colour(x, y).slice(k, k + 2), 16));
      if (r + g + b < 200) {
        first = Math.min(first, x);
        last = Math.max(last, x);
      }
    }
  }
  return [first - box.x, box.x + box.width - 1 - last];
}

test('the start-up window fills the viewport at its size, in its colours, with its title and clock', async () => {
  const { context, page } = await openGame();
  assert.equal(await page.title(), texts.windowCaption);
  assert.deepEqual(await page.locator('#form').boundingBox(), { x: 0, y: 0, ...whole });
  assert.equal(await text(page, 'Text3'), '-1:-1:-1');
  assert.equal(await text(page, 'Text1'), '1');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');

  const shot = await screenshot(page, 'startup.png');
  assert.equal(shot.width, whole.width);
  assert.equal(shot.height, whole.height);
  assert.equal(await inside(page, shot, 'Label3'), lightYellow);
  assert.equal(await inside(page, shot, 'Label9'), lightGreen);
  assert.ok(await hasColour(page, shot, 'Label9', magenta), 'the title is drawn in magenta');
  for (const i of [0, 40, 80]) assert.equal(await inside(page, shot, cell(i)), white, `cell ${i}`);
  // Buttons centre their captions, whatever alignment the control table leaves them.
  for (const id of ['Command14', 'Command7', 'Command2']) {
    const [left, right] = await inkMargins(page, shot, id);
    // Side bearings make the ink's margins differ a little; a caption pushed to one side leaves almost none there.
    assert.ok(Math.min(left, right) >= (left + right) / 4, `${id}: margins ${left} and ${right}`);
  }
  // The separators take their light blue only when a problem is set.
  assert.notEqual(await inside(page, shot, 'Picture5-0'), separatorBlue);
  assert.notEqual(await inside(page, shot, 'Picture6-3'), separatorBlue);
  await context.close();
});

test('what names no colour of its own is drawn in the window\'s own colours, the core\'s as the desktop\'s', async () => {
  const { context, page } = await openGame();
  const css = (hex) => `rgb(${[1, 3, 5].map((k) => parseInt(hex.slice(k, k + 2), 16)).join(', ')})`;
  const expected = Object.fromEntries(Object.entries(described().window.colours).map(([name, hex]) => [name, css(hex)]));
  const drawn = await page.evaluate(() => {
    const style = (el) => getComputedStyle(el);
    const controls = [...document.querySelectorAll('#form .control')].map((el) => ({
      id: el.id,
      kind: el.tagName === 'BUTTON' ? 'button' : el.tagName === 'INPUT' ? 'box' : 'label',
      ownFill: el.style.backgroundColor !== '',
      ownText: el.style.color !== '',
      bordered: el.classList.contains('bordered'),
      fill: style(el).backgroundColor,
      text: style(el).color,
      border: style(el).borderTopColor,
    }));
    return { around: style(document.body).backgroundColor, window: style(document.getElementById('form')).backgroundColor, controls };
  });
  assert.equal(drawn.around, expected['around-window']);
  assert.equal(drawn.window, expected['window-face']);
  const face = { label: 'window-face', button: 'button-face', box: 'box-face' };
  for (const c of drawn.controls) {
    if (!c.ownFill) assert.equal(c.fill, expected[face[c.kind]], `${c.id}'s fill`);
    if (!c.ownText) assert.equal(c.text, expected.text, `${c.id}'s text`);
    if (c.kind !== 'label') assert.equal(c.border, expected['control-frame'], `${c.id}'s frame`);
    else if (c.bordered) assert.equal(c.border, expected['label-border'], `${c.id}'s border`);
  }
  await context.close();
});

// The window as the page shows it once its faces are in: each element with its attributes and style declarations
// (in no particular order) and its own text, each box's text as typed into it, and where each control is drawn. The
// drawn page is compared with the one the view makes itself in every engine (engines.test.mjs).
async function windowAsShown(page) {
  await page.evaluate(() => document.fonts.ready);
  return page.evaluate(() => {
    const form = document.getElementById('form');
    const elements = [form, ...form.querySelectorAll('*')].map((element) => {
      const attributes = [...element.attributes]
        // Marks of the page's own start-up, and a box's first text, which the drawn page also carries as its value.
        .filter(({ name }) => !['data-first-frame', 'data-live', 'data-measures', 'style', 'value'].includes(name))
        .map(({ name, value }) => `${name}=${value}`);
      const style = [...element.style].map((property) => `${property}:${element.style.getPropertyValue(property)}`);
      const text = [...element.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.data);
      return [element.tagName, ...attributes.sort(), ...style.sort(), ...text].join(' ');
    });
    const boxes = [...form.querySelectorAll('input')].map((box) => box.value);
    const places = [...form.querySelectorAll('[data-position]:not([hidden])')].map((element) => {
      const { x, y, width, height } = element.getBoundingClientRect();
      const quarter = (v) => Math.round(v * 4) / 4;
      // In the page's coordinates: the focus put on 問題セット at start-up may scroll a phone's page.
      return [element.id, quarter(x + window.scrollX), quarter(y + window.scrollY), quarter(width), quarter(height),
        element.textContent];
    });
    return { elements, boxes, places };
  });
}

const arrangements = [
  { name: 'the whole window', viewport: whole },
  { name: 'a phone held upright', viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true },
];

test('the first frame needs none of the game: it stands whole before the game\'s files are asked for', async () => {
  for (const { name, ...options } of arrangements) {
    // Drawn with every file of the game refused but the fitting: the same window in the same places.
    const shown = [];
    for (const refused of [[], ['view.js', 'porumea.js', 'porumea.wasm', 'captions.js']]) {
      const context = await browser.newContext({ ...options, serviceWorkers: 'block' });
      await context.route('**/*', (route) => (refused.some((file) => route.request().url().endsWith(`/${file}`))
        ? route.abort() : route.continue()));
      const page = await context.newPage();
      await page.goto(`${site.origin}/`);
      if (refused.length === 0) {
        await page.waitForSelector('#form[data-live]');
        // Every file of the game was asked for once the first frame was drawn.
        const early = await page.evaluate(() => {
          const painted = performance.getEntriesByName('first-contentful-paint')[0].startTime;
          return performance.getEntriesByType('resource')
            .filter((entry) => entry.startTime < painted).map((entry) => new URL(entry.name).pathname);
        });
        for (const file of ['/view.js', '/porumea.js', '/porumea.wasm', '/captions.js']) {
          assert.ok(!early.includes(file), `${name}: ${file} asked for before the first frame (${early})`);
        }
      } else {
        await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
      }
      shown.push(await windowAsShown(page));
      await context.close();
    }
    assert.deepEqual(shown[1].places, shown[0].places, name);
    assert.deepEqual(shown[1].boxes, shown[0].boxes, name);
  }
});

test('digits problem 1 played to the solved message with real clicks, three ticks and the answer view', async () => {
  const { context, page } = await openGame();
  await clickAt(page, 'Command13');
  assert.equal(await text(page, 'Text5'), texts.digits);
  assert.equal(await shown(page, 'Command14'), false);
  await clickAt(page, 'Command3');
  assert.equal(await text(page, 'Text1'), '2');
  await clickAt(page, 'Command4');
  assert.equal(await text(page, 'Text1'), '1');

  const beforeSet = await screenshot(page, 'before-set.png');
  await clickAt(page, 'Command1');
  assert.equal(await text(page, 'Text3'), ' 0: 0: 0');
  assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed);
  const cells = await board(page);
  const captions = await tiles(page);
  assert.deepEqual(captions, [...texts.digits]);
  const open = cells.flatMap((c, i) => (c.open ? [i] : []));
  const given = cells.findIndex((c) => !c.open);
  assert.ok(open.length > 2);
  {
    const shot = await screenshot(page, 'set.png');
    assert.equal(await inside(page, shot, cell(open[0])), openGrey);
    assert.equal(await inside(page, shot, cell(given)), white);
    for (const bar of ['Picture5-0', 'Picture5-3', 'Picture6-0', 'Picture6-2']) {
      assert.equal(await inside(page, shot, bar), separatorBlue, bar);
    }
    assert.ok(await hasColour(page, shot, 'Label3', messageRed), 'the message is drawn in red');
    for (let k = 0; k < 9; ++k) {
      assert.notEqual(await area(page, shot, tile(k)), await area(page, beforeSet, tile(k)), `tile ${k} shows its digit`);
    }
  }

  // Half the board, then the clock: one tick a second, from the page's own interval.
  const half = Math.floor(open.length / 2);
  for (const i of open.slice(0, half)) await fill(page, cells, captions, i);
  await page.clock.runFor(2999);
  assert.equal(await text(page, 'Text3'), ' 0: 0: 2');
  await page.clock.runFor(1);
  assert.equal(await text(page, 'Text3'), ' 0: 0: 3');
  const stillOpen = open.at(-1);
  {
    const shot = await screenshot(page, 'midgame.png');
    assert.equal(await inside(page, shot, cell(open[0])), white);
    assert.equal(await inside(page, shot, cell(stillOpen)), openGrey);
  }
  await clickAt(page, 'Command2');
  assert.equal(await shown(page, cell(stillOpen)), false);
  assert.equal(await shown(page, answerCell(stillOpen)), true);
  {
    const shot = await screenshot(page, 'answers.png');
    assert.equal(await inside(page, shot, answerCell(stillOpen)), white);
  }
  await clickAt(page, 'Command2');
  assert.equal(await inside(page, await screenshot(page, 'answers-closed.png'), cell(stillOpen)), openGrey);
  assert.equal(await text(page, 'Text2'), '2', 'each look counts a miss');
  assert.equal(await beeps(page), 2);

  for (const i of open.slice(half)) await fill(page, cells, captions, i);
  assert.equal(await text(page, 'Label3'), solvedMessage(' 0: 0: 3'));
  assert.equal(await beeps(page), 3);
  assert.equal(await shown(page, 'Command14'), true);
  // The solved board stops the clock: later seconds change nothing.
  await page.clock.runFor(5000);
  assert.equal(await text(page, 'Text3'), '');
  assert.equal(await text(page, 'Label3'), solvedMessage(' 0: 0: 3'));
  {
    const shot = await screenshot(page, 'solved.png');
    assert.equal(await inside(page, shot, cell(stillOpen)), white);
    assert.equal(await inside(page, shot, 'Label3'), lightYellow);
    assert.ok(await hasColour(page, shot, 'Label3', messageRed));
  }
  await context.close();
});

test('proverb 93 typed in, both を tiles placed, then its reading and explanation', async () => {
  const { context, page } = await openGame();
  await clickAt(page, 'Text1');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('93');
  assert.equal(await text(page, 'Text1'), '93');
  await clickAt(page, 'Command14');
  assert.equal(await text(page, 'Label2'), `${texts.proverbCaptionBefore} 93${texts.proverbCaptionAfter}`);
  const captions = await tiles(page);
  assert.equal(captions.join(''), '竜を描いて睛を点ず');

  // Both を tiles, each into a cell whose answer is を: the symbol is matched by its text, not by its tile.
  const cells = await board(page);
  const woCells = cells.flatMap((c, i) => (c.open && c.answer === 'を' ? [i] : []));
  assert.ok(woCells.length >= 2);
  for (const [k, i] of [[1, woCells[0]], [6, woCells[1]]]) {
    const beforePress = await screenshot(page, 'before-press.png');
    await clickAt(page, tile(k));
    assert.equal(await text(page, 'Label17'), 'を');
    if (k === 1) {  // the first press brings を to the screen; the second shows the same を again
      const pressed = await screenshot(page, 'pressed.png');
      assert.notEqual(await area(page, pressed, 'Label17'), await area(page, beforePress, 'Label17'));
    }
    await clickAt(page, cell(i));
    assert.equal(await text(page, cell(i)), 'を');
  }
  assert.equal(await text(page, 'Text2'), '0');
  assert.equal(await beeps(page), 0);

  const beforePanels = await screenshot(page, 'before-panels.png');
  assert.notEqual(await inside(page, beforePanels, 'Label20'), white);
  await clickAt(page, 'Command9');
  assert.equal(await text(page, 'Label20'), 'りゅうをえがいてひとみをてんず');
  assert.equal(await text(page, 'Command9'), texts.readingHide);
  await clickAt(page, 'Command10');
  assert.equal(await shown(page, 'Label21'), true);
  assert.equal(await shown(page, 'Command8'), false);
  assert.equal(await text(page, 'Label21'), `${texts.explanationHeading}最後に効果的な仕上げをする事`);
  const shot = await screenshot(page, 'proverb.png');
  for (const i of woCells.slice(0, 2)) assert.equal(await inside(page, shot, cell(i)), white);
  assert.equal(await inside(page, shot, 'Label20'), white);
  assert.notEqual(await area(page, shot, 'Label20'), await area(page, beforePanels, 'Label20'));
  assert.equal(await inside(page, shot, 'Label9'), lightGreen);
  await context.close();
});

test('a double click on a cell is one click: the cell just filled is not charged a miss', async () => {
  const { context, page } = await openGame();
  await clickAt(page, 'Command13');
  await clickAt(page, 'Command1');
  const cells = await board(page);
  const captions = await tiles(page);
  const i = cells.findIndex((c) => c.open);
  await clickAt(page, tile(captions.indexOf(cells[i].answer)));
  const box = await page.locator(`#${cell(i)}`).boundingBox();
  await page.mouse.dblclick(box.x + box.width / 2, box.y + box.height / 2);
  assert.equal(await text(page, cell(i)), cells[i].answer);
  assert.equal(await text(page, 'Text2'), '0');
  assert.equal(await beeps(page), 0);
  await context.close();
});

// The desktop's double-click rule, which the core keeps: within 400 ms and 5 px the second press of a run is no press
// of its own, and the one after it is again. Ten clicks or taps on a filled cell: every press of its own is a miss.
// The page's clock is the test's, so the gaps are exact whatever the machine's load.
test('rapid clicks and taps on one cell count the misses the desktop counts for the same timing', async () => {
  for (const [how, hasTouch] of [['clicks', false], ['taps', true]]) {
    const { context, page } = await openGame({ hasTouch });
    await clickAt(page, 'Command13');
    const press = hasTouch ? (x, y) => page.touchscreen.tap(x, y) : (x, y) => page.mouse.click(x, y);
    for (const [gap, own] of [[200, 5], [350, 5], [399, 5], [450, 10]]) {
      // 問題セット again: no misses yet, and a press far from the cell, which starts no double click with it.
      await clickAt(page, 'Command1');
      await page.clock.runFor(1000);
      const given = (await board(page)).findIndex((c) => !c.open);
      const box = await page.locator(`#${cell(given)}`).boundingBox();
      for (let n = 0; n < 10; ++n) {
        await press(box.x + box.width / 2, box.y + box.height / 2);
        await page.clock.runFor(gap);
      }
      assert.equal(await text(page, 'Text2'), String(own), `${how} ${gap} ms apart`);
    }
    await context.close();
  }
});

test('touch plays like the mouse: a tap is a press and a click', async () => {
  const { context, page } = await openGame({ hasTouch: true });
  await tapAt(page, 'Command12');
  assert.equal(await text(page, 'Text5'), '※○×△－□◇＋☆');
  await tapAt(page, 'Command1');
  const cells = await board(page);
  const captions = await tiles(page);
  const open = cells.findIndex((c) => c.open);
  await tapAt(page, tile(captions.indexOf(cells[open].answer)));
  assert.equal(await text(page, 'Label17'), cells[open].answer);
  await tapAt(page, cell(open));
  assert.equal(await text(page, cell(open)), cells[open].answer);
  const given = cells.findIndex((c) => !c.open);
  await tapAt(page, cell(given));
  assert.equal(await text(page, 'Text2'), '1');
  assert.equal(await beeps(page), 1);
  await context.close();
});

test('landscape and wide screens keep the whole window, scaled to the viewport, and clicks land where it is drawn', async () => {
  // The phone is turned from upright to its side once the page is open: the stacked parts go back into the window.
  for (const [viewport, turned] of [[{ width: 667, height: 375 }, true], [{ width: 768, height: 1024 }], [{ width: 1600, height: 900 }]]) {
    const { context, page } = await openGame({ viewport: turned ? { width: viewport.height, height: viewport.width } : viewport });
    const scale = Math.min(viewport.width / whole.width, viewport.height / whole.height);
    if (turned) {
      await page.setViewportSize(viewport);
      await page.waitForFunction((width) => Math.abs(document.getElementById('form').getBoundingClientRect().width - width) < 0.5,
        whole.width * scale, { polling: 50 });
    }
    const box = await page.locator('#form').boundingBox();
    assert.ok(Math.abs(box.width - whole.width * scale) < 0.5 && Math.abs(box.height - whole.height * scale) < 0.5, JSON.stringify(box));
    assert.ok(box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= viewport.width + 0.5 && box.y + box.height <= viewport.height + 0.5);
    // Every control where the window has it, at the window's one scale.
    const misplaced = await page.$$eval('#form .control:not([hidden])', (elements, [form, scale]) => elements.flatMap((el) => {
      const box = el.getBoundingClientRect();
      const expected = [form.x + parseFloat(el.style.left) * scale, form.y + parseFloat(el.style.top) * scale,
        parseFloat(el.style.width) * scale, parseFloat(el.style.height) * scale];
      return [box.x, box.y, box.width, box.height].some((v, k) => Math.abs(v - expected[k]) > 0.5) ? [el.id] : [];
    }), [box, scale]);
    assert.deepEqual(misplaced, [], `${viewport.width}×${viewport.height}`);
    await clickAt(page, 'Command13');
    assert.equal(await shown(page, 'Text5'), true);
    await clickAt(page, 'Command3');
    assert.equal(await text(page, 'Text1'), '2');
    await screenshot(page, `scaled-${viewport.width}x${viewport.height}.png`);
    await context.close();
  }
});

// Two phones held upright. Their sizes follow from the widths of the window's three parts, which the page stacks:
// the board column 441 pixels wide, the right column 249 and the banners 657, each drawn as wide as the screen.
const phones = [
  { viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
  { viewport: { width: 360, height: 740 }, hasTouch: true },
];
const banners = new Set(['Label8', 'Label12', 'Label15', 'Label6', 'Label13']);

// Every control drawn, as the screen shows it: its box in the page's coordinates, its scale, its text and that text's
// size on the screen, and whether it is a target of a tap.
const drawn = (page) => page.$$eval('#form .control', (elements) => elements.filter((el) => !el.hidden && el.offsetWidth > 0)
  .map((el) => {
    const box = el.getBoundingClientRect();
    const scale = box.width / el.offsetWidth;
    return {
      id: el.id,
      x: box.x + window.scrollX, y: box.y + window.scrollY, width: box.width, height: box.height, scale,
      text: (el instanceof HTMLInputElement ? el.value : el.textContent).trim(),
      textPixels: parseFloat(getComputedStyle(el).fontSize) * scale,
      target: el.matches('button, input, [role=button], [role=radio]'),
    };
  }));

test('a phone held upright shows the board first, then the controls and the banners, each as wide as the screen', async (t) => {
  for (const phone of phones) {
    const { width, height } = phone.viewport;
    const where = `${width}×${height}`;
    const { context, page } = await openGame(phone);
    const near = (actual, expected, what) =>
      assert.ok(Math.abs(actual - expected) < 0.5, `${where}: ${what} is ${actual.toFixed(2)}, not ${expected.toFixed(2)}`);
    let controls = new Map((await drawn(page)).map((c) => [c.id, c]));
    const at = (id) => controls.get(id);
    const bottom = (id) => at(id).y + at(id).height;
    const [boardScale, controlsScale, bannerScale] = [441, 249, 657].map((across) => width / across);

    // Each part edge to edge: the board from its left separator to the chosen symbol's caption, the right column
    // as wide as the title, the banners as the rule banner.
    near(at('Picture5-1').x, 0, 'the board\'s left edge');
    near(at('Picture6-0').y, 0, 'the board\'s top');
    near(at('Label5').x + at('Label5').width, width, 'the board\'s right edge');
    near(at('Label9').x, 0, 'the title\'s left edge');
    near(at('Label9').width, width, 'the title\'s width');
    near(at('Label6').x, 0, 'the rule banner\'s left edge');
    near(at('Label6').width, width, 'the rule banner\'s width');
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${where}: no sideways scrolling`);
    // One under another in that order, the whole board column on the first screen.
    assert.ok(bottom('Label20') <= height, `${where}: the board column is on the first screen`);
    // And the page opens at its top: the focus put on 問題セット, lower down, does not scroll the board away.
    assert.equal(await page.evaluate(() => window.scrollY), 0, `${where}: the page opens at its top`);
    assert.ok(bottom('Label20') < at('Label9').y && bottom('Label11') < at('Label8').y, `${where}: the parts in order`);
    // Within each part every control keeps its place and size, scaled with the part.
    for (const [id, scale] of [[cell(0), boardScale], [cell(80), boardScale], [tile(8), boardScale], ['Command9', boardScale],
      ['Command1', controlsScale], ['Command4', controlsScale], ['Label11', controlsScale], ['Label13', bannerScale]]) {
      near(at(id).scale, scale, `${id}'s scale`);
    }
    near(at(cell(80)).x - at(cell(0)).x, 336 * boardScale, 'cell 80 from cell 0');
    near(at(tile(8)).y - at('Command9').y, 32 * boardScale, 'the tiles under 読み');
    near(at('Command1').x - at('Command13').x, 160 * controlsScale, '問題セット from 数字');

    // Tap targets: cells and tiles as large as the board column's width allows, every other target at least 24
    // pixels but 読み and 解説, whose 25 pixels of height come out under 24 at the board's scale. They are far enough
    // from every other target for the exception that the guideline makes: a circle of 24 pixels on the centre of
    // either meets no other target.
    const targets = [...controls.values()].filter((c) => c.target);
    for (const id of [cell(0), cell(40), tile(0), tile(8)]) {
      near(at(id).width, 41 * boardScale, `${id}'s width`);
      near(at(id).height, 41 * boardScale, `${id}'s height`);
    }
    const small = targets.filter((c) => Math.min(c.width, c.height) < 24);
    assert.deepEqual(small.map((c) => c.id).sort(), ['Command10', 'Command9'], `${where}: the targets under 24 pixels`);
    for (const c of small) {
      const [cx, cy] = [c.x + c.width / 2, c.y + c.height / 2];
      for (const other of targets.filter((o) => o !== c)) {
        const dx = Math.max(other.x - cx, 0, cx - (other.x + other.width));
        const dy = Math.max(other.y - cy, 0, cy - (other.y + other.height));
        assert.ok(Math.hypot(dx, dy) >= 12, `${where}: ${c.id}'s circle meets ${other.id}`);
      }
    }
    // Texts: every one at least 12 pixels but the banners', which a rule banner of 657 pixels with its text wrapped
    // inside holds at the banners' scale.
    // Measured with a problem set, every cell and tile holding a symbol and the box of the nine symbols shown.
    await tapAt(page, 'Command13');
    await tapAt(page, 'Command1');
    assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed);
    controls = new Map((await drawn(page)).map((c) => [c.id, c]));
    const written = [...controls.values()].filter((c) => c.text !== '');
    assert.ok(controls.has('Text5') && written.length > 50, `${where}: ${written.length} texts`);
    for (const c of written.filter((c) => !banners.has(c.id))) {
      assert.ok(c.textPixels >= 12, `${where}: ${c.id}'s text is ${c.textPixels.toFixed(2)} pixels`);
    }
    for (const c of written.filter((c) => banners.has(c.id))) near(c.scale, bannerScale, `${c.id}'s scale`);
    const least = (list, size) => Math.min(...list.map(size)).toFixed(1);
    t.diagnostic(`${where}: cells ${at(cell(0)).width.toFixed(1)} px; targets but 読み/解説 at least ` +
      `${least(targets.filter((c) => !small.includes(c)), (c) => Math.min(c.width, c.height))} px; 読み/解説 ` +
      `${small.map((c) => `${c.width.toFixed(1)}×${c.height.toFixed(1)}`).join(', ')}; texts but the banners' at least ` +
      `${least(written.filter((c) => !banners.has(c.id)), (c) => c.textPixels)} px, the banners' ` +
      `${least(written.filter((c) => banners.has(c.id)), (c) => c.textPixels)} px`);

    // Digits problem 1 played to the solved message by taps alone, on the board column at the top of the page.
    const cells = await board(page);
    const captions = await tiles(page);
    const open = cells.flatMap((c, i) => (c.open ? [i] : []));
    await page.evaluate(() => window.scrollTo(0, 0));
    const centres = new Map((await drawn(page)).map((c) => [c.id, [c.x + c.width / 2, c.y + c.height / 2]]));
    const tapOnBoard = (_, id) => page.touchscreen.tap(...centres.get(id));
    for (const i of open) await fill(page, cells, captions, i, tapOnBoard);
    assert.equal(await text(page, 'Label3'), solvedMessage(' 0: 0: 0'));
    assert.equal(await text(page, 'Text2'), '0');
    assert.equal(await beeps(page), 1);

    // Then proverb 93 with its reading open, the board column with the proverb panel on the first screen.
    await tapAt(page, 'Text1');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('93');
    await tapAt(page, 'Command14');
    await tapAt(page, 'Command9');
    assert.equal(await text(page, 'Label20'), 'りゅうをえがいてひとみをてんず');
    await page.evaluate(() => window.scrollTo(0, 0));
    await screenshot(page, `phone-${width}x${height}.png`);
    await context.close();
  }
});

test('screen readers get the desktop window\'s roles, names and values, the board\'s cells buttons and the tiles radios', async () => {
  const { context, page } = await openGame();
  const cdp = await context.newCDPSession(page);
  const tree = async () => {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    return nodes.filter((n) => !n.ignored);
  };
  const find = (nodes, role, name) => nodes.find((n) => n.role?.value === role && n.name?.value === name);
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;

  let nodes = await tree();
  // The window is one application named by its title, as the desktop window is a window: a screen reader's reading
  // of the page keeps none of its keys.
  assert.ok(find(nodes, 'application', texts.windowCaption), 'the window is an application named by its title');
  // A button is named as the desktop names it: by the word of its caption, without the spaces of the layout.
  const buttons = ['setButton', 'digitsButton', 'signsButton', 'ownWordButton', 'proverbButton', 'randomButton',
    'answerButton', 'howToShow', 'readingShow', 'explanationShow'];
  for (const caption of buttons.map((b) => texts[b])) {
    const button = find(nodes, 'button', unpadded(caption));
    assert.ok(button, `button "${caption}" is named "${unpadded(caption)}"`);
    assert.equal(button.description, undefined, `button "${caption}" says nothing more`);
  }
  assert.equal(find(nodes, 'button', '▲').description?.value, '問題番号を1つ増やす');
  assert.equal(find(nodes, 'button', '▽').description?.value, '問題番号を10減らす');
  assert.equal(find(nodes, 'textbox', '問題番号')?.value?.value, '1');
  assert.equal(find(nodes, 'textbox', '経過時間')?.value?.value, '-1:-1:-1');
  // The message panel is read where it stands; what the window says goes to the one live region instead.
  const message = find(nodes, 'note', spoken.names.Label3);
  assert.ok(message, 'the message panel is a note');
  assert.equal(property(message, 'live'), undefined, 'the message panel is not live');
  const live = nodes.filter((n) => property(n, 'live') !== undefined && n.role?.value === 'status');
  assert.equal(live.length, 1, 'one live region');
  assert.equal(property(live[0], 'live'), 'polite');
  // A cell is a button named by its place that says what it holds; the cell where Tab first enters the board also
  // tells the keys, until the board has had the focus.
  assert.equal(find(nodes, 'button', spoken.places[22])?.description?.value, spoken.blankCell, 'a cell is named by its place');
  assert.equal(find(nodes, 'button', spoken.places[0])?.description?.value, `${spoken.blankCell} ${texts.keysHelp}`);
  assert.ok(find(nodes, 'radio', spoken.names['Label16(0)']), 'tiles are numbered, since two may carry the same symbol');
  // Each tile's digit presses it from anywhere in the window.
  assert.deepEqual(await page.evaluate(() => Array.from({ length: 9 },
    (_, k) => document.getElementById(`Label16-${k}`).getAttribute('aria-keyshortcuts'))), [...'123456789']);
  assert.ok(find(nodes, 'note', spoken.names.Label11));
  // The separators are drawing only: no role, no name, no focus.
  assert.equal(nodes.filter((n) => n.role?.value === 'separator').length, 0);
  for (const k of [0, 3]) {
    for (const id of [`Picture5-${k}`, `Picture6-${k}`]) {
      assert.deepEqual(await page.$eval(`#${id}`, (el) => [el.getAttribute('aria-hidden'), el.getAttribute('role'), el.tabIndex]),
        ['true', null, -1], id);
    }
  }

  // The explanation covers the how-to panel whole: while it is open, the how-to text is not offered.
  await clickAt(page, 'Command10');
  nodes = await tree();
  assert.ok(find(nodes, 'note', spoken.names.Label21));
  assert.equal(find(nodes, 'note', spoken.names.Label11), undefined);
  await clickAt(page, 'Command10');
  assert.ok(find(await tree(), 'note', spoken.names.Label11));

  await clickAt(page, 'Command13');
  await clickAt(page, 'Command1');
  // A whole board laid out is offered again once it has changed, in the next turn.
  await page.waitForFunction(() => !document.querySelector('[aria-hidden="true"] [role=button]'));
  const cells = await board(page);
  const captions = await tiles(page);
  const open = cells.findIndex((c) => c.open);
  // Not 1行1列, which tells the keys too until the board has had the focus.
  const given = cells.findIndex((c, i) => !c.open && i > 0);
  const name = (i) => spoken.places[i];
  await clickAt(page, tile(captions.indexOf(cells[open].answer)));
  nodes = await tree();
  assert.equal(find(nodes, 'button', name(open))?.description?.value, spoken.openCell, 'an open cell');
  assert.equal(find(nodes, 'button', name(given))?.description?.value, cells[given].answer, 'a given cell');
  assert.equal(await text(page, cell(given)), cells[given].answer, 'the given symbol stays the cell\'s visible text');
  const chosen = captions.indexOf(cells[open].answer);
  assert.equal(property(find(nodes, 'radio', `${spoken.names[`Label16(${chosen})`]} ${cells[open].answer}`), 'checked'), 'true');
  const other = (chosen + 1) % 9;
  assert.equal(property(find(nodes, 'radio', `文字${other + 1} ${captions[other]}`), 'checked'), 'false');
  assert.equal(find(nodes, 'note', '選択中の文字')?.description?.value, cells[open].answer);
  assert.ok(nodes.some((n) => n.role?.value === 'StaticText' && n.name?.value === texts.tenMissesAllowed));

  // A screen reader presses a cell the way it presses a button; the move is the same as a click.
  await page.locator(`#${cell(open)}`).dispatchEvent('click', { detail: 0 });
  assert.equal(await text(page, cell(open)), cells[open].answer);
  assert.equal(find(await tree(), 'button', name(open))?.description?.value, cells[open].answer, 'the filled cell says it anew');

  // The answer view: the answer cells are offered in the play cells' places, named as the desktop names them.
  await clickAt(page, 'Command2');
  await page.waitForFunction(() => !document.querySelector('[aria-hidden="true"] [role=note]'));
  nodes = await tree();
  assert.equal(find(nodes, 'note', `解答 ${name(given)}`)?.description?.value, cells[given].answer);
  assert.equal(find(nodes, 'button', name(given)), undefined, 'the play cells are not offered under the answers');
  await context.close();
});

// The keyboard: the element that has the focus, what the live region last said, and a key pressed until the focus
// reaches a control, as a player tabs until they hear the one they want.
const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const announced = (page) => page.$eval('#announcement', (el) => el.textContent);
async function pressUntil(page, key, id) {
  for (let k = 0; k < 40 && (await focused(page)) !== id; ++k) await page.keyboard.press(key);
  assert.equal(await focused(page), id, `${key} reaches ${id}`);
}
// A cell's place as the window says it: "3行5列" for cell 22.
const placeOf = (i) => spoken.places[i];
// A caption as a screen reader is given it: the layout's runs of spaces said as one.
const heard = (caption) => caption.split(/[ \u3000]+/).filter(Boolean).join(' ');

// The desktop window's tab order at start-up, where the entry box of an own word is hidden and passed over.
const startupTabOrder = ['Command1', cell(0), tile(0), 'Command2', 'Command3', 'Command4', 'Text1', 'Text2', 'Text3',
  'Command5', 'Command6', 'Command7', 'Command8', 'Command9', 'Command10', 'Command11', 'Command12', 'Command13',
  'Command14'];

test('Tab and Shift+Tab pass the controls in the desktop window\'s order, the board and the tiles one stop each', async () => {
  const { context, page } = await openGame();
  assert.equal(await focused(page), startupTabOrder[0]);
  for (const id of startupTabOrder.slice(1)) {
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), id, 'Tab');
  }
  for (const id of startupTabOrder.slice(0, -1).reverse()) {
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), id, 'Shift+Tab');
  }
  // The order of the elements is the tab order: no element orders itself with a positive tabindex.
  const inPage = await page.evaluate(() => ({
    order: [...document.querySelectorAll('[data-position]')].filter((el) => el.tabIndex === 0 && !el.hidden).map((el) => el.id),
    positive: [...document.querySelectorAll('[tabindex]')].filter((el) => el.tabIndex > 0).map((el) => el.id),
  }));
  assert.deepEqual(inPage.order, startupTabOrder);
  assert.deepEqual(inPage.positive, []);
  // The word box, once shown, takes its place before ことば学習; 読み and 解説 are hidden then and passed over.
  await clickAt(page, 'Command11');
  await page.focus('#Command8');
  for (const id of ['Text5', 'Command11']) {
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), id, 'Tab with the word box shown');
  }
  // The board is one group of its cells in reading order; the tiles are one radio group; both in the one application.
  const groups = await page.evaluate(() => ({
    board: [...document.querySelectorAll('[role=application] > [role=group]')].map((group) => [...group.children].map((el) => el.id)),
    radios: [...document.querySelectorAll('[role=application] > [role=radiogroup] > *')].map((el) => el.id),
  }));
  // The answer cells, in the play cells' places under them, follow in each row.
  const row = (r, id) => Array.from({ length: 9 }, (_, c) => id(r * 9 + c));
  assert.deepEqual(groups.board, [Array.from({ length: 9 }, (_, r) => [...row(r, cell), ...row(r, answerCell)]).flat()]);
  assert.deepEqual(groups.radios, Array.from({ length: 9 }, (_, k) => tile(k)));
  await context.close();
});

test('whatever the order of the elements, each control is drawn where the window draws it: the last drawn on top', async () => {
  const { context, page } = await openGame();
  // At every shown control's centre the page must find the control drawn last of those whose place holds that
  // point, as the desktop window stacks them; checked at start-up, over the answer view and under the explanation.
  const topmostMismatches = () => page.evaluate(() => {
    const shown = [...document.querySelectorAll('[data-position]')].filter((el) => el.checkVisibility());
    const box = (el) => ({ left: parseFloat(el.style.left), top: parseFloat(el.style.top),
      right: parseFloat(el.style.left) + parseFloat(el.style.width), bottom: parseFloat(el.style.top) + parseFloat(el.style.height) });
    const form = document.getElementById('form').getBoundingClientRect();
    const wrong = [];
    for (const el of shown) {
      const b = box(el);
      const x = (b.left + b.right) / 2;
      const y = (b.top + b.bottom) / 2;
      const over = shown.filter((o) => { const c = box(o); return c.left <= x && x < c.right && c.top <= y && y < c.bottom; });
      const expected = over.reduce((a, o) => (Number(o.dataset.position) > Number(a.dataset.position) ? o : a));
      const hit = document.elementFromPoint(form.left + x, form.top + y)?.closest('[data-position]');
      if (hit !== expected) wrong.push(`${el.id}: ${hit?.id} over ${expected.id}`);
    }
    return wrong;
  });
  assert.deepEqual(await topmostMismatches(), [], 'at start-up');
  await clickAt(page, 'Command10');
  assert.equal(await shown(page, 'Label21'), true);
  assert.deepEqual(await topmostMismatches(), [], 'the explanation open');
  await clickAt(page, 'Command10');
  await clickAt(page, 'Command13');
  await clickAt(page, 'Command1');
  await clickAt(page, 'Command2');
  assert.equal(await shown(page, answerCell(0)), true);
  assert.deepEqual(await topmostMismatches(), [], 'the answer view');
  await context.close();
});

test('the arrows, Home and End move the focus over the board and the tiles by the core\'s rules, and Tab comes back to it', async () => {
  const { context, page } = await openGame();
  const current = (ids) => page.evaluate((list) => list.filter((id) => document.getElementById(id).tabIndex === 0), ids);
  const cellIds = Array.from({ length: 81 }, (_, i) => cell(i));
  const tileIds = Array.from({ length: 9 }, (_, k) => tile(k));
  const moves = [
    // [from, key, to] on the board: edges stop the focus, rows do not wrap.
    [0, 'ArrowLeft', 0], [0, 'ArrowUp', 0], [0, 'ArrowRight', 1], [0, 'ArrowDown', 9],
    [8, 'ArrowRight', 8], [9, 'ArrowLeft', 9], [80, 'ArrowDown', 80], [80, 'ArrowRight', 80], [44, 'ArrowRight', 44],
    [40, 'ArrowUp', 31], [40, 'Home', 36], [40, 'End', 44], [40, 'Control+Home', 0], [40, 'Control+End', 80],
    [40, 'Control+ArrowLeft', 39],
  ];
  for (const [from, key, to] of moves) {
    await page.focus(`#${cell(from)}`);
    await page.keyboard.press(key);
    assert.equal(await focused(page), cell(to), `${key} from cell ${from}`);
    assert.deepEqual(await current(cellIds), [cell(to)], `${key} from cell ${from}: the one cell Tab stops at`);
  }
  const tileMoves = [
    [0, 'ArrowLeft', 0], [0, 'ArrowRight', 1], [8, 'ArrowRight', 8], [5, 'ArrowLeft', 4], [4, 'ArrowUp', 4],
    [4, 'ArrowDown', 4], [4, 'Home', 0], [4, 'End', 8],
  ];
  for (const [from, key, to] of tileMoves) {
    await page.focus(`#${tile(from)}`);
    await page.keyboard.press(key);
    assert.equal(await focused(page), tile(to), `${key} from tile ${from}`);
    assert.deepEqual(await current(tileIds), [tile(to)], `${key} from tile ${from}: the one tile Tab stops at`);
  }
  // Tab leaves each group at the member last focused and comes back to it.
  await page.focus(`#${cell(30)}`);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), tile(8));
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'Command2');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), tile(7));
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), cell(31));
  // A click on a cell makes it the board's stop too.
  await clickAt(page, cell(50));
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), cell(50));
  await context.close();
});

test('Space and Enter press a cell or a tile as a click does, a digit its tile but not in a text box, a held key once', async () => {
  const { context, page } = await openGame();
  await clickAt(page, 'Command13');
  await clickAt(page, 'Command1');
  const cells = await board(page);
  const captions = await tiles(page);
  // Tiles: Enter and Space on the focused tile, then the digits, the keypad's among them, from a tile.
  await page.focus(`#${tile(0)}`);
  for (const [key, k] of [['ArrowRight', 1], ['ArrowRight', 2]]) {
    await page.keyboard.press(key);
    assert.equal(await focused(page), tile(k));
  }
  // Playwright's keypad is the one with Num Lock off, whose keys give their digits with Shift.
  for (const [key, k] of [['Enter', 2], ['ArrowLeft', 2], ['Space', 1], ['5', 4], ['Shift+Numpad7', 6], ['9', 8]]) {
    await page.keyboard.press(key);
    assert.equal(await text(page, 'Label17'), captions[k], `${key} chooses tile ${k}`);
    assert.equal(await page.$eval(`#${tile(k)}`, (el) => el.getAttribute('aria-checked')), 'true', `${key}: tile ${k} is checked`);
  }
  assert.equal(await page.$$eval('[role=radio][aria-checked=true]', (els) => els.length), 1);
  // In a text box a digit is typed, and presses no tile.
  await page.focus('#Text1');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('3');
  assert.equal(await text(page, 'Text1'), '3');
  assert.equal(await text(page, 'Label17'), captions[8], 'the digit typed into the box chose no tile');

  // A cell: Space on the right symbol's cell fills it; Space held down on a given cell is one miss, not one a repeat.
  const open = cells.findIndex((c) => c.open);
  const given = cells.findIndex((c) => !c.open);
  await page.focus(`#${cell(open)}`);
  await page.keyboard.press(String(captions.indexOf(cells[open].answer) + 1));
  await page.keyboard.press('Enter');
  assert.equal(await text(page, cell(open)), cells[open].answer);
  assert.equal(await text(page, 'Text2'), '0');
  await page.focus(`#${cell(given)}`);
  for (let k = 0; k < 3; ++k) await page.keyboard.down(' ');
  await page.keyboard.up(' ');
  assert.equal(await text(page, 'Text2'), '1', 'a key held down presses once');
  assert.equal(await beeps(page), 1);
  // Let go and pressed again, it is a new press.
  await page.keyboard.press('Space');
  assert.equal(await text(page, 'Text2'), '2', 'each new press is a press');
  await context.close();
});

test('a whole game by keyboard alone, each step said in the live region in the desktop window\'s words', async () => {
  const { context, page } = await openGame();
  const said = async (words, step) => assert.equal(await announced(page), words, step);
  assert.equal(await focused(page), 'Command1');
  await pressUntil(page, 'Shift+Tab', 'Command13');
  await page.keyboard.press('Space');
  assert.equal(await text(page, 'Text5'), texts.digits);
  await said(texts.chooseNumberThenSet, '数字 shows the message');
  await pressUntil(page, 'Tab', 'Command1');
  await page.keyboard.press('Space');
  // A new problem is said at once: its nine tiles, then the message.
  await said(`文字 ${[...texts.digits].join(' ')} ${texts.tenMissesAllowed}`, 'the problem set');
  const cells = await board(page);
  const captions = await tiles(page);
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), cell(0), 'the board is entered at 1行1列');

  // From one cell to another with the arrows, Home and End, checking the focus at the end.
  let at = 0;
  const moveTo = async (to) => {
    const [row, column] = [Math.trunc(at / 9), at % 9];
    const [toRow, toColumn] = [Math.trunc(to / 9), to % 9];
    if (to === 0 && at !== 0) {
      await page.keyboard.press('Control+Home');
    } else {
      if (toColumn === 0 && column !== 0) await page.keyboard.press('Home');
      else if (toColumn === 8 && column !== 8) await page.keyboard.press('End');
      else for (let c = column; c !== toColumn; c += Math.sign(toColumn - c)) await page.keyboard.press(toColumn > c ? 'ArrowRight' : 'ArrowLeft');
      for (let r = row; r !== toRow; r += Math.sign(toRow - r)) await page.keyboard.press(toRow > r ? 'ArrowDown' : 'ArrowUp');
    }
    assert.equal(await focused(page), cell(to), `the arrows reach cell ${to}`);
    at = to;
  };

  const open = cells.flatMap((c, i) => (c.open ? [i] : []));
  const given = cells.findIndex((c) => !c.open);
  let chosen = '';
  let last = await announced(page);
  for (const [n, i] of open.entries()) {
    const k = captions.indexOf(cells[i].answer);
    if (n === 1) {
      // Once through the tiles' own stop: Tab to them, the arrows to the tile, Space, and back to the same cell.
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), tile(0));
      for (let m = 0; m < k; ++m) await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Space');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focused(page), cell(at), 'Shift+Tab comes back to the cell last focused');
    } else {
      // The keypad's digits with Shift: Playwright's keypad is the one with Num Lock off.
      await page.keyboard.press(n % 2 === 0 ? String(k + 1) : `Shift+Numpad${k + 1}`);
    }
    assert.equal(await text(page, 'Label17'), captions[k]);
    if (captions[k] !== chosen) last = `選択文字 ${captions[k]}`;
    chosen = captions[k];
    await said(last, `tile ${k} chosen for cell ${i}`);
    await moveTo(i);
    await page.keyboard.press(n % 3 === 0 ? 'Enter' : 'Space');
    assert.equal(await text(page, cell(i)), cells[i].answer);
    last = `${placeOf(i)} ${cells[i].answer}`;
    if (n === open.length - 1) {
      assert.equal(await text(page, 'Label3'), solvedMessage(' 0: 0: 0'));
      last += ` ${solvedMessage(' 0: 0: 0')}`;
    }
    await said(last, `cell ${i} filled`);
    if (n === 0) {
      // The one miss: a given cell pressed.
      const back = at;
      await moveTo(given);
      await page.keyboard.press('Space');
      assert.equal(await text(page, 'Text2'), '1');
      await said(phrase(spoken.phrases.miss, 1), 'the miss');
      last = await announced(page);
      await moveTo(back);
    }
  }
  assert.equal(await beeps(page), 2, 'the miss and the solved board');

  // Then proverb 93: its number typed into the box, where digits are typed rather than pressing tiles.
  await pressUntil(page, 'Tab', 'Text1');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('9');
  await page.keyboard.press('3');
  assert.equal(await text(page, 'Text1'), '93');
  await said(last, 'typing says nothing');
  await pressUntil(page, 'Tab', 'Command14');
  await page.keyboard.press('Space');
  const proverbTiles = await tiles(page);
  assert.equal(proverbTiles.join(''), '竜を描いて睛を点ず');
  await said(`${texts.proverbCaptionBefore} 93${texts.proverbCaptionAfter} 文字 ${proverbTiles.join(' ')} ${texts.tenMissesAllowed}`,
    'the proverb set');
  await pressUntil(page, 'Shift+Tab', 'Command9');
  await page.keyboard.press('Space');
  assert.equal(await text(page, 'Label20'), 'りゅうをえがいてひとみをてんず');
  await said('りゅうをえがいてひとみをてんず', 'the reading opened');
  await page.keyboard.press('Enter');
  await said(phrase(spoken.phrases.closedPanel, spoken.names.Label20), 'the reading closed');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'Command10');
  await page.keyboard.press('Space');
  assert.equal(await shown(page, 'Label21'), true);
  await said(heard(await text(page, 'Label21')), 'the explanation opened');
  assert.ok((await announced(page)).endsWith('最後に効果的な仕上げをする事'));
  await page.keyboard.press('Space');
  await said(phrase(spoken.phrases.closedPanel, spoken.names.Label21), 'the explanation closed');
  assert.equal(await page.$$eval('#announcement > *', (lines) => lines.length), 1, 'one announcement at a time');
  await context.close();
});

test('axe finds nothing but the window\'s own colours, each one known: at start-up, in play, on a solved board, and on a phone with its tap targets', async () => {
  // On the phone axe also measures the tap targets: 24 pixels, or far enough from every other target.
  for (const arrangement of [{}, phones[0]]) {
    const phone = arrangement.hasTouch === true;
    const { context, page } = await openGame({ ...arrangement, bypassCSP: true });
    const press = phone ? tapAt : clickAt;
    // axe waits on the page's timers, which the stopped test clock would hold.
    await page.clock.resume();
    const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
    await page.addScriptTag({ content: readFileSync(axePath, 'utf8') });
    // The window's fixed colours, kept as the desktop window has them: the magenta title and captions on light green.
    const fixedColours = new Set(['Label6', 'Label8', 'Label9', 'Label12', 'Label13', 'Label15']);
    const check = async (state) => {
      const { violations } = await page.evaluate((phone) => window.axe.run(document, { resultTypes: ['violations'],
        rules: { 'label-content-name-mismatch': { enabled: true }, 'target-size': { enabled: phone } } }), phone);
      for (const violation of violations) {
        const where = violation.nodes.map((node) => node.target.join(' '));
        // A button is named by its caption's word, as the desktop names it: "乱数" for "乱  数", whose spaces are the
        // layout's. A voice says the word; only such names are let through.
        if (violation.id === 'label-content-name-mismatch') {
          for (const target of where) {
            const [shown, name] = await page.$eval(target, (el) => [el.textContent, el.getAttribute('aria-label')]);
            assert.equal(unpadded(shown), name, `${state}: ${target}'s name is not its caption's word`);
          }
          continue;
        }
        if (violation.id !== 'color-contrast') {
          assert.fail(`${state}: ${violation.id} at ${where.join(', ')}: ${violation.nodes[0].failureSummary}`);
        }
        for (const target of where) {
          assert.ok(fixedColours.has(target.replace(/^#/, '')), `${state}: colour contrast at ${target}`);
        }
      }
    };
    await check('start-up');
    await press(page, 'Command13');
    await press(page, 'Command1');
    const cells = await board(page);
    const captions = await tiles(page);
    const open = cells.flatMap((c, i) => (c.open ? [i] : []));
    await fill(page, cells, captions, open[0], press);
    await check('in play');
    await press(page, 'Command2');
    await check('the answer view');
    await press(page, 'Command2');
    // A solved board draws nothing new on a phone: its message, its colours and its targets are all checked above
    // or on the desktop, and the phone's test plays to it.
    if (!phone) {
      for (const i of open.slice(1)) await fill(page, cells, captions, i, press);
      assert.ok((await text(page, 'Label3')).startsWith(texts.solvedBefore));
      await check('solved');
    }
    await context.close();
  }
});

test('the focus is an outline inside the control that moves nothing, and cells, tiles and focus show under forced colours', async () => {
  for (const forcedColors of ['none', 'active']) {
    const { context, page } = await openGame();
    await page.emulateMedia({ forcedColors });
    await clickAt(page, 'Command13');
    await clickAt(page, 'Command1');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), cell(0));
    const targets = [cell(1), tile(1)];
    const boxes = await Promise.all(targets.map((id) => page.locator(`#${id}`).boundingBox()));
    const unfocused = await screenshot(page, `focus-none-${forcedColors}.png`);
    const shots = [];
    await page.keyboard.press('ArrowRight');
    shots.push(await screenshot(page, `focus-cell-${forcedColors}.png`));
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focused(page), tile(1));
    shots.push(await screenshot(page, `focus-tile-${forcedColors}.png`));
    for (const [k, id] of targets.entries()) {
      const box = await place(page, id);
      const mid = box.y + Math.floor(box.height / 2);
      assert.deepEqual(await page.locator(`#${id}`).boundingBox(), boxes[k], `${forcedColors}: ${id} stays where it was`);
      // Its edge shows against its fill, focused or not.
      assert.notEqual(unfocused.colour(box.x, mid), unfocused.colour(box.x + 4, box.y + 4), `${forcedColors}: ${id}'s edge`);
      // The outline lies 1 to 2 pixels inside the edge and changes nothing further in.
      assert.notEqual(shots[k].colour(box.x + 2, mid), unfocused.colour(box.x + 2, mid), `${forcedColors}: ${id}'s outline`);
      assert.notEqual(shots[k].colour(box.x + 2, mid), shots[k].colour(box.x + 4, box.y + 4), `${forcedColors}: ${id}'s outline on its fill`);
      assert.equal(shots[k].colour(box.x + 4, box.y + 4), unfocused.colour(box.x + 4, box.y + 4), `${forcedColors}: ${id}'s fill`);
      if (forcedColors === 'active') {
        // Under the theme's colours the focus takes its highlight colour, apart from the edges in its text colour.
        assert.notEqual(shots[k].colour(box.x + 2, mid), shots[k].colour(box.x, mid), `${forcedColors}: ${id}'s outline apart from its edge`);
      }
    }
    await context.close();
  }
});

test('an own word crosses into the core and back unit for unit, characters above the basic plane whole', async () => {
  const { context, page } = await openGame();
  await clickAt(page, 'Command11');
  await clickAt(page, 'Text5');
  await page.keyboard.insertText('𠮷𩸽あいうえおかき');
  await clickAt(page, 'Command1');
  assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed);
  assert.deepEqual(await tiles(page), ['𠮷', '𩸽', 'あ', 'い', 'う', 'え', 'お', 'か', 'き']);
  await context.close();
});

test('nothing leaves the page: no request beyond its own files, no storage but its own files\' cache, no cookies', async () => {
  const { context, page } = await openGame();
  await clickAt(page, 'Command11');
  await clickAt(page, 'Text5');
  await page.keyboard.type('あいうえおかきくけ');
  await clickAt(page, 'Command1');
  await clickAt(page, 'Command7');
  const state = await context.storageState();
  assert.deepEqual(state.cookies, []);
  assert.deepEqual(state.origins, [], 'no local storage');
  assert.deepEqual(
    await page.evaluate(async () => [sessionStorage.length, (await indexedDB.databases()).length]),
    [0, 0],
  );
  // What the page keeps is its service worker and, in one cache, its own files, for play with no network.
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const urls = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys()).map((r) => r.url)));
    const workers = (await navigator.serviceWorker.getRegistrations()).map((r) => r.active.scriptURL);
    return { caches: names.length, urls: urls.flat(), workers };
  });
  assert.equal(kept.caches, 1);
  assert.deepEqual(kept.workers, [`${site.origin}/sw.js`]);
  await context.close();

  // Over every page of this run.
  assert.deepEqual(outside, []);
  // The site's own files as the build left them (its marks, such as fonts/.stamp, are none of the page's), the
  // page itself asked for by its folder.
  const walk = (dir, prefix) => readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    if (entry.name.startsWith('.')) return [];
    return entry.isDirectory() ? walk(join(dir, entry.name), `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`];
  });
  const files = new Set(['/', ...walk(siteDir, '/').filter((path) => path !== '/index.html')]);
  assert.deepEqual(site.log.requests.filter((path) => !files.has(path)), []);
  // The cache holds every one of them but the worker itself and the faces' slices, kept only once a typed character
  // needs one, and nothing else.
  files.delete('/sw.js');
  for (const path of readFileSync(join(siteDir, 'fonts', '.on-demand'), 'utf8').split('\n').filter(Boolean)) {
    files.delete(`/${path}`);
  }
  assert.deepEqual(kept.urls.map((url) => url.slice(site.origin.length)).sort(), [...files].sort());
  assert.deepEqual(pageErrors, []);
});
