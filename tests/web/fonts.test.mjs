// The page's faces in headless Chromium: the bold symbols inked as the desktop window inks them, and a word the player
// types drawn in the game's faces from slices fetched for it alone.
//   PORUMEA_SITE=<built site> PORUMEA_SCREENSHOTS=<folder> PORUMEA_TEXTS=<faces.json> PORUMEA_TILE_INK=<tile_ink>
//     node --test tests/web/fonts.test.mjs
// tile_ink draws the same proverbs in the real desktop window (Qt, offscreen) and prints each tile's ink.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { described, launchChromium, serveSite, windowViewport } from '../../tools/web/harness.mjs';
import { decodePng } from './png.mjs';

const siteDir = process.env.PORUMEA_SITE;
const shotDir = process.env.PORUMEA_SCREENSHOTS;
const tileInk = process.env.PORUMEA_TILE_INK;
assert.ok(siteDir && shotDir && tileInk, 'PORUMEA_SITE, PORUMEA_SCREENSHOTS and PORUMEA_TILE_INK are set');
const { faces } = described();
const family = (desktopFamily) => faces.find((face) => face.desktopFamily === desktopFamily).pageFamily;

// Proverbs whose symbols include strokes that cross: 風 of 4, 度 and え of 13, the glyphs a browser's synthetic bold
// leaves hollow.
const proverbs = ['4', '13'];
const hollowInSyntheticBold = ['風', '度', 'え'];
// The page's ink of a tile against the desktop's: the two rasterisers smooth edges a little differently.
const tolerance = 0.1;
const slice = /^\/fonts\/[a-z-]+-\d{3}\.woff2$/;

let browser;
before(async () => {
  mkdirSync(shotDir, { recursive: true });
  browser = await launchChromium({ fonts: 'pupil' });
});
after(() => browser?.close());

// Runs `play` on the game in a fresh profile from a server of its own, `pages` standing in for files of the site,
// once the faces of the window's start-up captions are ready; the page and server are closed however it ends.
async function withGame(play, pages = {}) {
  const site = await serveSite(siteDir, pages);
  const context = await browser.newContext({ viewport: windowViewport(), deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    await page.goto(`${site.origin}/`);
    await page.waitForSelector('#form[data-live]');
    await page.evaluate(() => document.fonts.ready);
    return await play(page, site);
  } finally {
    await context.close();
    await site.close();
  }
}

async function clickAt(page, id) {
  const box = await page.locator(`#${id}`).boundingBox();
  assert.ok(box, `${id} is on the screen`);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// Types into a box as a player does: click into it, select what is there, type.
async function typeInto(page, id, text) {
  await clickAt(page, id);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

// How much darker than its background a tile's inside is, in whole pixels of full ink, as tile_ink measures the
// desktop's: its border's two pixels left out, the background taken from the inside's corner.
function inkOf(shot) {
  const border = 2;
  const luminance = (x, y) => {
    const c = shot.colour(x, y);
    return 0.299 * parseInt(c.slice(1, 3), 16) + 0.587 * parseInt(c.slice(3, 5), 16) + 0.114 * parseInt(c.slice(5, 7), 16);
  };
  const background = luminance(border, border);
  let ink = 0;
  for (let y = border; y < shot.height - border; ++y) {
    for (let x = border; x < shot.width - border; ++x) ink += Math.max(0, background - luminance(x, y)) / background;
  }
  return ink;
}

// Each tile's symbol and ink, the window standing at the top left at full size; screenshots saved as `label`.
async function tileInks(page, proverb, label) {
  await typeInto(page, 'Text1', proverb);
  await clickAt(page, 'Command14');
  await page.evaluate(() => document.fonts.ready);
  const inks = {};
  for (let k = 0; k < 9; ++k) {
    const { symbol, ...clip } = await page.$eval(`#Label16-${k}`, (el) => ({ symbol: el.textContent,
      x: parseFloat(el.style.left), y: parseFloat(el.style.top), width: parseFloat(el.style.width), height: parseFloat(el.style.height) }));
    const png = await page.screenshot({ clip });
    writeFileSync(join(shotDir, `${label}-proverb${proverb}-tile${k + 1}.png`), png);
    inks[symbol] = inkOf(decodePng(png));
  }
  return inks;
}

// The symbols whose ink is outside the tolerance of the desktop's, with both inks.
function unlike(page, desktop) {
  assert.deepEqual(Object.keys(page).sort(), Object.keys(desktop).sort(), 'the same symbols in both views');
  return Object.keys(page)
    .filter((symbol) => Math.abs(page[symbol] / desktop[symbol] - 1) > tolerance)
    .map((symbol) => `${symbol}: ${page[symbol].toFixed(0)} in the page, ${desktop[symbol].toFixed(0)} on the desktop`);
}

test('the bold tiles are as solid as on the desktop, and a synthetic bold would be told apart', async () => {
  const desktop = JSON.parse(execFileSync(tileInk, [shotDir, ...proverbs], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  await withGame(async (page) => {
    for (const proverb of proverbs) {
      assert.deepEqual(unlike(await tileInks(page, proverb, 'page'), desktop[proverb]), [], `proverb ${proverb}`);
    }
  });

  // The same page with the bold faces' rules taken out, so that the browser synthesizes bold as it did before.
  // The faces' rules are in the page's one style sheet.
  const css = readFileSync(join(siteDir, 'window.css'), 'utf8');
  const withoutBold = css.replace(/@font-face \{[^}]*font-weight: 700;[^}]*\}/g, '');
  assert.notEqual(withoutBold, css, 'window.css declares bold faces');
  const hollow = [];
  await withGame(async (page) => {
    for (const proverb of proverbs) {
      hollow.push(...unlike(await tileInks(page, proverb, 'synthetic-bold'), desktop[proverb]).map((line) => line[0]));
    }
  }, { '/window.css': withoutBold });
  for (const symbol of hollowInSyntheticBold) assert.ok(hollow.includes(symbol), `${symbol} drawn hollow is caught`);
});

test('a typed word is drawn in the game\'s faces from slices that the start-up page never asks for', async () => {
  const word = '駅曜算理科社会図工';
  await withGame(async (page, site) => {
    assert.deepEqual(site.log.requests.filter((path) => slice.test(path)), [], 'no slice at start-up');

    await clickAt(page, 'Command11');
    await typeInto(page, 'Text5', word);
    await clickAt(page, 'Command1');
    await page.evaluate(() => document.fonts.ready);
    const tiles = await page.evaluate(() => Array.from({ length: 9 }, (_, k) => document.getElementById(`Label16-${k}`).textContent));
    assert.deepEqual([...tiles].sort(), [...word].sort(), 'the word\'s symbols are on the tiles');

    // The faces the browser drew each element's text with, as its developer tools report them.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument');
    const drawnWith = async (selector) => {
      const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
      const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
      return fonts.map((font) => font.postScriptName);
    };
    // The bold tiles from the bold font itself, not a regular one thickened by the browser.
    const postScriptName = (desktopFamily, style) => `${family(desktopFamily).replaceAll(' ', '')}-${style}`;
    // A label's text is in its caption's line.
    for (let k = 0; k < 9; ++k) {
      assert.deepEqual(await drawnWith(`#Label16-${k} .caption-line`), [postScriptName('KouzanBrushFont', 'Bold')], `tile ${k + 1}, ${tiles[k]}`);
    }
    assert.deepEqual(await drawnWith('#Text5'), [postScriptName('IPAMincho', 'Regular')], 'the word as typed');

    const fetched = site.log.requests.filter((path) => slice.test(path));
    assert.ok(fetched.length > 0 && fetched.length <= 2 * word.length, `a slice for each face a character needs: ${fetched}`);
    await page.screenshot({ path: join(shotDir, 'typed-word.png') });
  });
});
