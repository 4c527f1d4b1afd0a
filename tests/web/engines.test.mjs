// The page in each engine a classroom uses, on a device without the game's faces (Noto CJK its only Japanese face, as
// a Chromebook or an iPad has): Chromium, Firefox ESR and WebKitGTK, each through its own standard protocol
// (tools/web/harness.mjs). What can differ from one engine to another is checked here in each: the first frame, the
// faces, the board's lines at every scale, the focus, presses made during the start-up, a problem played by clicks
// and by keyboard, what a phone held upright shows while playing, the files fetched, links, offline play and the
// printed sheet. What cannot differ (the rules, the words, the timings) is checked once, in Chromium (page.test.mjs).
//   PORUMEA_ENGINES=<chromium|firefox|webkit ...> PORUMEA_SITE=<built site> PORUMEA_SCREENSHOTS=<folder>
//   PORUMEA_TEXTS=<faces.json> PORUMEA_PAGE_WITHOUT_WINDOW=<page before its window> node --test tests/web/engines.test.mjs
// A check an engine's protocol cannot make is a skipped case that names the gap.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { Unsupported, described as readDescription, enginesUnderTest, launchEngine, loadStyleSheetFaces, orSkip, serveSite, windowViewport } from '../../tools/web/harness.mjs';
import { charactersNotInPageFaces, faceCharacters, probeFont, probePath, shownTexts, withOwnCharacters } from './faces.mjs';
import { decodePng } from './png.mjs';
import { board, cell, clickAt, expectProblem, fill, text, tile, tiles } from './play.mjs';

const siteDir = process.env.PORUMEA_SITE;
const shotDir = process.env.PORUMEA_SCREENSHOTS;
assert.ok(siteDir && shotDir, 'PORUMEA_SITE and PORUMEA_SCREENSHOTS are set');
const described = readDescription();
const { texts } = described;
const proverbCaption = (n) => `${texts.proverbCaptionBefore} ${n}${texts.proverbCaptionAfter}`;
const unpadded = (caption) => caption.replace(/\s|\u3000/g, '');

const ownCharacters = faceCharacters(described.faces);

// Every character of the game's texts, for the probe face.
const allCharacters = [...new Set([...JSON.stringify(described), ...readFileSync(join(siteDir, 'fonts', 'README.txt'), 'utf8')])].join('');

const whole = windowViewport();
const laptop = { width: 1366, height: 657 };
const phone = { width: 375, height: 667 };

// The page as the build had it before it drew the window in: on it the view makes every element itself.
function pageWithoutWindow() {
  assert.ok(process.env.PORUMEA_PAGE_WITHOUT_WINDOW, 'PORUMEA_PAGE_WITHOUT_WINDOW names the page before its window');
  const page = readFileSync(process.env.PORUMEA_PAGE_WITHOUT_WINDOW, 'utf8');
  assert.match(page, /<main id="form" hidden><\/main>/);
  return page;
}

// The element that has the focus.
const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');

// A key pressed until the focus reaches a control, as a player tabs until they reach the one they want.
async function pressUntil(page, key, id) {
  for (let k = 0; k < 40 && (await focused(page)) !== id; ++k) await page.keyboard.press(key);
  assert.equal(await focused(page), id, `${key} reaches ${id}`);
}

// A click at a control's centre, scrolled into view first where it is not, as a player scrolls the stacked page to it.
async function pressAt(page, id) {
  await page.$eval(`#${id}`, (el) => {
    const { top, bottom } = el.getBoundingClientRect();
    if (top < 0 || bottom > window.innerHeight) el.scrollIntoView({ block: 'center' });
  });
  await clickAt(page, id);
}

// What the page asked of the server, path by path.
const counted = (paths) => paths.reduce((counts, path) => counts.set(path, (counts.get(path) ?? 0) + 1), new Map());

for (const name of enginesUnderTest()) {
  describe(name, () => {
    let engine;
    let site;
    const shot = (file) => join(shotDir, `${name}-${file}`);

    before(async () => {
      mkdirSync(shotDir, { recursive: true });
      site = await serveSite(siteDir, { [probePath]: probeFont(allCharacters), '/made.html': pageWithoutWindow() });
      engine = await launchEngine(name);
    });

    after(async () => {
      await engine?.close();
      await site?.close();
    });

    // A fresh profile on the page at `path`, live, its faces loaded; closed by the caller.
    async function open({ viewport = whole, path = '/', server = site } = {}) {
      const page = await engine.newPage({ viewport });
      await page.goto(`${server.origin}${path}`);
      await page.waitForSelector('#form[data-live]');
      assert.equal(await page.evaluate(loadStyleSheetFaces), true, 'every face of the style sheets loads');
      return page;
    }

    async function screenshot(page, file) {
      const png = await page.screenshot();
      if (file) writeFileSync(shot(file), png);
      return decodePng(png);
    }

    // The board's inner lines as the screen shows them: within each block the two lines between its columns and the
    // two between its rows, along each of the block's three cells: 108 segments. A segment shows where, across most
    // of its length, a pixel within a pixel of the line is dark.
    async function gridSegments(page, png) {
      const cells = await page.evaluate(() => Array.from({ length: 81 }, (_, i) => {
        const { x, y, width, height } = document.getElementById(`Label19-${i}`).getBoundingClientRect();
        return { x, y, width, height };
      }));
      const ratio = await page.evaluate(() => window.devicePixelRatio);
      const dark = (x, y) => {
        const c = png.colour(Math.round(x), Math.round(y));
        return 0.299 * parseInt(c.slice(1, 3), 16) + 0.587 * parseInt(c.slice(3, 5), 16) + 0.114 * parseInt(c.slice(5, 7), 16) < 160;
      };
      let shown = 0;
      const missing = [];
      const segment = (label, across, along, from, to, vertical) => {
        let seen = 0;
        let samples = 0;
        for (let t = from + (to - from) * 0.2; t <= from + (to - from) * 0.8; t += 1) {
          ++samples;
          let found = false;
          for (let d = -1.5; d <= 1.5 && !found; d += 0.5) found = vertical ? dark(across + d, t) : dark(t, across + d);
          if (found) ++seen;
        }
        if (seen >= samples * 0.8) ++shown;
        else missing.push(label);
      };
      for (let i = 0; i < 81; ++i) {
        const [row, column] = [Math.trunc(i / 9), i % 9];
        const c = cells[i];
        if (column % 3 !== 2) {
          // The line between this cell and the next along the row: the next cell's left edge.
          const next = cells[i + 1];
          segment(`${i}|${i + 1}`, next.x * ratio + 0.5, c.y * ratio, (c.y + c.height) * ratio, true);
        }
        if (row % 3 !== 2) {
          const below = cells[i + 9];
          segment(`${i}-${i + 9}`, below.y * ratio + 0.5, c.x * ratio, (c.x + c.width) * ratio, false);
        }
      }
      return { shown, missing };
    }

    test('the first frame is the window the view makes itself, taken over as it stands, whole and on a phone', async () => {
      assert.match(readFileSync(join(siteDir, 'index.html'), 'utf8'), /<main id="form"[^>]* data-first-frame=""/);
      for (const viewport of [whole, phone]) {
        const shown = [];
        for (const path of ['/', '/made.html']) {
          const page = await engine.newPage({ viewport });
          await page.goto(`${site.origin}${path}`);
          await page.waitForSelector('#form[data-live]');
          shown.push(await page.evaluate(async () => {
            await document.fonts.ready;
            const form = document.getElementById('form');
            const elements = [form, ...form.querySelectorAll('*')].map((element) => {
              const attributes = [...element.attributes]
                // Marks of the start-up: the first frame's, the live page's, the measures the drawn page was laid
                // out with, and a box's first text, which the drawn page also carries as its value.
                .filter(({ name }) => !['data-first-frame', 'data-live', 'data-measures', 'style', 'value'].includes(name))
                .map(({ name, value }) => `${name}=${value}`);
              // A family named as written or as an engine writes it back ("KouzanBrushFont" or KouzanBrushFont) is the
              // same family: the drawn page's styles went through Chromium's writing at build time.
              const value = (property) => element.style.getPropertyValue(property).replace(/"/g, '');
              const style = [...element.style].map((property) => `${property}:${value(property)}`);
              const own = [...element.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.data);
              return [element.tagName, ...attributes.sort(), ...style.sort(), ...own].join(' ');
            });
            const places = [...form.querySelectorAll('[data-position]:not([hidden])')].map((element) => {
              const { x, y, width, height } = element.getBoundingClientRect();
              const quarter = (v) => Math.round(v * 4) / 4;
              return [element.id, quarter(x + window.scrollX), quarter(y + window.scrollY), quarter(width), quarter(height)].join(' ');
            });
            return { elements, places, boxes: [...form.querySelectorAll('input')].map((box) => box.value) };
          }));
          assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1', `${path}: the focus at start-up`);
          assert.deepEqual(page.errors, [], path);
          await page.close();
        }
        const where = `${viewport.width}×${viewport.height}`;
        assert.deepEqual(shown[0].places, shown[1].places, where);
        assert.deepEqual(shown[0].boxes, shown[1].boxes, where);
        assert.deepEqual(shown[0].elements, shown[1].elements, where);
      }
    });

    test('every text is drawn in the page\'s own faces: at start-up, in play, with each panel open', async (t) => {
      const page = await open();
      const seen = [];
      const check = async (state) => {
        const cases = await page.evaluate(shownTexts);
        seen.push(...cases.map((c) => c.id));
        const missing = await page.evaluate(charactersNotInPageFaces, { cases: withOwnCharacters(cases, ownCharacters), probe: probePath });
        assert.deepEqual(missing, [], state);
      };
      await check('start-up');
      await clickAt(page, 'Text1');
      await page.keyboard.press('Control+A');
      await page.keyboard.type('56');
      await clickAt(page, 'Command14');
      await clickAt(page, 'Command9');
      await check('proverb 56 with its reading');
      await clickAt(page, 'Command10');
      await check('its explanation');
      // The probe tells a page face from a system one: a family the page does not have draws nothing of its own.
      const unknown = await page.evaluate(charactersNotInPageFaces, {
        cases: [{ family: '"No Such Face"', weight: '400', style: 'normal', size: 16, text: 'あ' }], probe: probePath });
      assert.equal(unknown.length, 1, 'the probe catches a character drawn in another face');
      // Where the engine reports the faces it drew with (Chromium's developer tools), the how-to panel is all in the
      // page's Gothic.
      await clickAt(page, 'Command10');
      try {
        const fonts = await page.fontsOf('#Label11 .caption-line');
        assert.deepEqual(fonts.filter((font) => !font.family.startsWith('Porumea Gothic')), [], JSON.stringify(fonts));
      } catch (error) {
        if (!(error instanceof Unsupported)) throw error;
        t.diagnostic(error.message);
      }
      // A digits problem in a fresh load: the proverb's problem hides the other modes' buttons.
      await page.goto('about:blank');
      await page.goto(`${site.origin}/#数字=1`);
      await page.waitForSelector('#form[data-live]');
      await check('digits problem 1 set');
      for (const id of ['Label11', 'Label6', 'Label20', 'Label21', 'Label3', 'Label16-0', 'Command1']) {
        assert.ok(seen.includes(id), `${id} was checked`);
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('the board\'s 108 inner lines show at the window\'s size, on a 1366×657 laptop and on a phone', async () => {
      const found = [];
      for (const viewport of [whole, laptop, phone]) {
        const page = await open({ viewport });
        const where = `${viewport.width}x${viewport.height}`;
        const { shown, missing } = await gridSegments(page, await screenshot(page, `grid-${where}.png`));
        found.push(`${where}: ${shown} of 108`);
        assert.deepEqual(missing, [], `${where}: segments missing`);
        await page.close();
      }
      console.log(`${name}: board lines shown ${found.join(', ')}`);
    });

    test('no focus outline at start-up; it shows once the player uses the keyboard', async () => {
      const page = await open();
      const place = await page.evaluate(() => {
        const { x, y, width, height } = document.activeElement.getBoundingClientRect();
        return { id: document.activeElement.id, x, y, width, height, visible: document.activeElement.matches(':focus-visible') };
      });
      assert.equal(place.id, 'Command1');
      assert.equal(place.visible, false, '問題セット is focused without its outline');
      const area = (png) => png.area(Math.round(place.x), Math.round(place.y), Math.round(place.width), Math.round(place.height));
      const focused = await screenshot(page, 'focus-start-up.png');
      await page.evaluate(() => document.activeElement.blur());
      const unfocused = await screenshot(page);
      assert.equal(area(focused), area(unfocused), 'the start-up focus draws nothing');
      await page.focus('#Command1');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');
      assert.equal(await page.evaluate(() => document.activeElement.matches(':focus-visible')), true);
      assert.notEqual(area(await screenshot(page, 'focus-keyboard.png')), area(unfocused), 'the keyboard\'s focus shows');
      await page.close();
    });

    test('presses made on the drawn window before the game runs are carried out in order once it does', async () => {
      // The core held back at the server, so that the window stands drawn for a while without the game.
      const slow = await serveSite(siteDir);
      slow.delays.set('/porumea.wasm', 4000);
      try {
        const page = await engine.newPage({ viewport: whole });
        await page.goto(`${slow.origin}/`);
        await page.waitForFunction(() => !document.getElementById('form').hidden && document.fonts.status === 'loaded');
        const live = () => page.evaluate(() => document.getElementById('form').dataset.live !== undefined);
        assert.equal(await live(), false, 'the window is drawn before the game runs');
        await clickAt(page, 'Command13');
        await clickAt(page, 'Command1');
        await page.keyboard.press('5');
        assert.equal(await live(), false, 'every press was made before the game ran');
        await page.waitForSelector('#form[data-live]');
        assert.equal(await text(page, 'Text5'), texts.digits, '数字 was pressed');
        assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed, '問題セット was pressed after it');
        assert.deepEqual(await tiles(page), [...texts.digits]);
        assert.equal(await text(page, 'Label17'), [...texts.digits][4], '5 chose the fifth tile');
        assert.deepEqual(page.errors, []);
        await page.close();
      } finally {
        await slow.close();
      }
    });

    test('digits problem 1 played to the solved message by clicks, and problem 2 by keyboard alone', async () => {
      const page = await open();
      await clickAt(page, 'Command13');
      await clickAt(page, 'Command1');
      let cells = await board(page);
      let captions = await tiles(page);
      const open1 = cells.flatMap((c, i) => (c.open ? [i] : []));
      for (const i of open1) await fill(page, cells, captions, i);
      const solved = await text(page, 'Label3');
      assert.ok(solved.startsWith(texts.solvedBefore) && solved.endsWith(texts.solvedAfter), solved);
      assert.equal(await text(page, 'Text2'), '0');

      // Problem 2: ▲ and 問題セット by keys, then every open cell by the arrows, a digit and Enter or Space.
      await page.focus('#Command3');
      await page.keyboard.press('Space');
      assert.equal(await text(page, 'Text1'), '2');
      await pressUntil(page, 'Shift+Tab', 'Command1');
      await page.keyboard.press('Enter');
      assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed);
      cells = await board(page);
      captions = await tiles(page);
      await page.keyboard.press('Tab');
      // The board's one stop: the cell last clicked, or 1行1列.
      let at = Number((await focused(page)).replace('Label19-', ''));
      assert.ok(at >= 0 && at < 81, 'Tab enters the board');
      for (const [n, i] of cells.flatMap((c, k) => (c.open ? [k] : [])).entries()) {
        await page.keyboard.press(String(captions.indexOf(cells[i].answer) + 1));
        const [row, column] = [Math.trunc(at / 9), at % 9];
        const [toRow, toColumn] = [Math.trunc(i / 9), i % 9];
        for (let c = column; c !== toColumn; c += Math.sign(toColumn - c)) await page.keyboard.press(toColumn > c ? 'ArrowRight' : 'ArrowLeft');
        for (let r = row; r !== toRow; r += Math.sign(toRow - r)) await page.keyboard.press(toRow > r ? 'ArrowDown' : 'ArrowUp');
        assert.equal(await page.evaluate(() => document.activeElement.id), cell(i), `the arrows reach cell ${i}`);
        await page.keyboard.press(n % 2 === 0 ? 'Enter' : 'Space');
        assert.equal(await text(page, cell(i)), cells[i].answer, `cell ${i} by keyboard`);
        at = i;
      }
      assert.ok((await text(page, 'Label3')).startsWith(texts.solvedBefore), 'problem 2 solved by keyboard');
      assert.equal(await text(page, 'Text2'), '0');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('on a phone held upright a miss, the tenth miss and the solved message show beside the board', async () => {
      const page = await open({ viewport: phone });
      const inView = (ids) => page.evaluate((list) => list.filter((id) => {
        const { top, bottom, left, right } = document.getElementById(id).getBoundingClientRect();
        return top < 0 || left < 0 || bottom > window.innerHeight + 0.5 || right > window.innerWidth + 0.5;
      }), ids);
      // The board column and the verdict under it: the board, the tiles, the miss count and the message.
      const onScreen = [cell(0), cell(80), tile(0), tile(8), 'Text2', 'Label4', 'Label3'];
      await pressAt(page, 'Command13');
      await pressAt(page, 'Command1');
      await page.evaluate(() => window.scrollTo(0, 0));
      const cells = await board(page);
      const captions = await tiles(page);
      const given = cells.findIndex((c) => !c.open);
      await clickAt(page, cell(given));
      assert.equal(await text(page, 'Text2'), '1');
      assert.deepEqual(await inView(onScreen), [], 'a miss: all of these on the screen');
      for (let k = 2; k <= 10; ++k) {
        // Past the double-click time, so that each press is one of its own.
        await new Promise((resolve) => setTimeout(resolve, 450));
        await clickAt(page, cell(given));
        assert.equal(await text(page, 'Text2'), String(k), `miss ${k}`);
      }
      assert.equal(await text(page, 'Label3'), texts.tenMissesStartAgain);
      assert.deepEqual(await inView(onScreen), [], 'the tenth miss');
      await screenshot(page, 'phone-tenth-miss.png');
      await pressAt(page, 'Command1');
      await page.evaluate(() => window.scrollTo(0, 0));
      for (const i of cells.flatMap((c, k) => (c.open ? [k] : []))) await fill(page, cells, captions, i);
      assert.ok((await text(page, 'Label3')).startsWith(texts.solvedBefore));
      assert.equal(await page.evaluate(() => window.scrollY), 0, 'played without scrolling');
      assert.deepEqual(await inView(onScreen), [], 'the solved message');
      await screenshot(page, 'phone-solved.png');
      await page.close();
    });

    test('screenshots of proverb 93 in play on a 1366×657 laptop and on a phone', async () => {
      for (const [viewport, file] of [[laptop, '1366x657.png'], [phone, 'phone-375x667.png']]) {
        const page = await open({ viewport, path: '/#ことわざ=93' });
        assert.equal(await text(page, 'Label2'), proverbCaption(93));
        await clickAt(page, 'Command9');
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.evaluate(() => document.fonts.ready);
        await screenshot(page, file);
        await page.close();
      }
    });

    test('a first visit asks the server for no file more than twice (the page once, its worker once)', async () => {
      const own = await serveSite(siteDir);
      try {
        const page = await open({ server: own });
        // The worker in charge once it has fetched and kept every file.
        await page.waitForFunction(() => navigator.serviceWorker?.controller !== null && navigator.serviceWorker?.controller !== undefined);
        const counts = counted(own.log.requests);
        const often = [...counts].filter(([, n]) => n > 2).map(([path, n]) => `${path} ${n} times`);
        assert.deepEqual(often, []);
        console.log(`${name}: porumea.wasm asked ${counts.get('/porumea.wasm')} times, ${counts.size} files, ${own.log.requests.length} requests`);
        assert.equal(counts.get('/porumea.wasm'), 2, 'the core: once for the page, once for its worker');
        await page.close();
      } finally {
        await own.close();
      }
    });

    test('after one visit the page starts and plays with no network', async (t) => {
      const own = await serveSite(siteDir);
      try {
        const page = await open({ server: own });
        const controlled = await page.evaluate(async () => {
          if (!('serviceWorker' in navigator)) return false;
          await navigator.serviceWorker.ready;
          for (let k = 0; k < 200 && navigator.serviceWorker.controller === null; ++k) await new Promise((resolve) => setTimeout(resolve, 50));
          return navigator.serviceWorker.controller !== null;
        });
        if (!controlled) {
          t.skip(`${name}: no service worker in the automation's profile`);
          await page.close();
          return;
        }
        own.offline = true;
        await page.reload();
        await page.waitForSelector('#form[data-live]');
        assert.equal(await page.evaluate(loadStyleSheetFaces), true, 'the faces from the kept files');
        await clickAt(page, 'Command13');
        await clickAt(page, 'Command1');
        assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed);
        const cells = await board(page);
        const captions = await tiles(page);
        await fill(page, cells, captions, cells.findIndex((c) => c.open));
        assert.deepEqual(page.errors, []);
        await page.close();
      } finally {
        await own.close();
      }
    });

    test('links open their problems, as written and percent-encoded, and a changed link sets the new one', async () => {
      const page = await engine.newPage({ viewport: whole });
      for (const [fragment, expected] of [
        ['#数字=1', { Text1: '1', tiles: texts.digits }],
        [`#${encodeURIComponent('ことわざ')}=93`, { Text1: '93', tiles: '竜を描いて睛を点ず', Label2: proverbCaption(93) }],
        [`#ことば=${encodeURIComponent('あいうえおかきくけ')}&問題=12`, { Text1: '12', tiles: 'あいうえおかきくけ' }],
        ['#数字=301', { Text1: '301', Label3: texts.numberFrom1To300 }],
      ]) {
        await page.goto('about:blank');
        await page.goto(`${site.origin}/${fragment}`);
        await page.waitForSelector('#form[data-live]');
        await expectProblem(page, fragment, expected);
      }
      await page.goto('about:blank');
      await page.goto(`${site.origin}/#数字=1`);
      await page.waitForSelector('#form[data-live]');
      await page.evaluate(() => { location.hash = '#数字=7'; });
      await page.waitForFunction(() => document.getElementById('Text1').value === '7');
      assert.equal(await text(page, 'Label3'), texts.tenMissesAllowed);
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('printing proverb 93 gives one black-on-white sheet of the board, tiles, caption, reading and explanation', async (t) => {
      const page = await open({ path: '/#ことわざ=93' });
      await clickAt(page, 'Command9');
      await clickAt(page, 'Command10');
      const reading = await text(page, 'Label20');
      const explanation = await text(page, 'Label21');
      const shown = [...(await board(page)).map((c) => c.shown).join(''), ...(await tiles(page)).join('')];
      const pdfBytes = await orSkip(t, () => page.pdf({ format: 'A4' }));
      if (pdfBytes === undefined) {
        await page.close();
        return;
      }
      const pdf = shot('worksheet-A4.pdf');
      writeFileSync(pdf, pdfBytes);
      assert.match(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }), /^Pages:\s+1$/m, 'one sheet');
      const printed = unpadded(execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }));
      assert.ok(printed.includes(unpadded(proverbCaption(93))), 'the caption');
      assert.ok(printed.includes(unpadded(reading)) && printed.includes(unpadded(explanation)), 'the panels');
      for (const symbol of new Set(shown)) {
        const count = (s) => [...s].filter((c) => c === symbol).length;
        assert.ok(count(printed) >= count(shown.join('')), `${symbol} ${count(printed)} times`);
      }
      for (const caption of [texts.setButton, texts.digitsButton, texts.answerButton]) {
        assert.ok(!printed.includes(unpadded(caption)), `no "${caption}"`);
      }
      assert.ok(!printed.includes(unpadded(texts.tenMissesAllowed)), 'no message');
      const image = shot('worksheet-A4');
      execFileSync('pdftoppm', ['-png', '-r', '50', '-singlefile', pdf, image]);
      const png = decodePng(readFileSync(`${image}.png`));
      let coloured = 0;
      let inked = 0;
      for (let y = 0; y < png.height; ++y) {
        for (let x = 0; x < png.width; ++x) {
          const [r, g, b] = [1, 3, 5].map((k) => parseInt(png.colour(x, y).slice(k, k + 2), 16));
          if (Math.max(r, g, b) - Math.min(r, g, b) > 24) ++coloured;
          if (r + g + b < 300) ++inked;
        }
      }
      assert.equal(coloured, 0, 'black on white');
      assert.ok(inked > 2000, `the board and its lines are printed (${inked} dark pixels)`);
      await page.close();
    });
  });
}
