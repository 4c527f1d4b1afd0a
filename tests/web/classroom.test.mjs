// The page as a classroom app in headless Chromium: installed and played with no network after one visit, a new
// deploy taken whole, a problem opened from a link, and the worksheet printed to PDF and read back.
//   PORUMEA_SITE=<built site> PORUMEA_SCREENSHOTS=<folder> PORUMEA_TEXTS=<faces.json> node --test tests/web/classroom.test.mjs
// The game's texts come from PORUMEA_TEXTS (porumea_describe), as in page.test.mjs.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { described, launchChromium, loadStyleSheetFaces, serveSite, windowViewport } from '../../tools/web/harness.mjs';
import { decodePng } from './png.mjs';
import { board, cell, clickAt, expectProblem, fill, text, tiles } from './play.mjs';

const siteDir = process.env.PORUMEA_SITE;
const shotDir = process.env.PORUMEA_SCREENSHOTS;
assert.ok(siteDir && shotDir, 'PORUMEA_SITE and PORUMEA_SCREENSHOTS are set');
const { texts, window: describedWindow } = described();
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const unpadded = (caption) => caption.replace(/\s|\u3000/g, '');
const proverbCaption = (n) => `${texts.proverbCaptionBefore} ${n}${texts.proverbCaptionAfter}`;

let site;
let browser;
const pageErrors = [];

before(async () => {
  mkdirSync(shotDir, { recursive: true });
  site = await serveSite(siteDir);
  browser = await launchChromium({ fonts: 'pupil' });
});

after(async () => {
  await browser?.close();
  await site?.close();
});

// A fresh profile on the page at `path` of `server`, the window shown; no route of the test's own stands between
// the page and the server, so the service worker runs as it would for a visitor.
async function open(server, path = '/', viewport = windowViewport()) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(`${server.origin}${path}`);
  await page.waitForSelector('#form[data-live]');
  return { context, page };
}

// The service worker in charge of the page, its cache filled.
const workerReady = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);
const cacheNames = (page) => page.evaluate(() => caches.keys());

test('after one visit the page installs, and starts and plays problem 1 to the end with no network', async () => {
  const { context, page } = await open(site);
  await workerReady(page);

  // Chromium reads the manifest without a complaint, and it names the app as the window does.
  const cdp = await context.newCDPSession(page);
  const { errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, describedWindow.name);
  assert.equal(manifest.lang, 'ja');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.theme_color, describedWindow.themeColour);
  assert.equal(manifest.background_color, describedWindow.backgroundColour);
  // Nothing of the page's own stops it being installed; the test's profile is a private one, which Chromium never
  // installs from.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  // Each PNG icon is a PNG of the size the manifest says.
  const pngs = manifest.icons.filter((icon) => icon.type === 'image/png');
  assert.deepEqual(pngs.map((icon) => icon.sizes).sort(), ['192x192', '512x512']);
  for (const icon of pngs) {
    const response = await page.request.get(new URL(icon.src, `${site.origin}/`).href);
    assert.equal(response.headers()['content-type'], 'image/png');
    const png = decodePng(await response.body());
    assert.equal(`${png.width}x${png.height}`, icon.sizes);
  }

  // No network: the page comes from the worker's cache. The server hears nothing more but the browser's own check
  // for a new worker at each load, which offline finds nothing and leaves the kept version in charge.
  const heard = site.log.requests.length;
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('#form[data-live]');
  assert.equal(await page.evaluate(loadStyleSheetFaces), true);
  await clickAt(page, 'Command13');
  await clickAt(page, 'Command1');
  assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed);
  const cells = await board(page);
  const captions = await tiles(page);
  for (const i of cells.flatMap((c, k) => (c.open ? [k] : []))) await fill(page, cells, captions, i);
  const message = await text(page, 'Label3');
  assert.ok(message.startsWith(texts.solvedBefore) && message.endsWith(texts.solvedAfter), message);
  assert.deepEqual(site.log.requests.slice(heard).filter((path) => path !== '/sw.js'), [], 'no file asked of the server');
  assert.equal(await page.evaluate(loadStyleSheetFaces), true);
  await context.close();
  assert.deepEqual(pageErrors, []);
});

test('the faces\' slices a typed word needs are kept as it is first drawn, and draw it again with no network', async () => {
  const slice = /^\/fonts\/porumea-[a-z]+(-bold)?-\d{3}\.woff2$/;
  const { context, page } = await open(site);
  await workerReady(page);
  // Installing keeps none of the slices: ten megabytes that only a typed character needs.
  const keptSlices = () => page.evaluate(async () => {
    const names = await caches.keys();
    const urls = (await Promise.all(names.map(async (n) => (await caches.open(n)).keys()))).flat();
    return urls.map((request) => new URL(request.url).pathname);
  }).then((paths) => paths.filter((path) => slice.test(path)).sort());
  assert.deepEqual(await keptSlices(), []);

  const heard = site.log.requests.length;
  await page.goto(`${site.origin}/#${encodeURIComponent('ことば')}=${encodeURIComponent('駅曜算理科社会図工')}&${encodeURIComponent('問題')}=1`);
  await page.waitForSelector('#form[data-live]');
  // The tiles ask for their slices as they are drawn, which a busy machine may do after the faces it knew of are
  // ready: wait for the first slice to be asked for, then for every face to be in.
  const slicesAsked = () => site.log.requests.slice(heard).filter((path) => slice.test(path));
  for (let k = 0; k < 200 && slicesAsked().length === 0; ++k) await new Promise((resolve) => setTimeout(resolve, 50));
  await page.evaluate(() => document.fonts.ready);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.evaluate(() => document.fonts.ready);
  const fetched = [...new Set(slicesAsked())].sort();
  assert.ok(fetched.length > 0, 'the word needed slices');
  assert.deepEqual(await keptSlices(), fetched);

  // Offline, the same faces load for the word as they did online, and none fails.
  const loaded = () => page.evaluate(() => [...document.fonts]
    .filter((face) => face.status !== 'unloaded')
    .map((face) => `${face.family} ${face.weight} ${face.unicodeRange} ${face.status}`).sort());
  const online = await loaded();
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('#form[data-live]');
  await page.evaluate(() => document.fonts.ready);
  const offline = await loaded();
  assert.ok(!offline.some((face) => face.endsWith(' error')), 'no slice failed to load offline');
  assert.deepEqual(offline, online);
  await context.close();
  assert.deepEqual(pageErrors, []);
});

test('a new deploy is found at the next visit and replaces the kept files whole', async () => {
  // A second copy of the site with one file changed, its worker made again by the build's own script; the same
  // server (the same origin) turns to it once the first visit is over.
  const second = join(shotDir, 'redeployed-site');
  rmSync(second, { recursive: true, force: true });
  cpSync(siteDir, second, { recursive: true });
  // The page's one style sheet.
  writeFileSync(join(second, 'window.css'), `${readFileSync(join(siteDir, 'window.css'), 'utf8')}:root { --deploy: 2; }\n`);
  execFileSync(join(root, 'web', 'make_offline.py'), ['worker', '--template', join(root, 'web', 'sw.js'), '--site', second]);
  const pages = {};
  const server = await serveSite(siteDir, pages);
  const deployed = (page) => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--deploy').trim());

  const { context, page } = await open(server);
  await workerReady(page);
  const [first] = await cacheNames(page);
  assert.deepEqual(await cacheNames(page), [first]);

  for (const file of ['window.css', 'sw.js']) pages[`/${file}`] = readFileSync(join(second, file));
  // This visit still runs the version it kept, and finds the new one.
  await page.reload();
  await page.waitForSelector('#form[data-live]');
  assert.equal(await deployed(page), '');
  const deadline = Date.now() + 30000;
  let names = await cacheNames(page);
  while (!(names.length === 1 && names[0] !== first) && Date.now() < deadline) {
    await page.waitForTimeout(50);
    names = await cacheNames(page);
  }
  assert.equal(names.length, 1, `only the new version is kept: ${names}`);
  assert.notEqual(names[0], first);
  // The next load is the new version throughout, even with no network.
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('#form[data-live]');
  assert.equal(await deployed(page), '2');
  const kept = await page.evaluate(async (name) => (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname), names[0]);
  const listed = readFileSync(join(second, 'sw.js'), 'utf8').match(/"files": (\{[^}]*\})/)[1];
  assert.deepEqual(kept.sort(), Object.keys(JSON.parse(listed)).map((f) => new URL(f, 'http://x/').pathname).sort());
  await context.close();
  await server.close();
  assert.deepEqual(pageErrors, []);
});

// Each form of link, as written and percent-encoded, sets its problem as the clicks and typing would.
test('each form of link opens its problem, and a number that names none gets the game\'s message', async () => {
  const word = 'あいうえおかきくけ';
  const cases = [
    ['#数字=1', { Text1: '1', tiles: texts.digits, Label3: texts.tenMissesAllowed }],
    [`#${encodeURIComponent('数字')}=1`, { Text1: '1', tiles: texts.digits, Label3: texts.tenMissesAllowed }],
    ['#記号=5', { Text1: '5', tiles: texts.signs, Label3: texts.tenMissesAllowed }],
    ['#ことわざ=93', { Text1: '93', tiles: '竜を描いて睛を点ず', Label2: proverbCaption(93) }],
    [`#${encodeURIComponent('ことわざ')}=93`, { Text1: '93', tiles: '竜を描いて睛を点ず', Label2: proverbCaption(93) }],
    [`#ことば=${word}&問題=12`, { Text1: '12', Text5: word, tiles: word, Label3: texts.tenMissesAllowed }],
    [`#${encodeURIComponent('ことば')}=${encodeURIComponent(word)}&${encodeURIComponent('問題')}=12`,
      { Text1: '12', Text5: word, tiles: word, Label3: texts.tenMissesAllowed }],
    ['#数字=301', { Text1: '301', Label3: texts.numberFrom1To300 }],
    ['#ことわざ=0', { Text1: '0', Label3: texts.numberFrom1To100 }],
  ];
  // One profile, its worker serving the site after the first load; each link is a new load of the page.
  const { context, page } = await open(site);
  for (const [fragment, expected] of cases) {
    await page.goto('about:blank');
    await page.goto(`${site.origin}/${fragment}`);
    await page.waitForSelector('#form[data-live]');
    await expectProblem(page, fragment, expected);
    if (expected.tiles !== undefined) assert.ok((await board(page)).some((c) => c.open), `${fragment}: a board to play`);
  }
  await context.close();
  assert.deepEqual(pageErrors, []);
});

test('a link changed while the page is open sets the new problem, in place or in a fresh window', async () => {
  const { context, page } = await open(site, '/#数字=1');
  const firstBoard = (await board(page)).map((c) => c.shown).join(',');
  await page.evaluate(() => { window.samePage = true; });
  // The mode's own buttons are shown: the problem is set in the page as it stands.
  await page.evaluate(() => { location.hash = '#数字=7'; });
  await page.waitForFunction(() => document.getElementById('Text1').value === '7');
  assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed);
  assert.notEqual((await board(page)).map((c) => c.shown).join(','), firstBoard);
  assert.equal(await page.evaluate(() => window.samePage), true);
  // The digits mode hides the proverb button until its problem is solved: the link opens in a fresh window.
  const reloaded = page.waitForEvent('load');
  await page.evaluate(() => { location.hash = `#${encodeURIComponent('ことわざ')}=93`; });
  await reloaded;
  await page.waitForSelector('#form[data-live]');
  assert.equal(await text(page, 'Label2'), proverbCaption(93));
  assert.equal((await tiles(page)).join(''), '竜を描いて睛を点ず');
  assert.equal(await page.evaluate(() => window.samePage), undefined);
  // A fragment that is no link changes nothing.
  const before = await board(page);
  await page.evaluate(() => { location.hash = '#遊び方'; });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  assert.deepEqual(await board(page), before);
  assert.equal(await text(page, 'Label2'), proverbCaption(93));
  await context.close();
  assert.deepEqual(pageErrors, []);
});

test('printing a proverb problem gives one black-on-white sheet of the board, tiles, caption, reading and explanation', async () => {
  // The same sheet whether the window is drawn whole or stacked for a phone held upright.
  for (const [viewport, suffix] of [[windowViewport(), ''], [{ width: 375, height: 667 }, '-phone']]) {
    const { context, page } = await open(site, '/#ことわざ=93', viewport);
    assert.equal(await page.evaluate(loadStyleSheetFaces), true);
    await clickAt(page, 'Command9');
    await clickAt(page, 'Command10');
    const cells = await board(page);
    const buttonCaptions = await page.$$eval('button', (buttons) => buttons.map((b) => b.textContent));
    const reading = await text(page, 'Label20');
    const explanation = await text(page, 'Label21');

    // As printed: only the sheet's controls are drawn, every one white with black text, the block lines black.
    await page.emulateMedia({ media: 'print' });
    const drawn = await page.$$eval('#form .control', (elements) =>
      elements.filter((el) => el.getClientRects().length > 0).map((el) => {
        const style = getComputedStyle(el);
        return { id: el.id, tag: el.tagName, back: style.backgroundColor, colour: style.color };
      }));
    assert.deepEqual(drawn.filter((d) => d.tag !== 'DIV'), [], 'no button or box');
    for (const d of drawn) {
      const separator = d.id.startsWith('Picture');
      assert.equal(d.back, separator ? 'rgb(0, 0, 0)' : 'rgb(255, 255, 255)', `${d.id}'s fill`);
      if (!separator) assert.equal(d.colour, 'rgb(0, 0, 0)', `${d.id}'s text`);
    }
    for (const id of ['Label2', 'Label20', 'Label21', 'Label16-0', cell(0), 'Picture5-0', 'Picture6-3']) {
      assert.ok(drawn.some((d) => d.id === id), `${id} is printed`);
    }

    for (const format of ['A4', 'Letter']) {
      const pdf = join(shotDir, `worksheet-${format}${suffix}.pdf`);
      await page.pdf({ path: pdf, format });
      assert.match(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }), /^Pages:\s+1$/m, `${format}: one sheet`);
      const printed = unpadded(execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }));
      assert.ok(printed.includes(unpadded(proverbCaption(93))), `${format}: the caption`);
      assert.ok(printed.includes(unpadded(reading)) && printed.includes(unpadded(explanation)), `${format}: the panels`);
      // Every given and every tile: each symbol as often as the board and the tiles show it, at least.
      const shown = [...cells.map((c) => c.shown).join(''), ...(await tiles(page)).join('')];
      for (const symbol of new Set(shown)) {
        const count = (s) => [...s].filter((c) => c === symbol).length;
        assert.ok(count(printed) >= count(shown.join('')), `${format}: ${symbol} ${count(printed)} times`);
      }
      for (const caption of buttonCaptions) assert.ok(!printed.includes(unpadded(caption)), `${format}: no "${caption}"`);
      assert.ok(!printed.includes(unpadded(texts.tenMissesAllowed)), `${format}: no message`);
      assert.ok(!printed.includes('0:0:0'), `${format}: no clock`);

      // The sheet's picture, kept beside the screenshots: grey only where ink is smoothed, no colour, no fills.
      const image = join(shotDir, `worksheet-${format}${suffix}`);
      execFileSync('pdftoppm', ['-png', '-r', '50', '-singlefile', pdf, image]);
      const png = decodePng(readFileSync(`${image}.png`));
      const margin = (12 / 25.4) * 96;
      const at = (x, y) => png.colour(Math.round(((margin + x) * 50) / 96), Math.round(((margin + y) * 50) / 96));
      const open = cells.findIndex((c) => c.open);
      const box = await page.$eval(`#${cell(open)}`, (el) => [el.offsetLeft + el.offsetWidth / 2, el.offsetTop + el.offsetHeight / 2]);
      assert.equal(at(...box), '#ffffff', `${format}: an open cell is white`);
      const line = await page.$eval('#Picture5-0', (el) => [el.offsetLeft + el.offsetWidth / 2, el.offsetTop + el.offsetHeight / 2]);
      assert.equal(at(...line), '#000000', `${format}: a block line is black`);
      for (let y = 0; y < png.height; ++y) {
        for (let x = 0; x < png.width; ++x) {
          const [r, g, b] = [1, 3, 5].map((k) => parseInt(png.colour(x, y).slice(k, k + 2), 16));
          if (Math.max(r, g, b) - Math.min(r, g, b) > 24) assert.fail(`${format}: a colour at ${x},${y}: ${png.colour(x, y)}`);
        }
      }
    }
    await context.close();
  }
  assert.deepEqual(pageErrors, []);
});
