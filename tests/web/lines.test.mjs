// The page draws the desktop's lines in each engine, on a device without the game's faces: every text each label can
// show, laid out in the page and read back from the engine's layout, breaks into the lines the desktop window draws,
// as many of them fit, each line drawn as wide as the core laid it out (every character in the face and at the
// advance it was measured with), every character of it in the page's own faces, and every number each box can show
// is condensed as the desktop condenses it and shown whole; at the scale factors the desktop printed.
//   PORUMEA_ENGINES=<chromium|firefox|webkit ...> PORUMEA_SITE=<built site> \
//     PORUMEA_DESKTOP_LINES="<desktop_lines at 1> <desktop_lines at 2>" node --test tests/web/lines.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { described, enginesUnderTest, launchEngine, orSkip, serveSite, windowViewport } from '../../tools/web/harness.mjs';
import { charactersNotInPageFaces, faceCharacters, probeFont, probePath, withOwnCharacters } from './faces.mjs';

const siteDir = process.env.PORUMEA_SITE;
const desktopFiles = (process.env.PORUMEA_DESKTOP_LINES ?? '').split(' ').filter(Boolean);
assert.ok(siteDir && desktopFiles.length > 0, 'PORUMEA_SITE and PORUMEA_DESKTOP_LINES name the site and the desktop lines');
const desktops = desktopFiles.map((file) => JSON.parse(readFileSync(file, 'utf8')));
const everyText = [...new Set(desktops.flatMap((d) => [...d.labels, ...d.boxes].map((c) => c.text)).join(''))].join('');
const ownCharacters = faceCharacters(described().faces);

// Lays every text out as the view does, in a copy of its control's element standing beside it in the real page
// (a batch of copies at a time, so that Chromium lays out a batch at once), and reads back what Chromium laid out:
// each line element's text, whether it stands on one row, and whether a box's text is cut.
async function pageLines(page, desktop) {
  return page.evaluate(async ({ labels, boxes }) => {
    const { default: createPorumea } = await import('./porumea.js');
    const captions = await import('./captions.js');
    const game = new (await createPorumea()).Game();
    const controls = game.controls();
    // Every face every text needs, loaded before anything is measured.
    const needed = new Map();
    for (const { position, text } of [...labels, ...boxes]) {
      const font = captions.fontOf(controls[position]);
      needed.set(font, (needed.get(font) ?? '') + text);
    }
    await Promise.all([...needed].map(([font, text]) => document.fonts.load(font, text)));
    await document.fonts.ready;
    captions.forgetMeasures();

    const differences = [];
    const differ = (what, position, text, desktopSide, pageSide) =>
      differences.push({ what, id: controls[position].id, text, desktop: desktopSide, page: pageSide });
    // How wide the core laid a line out: each character's advance as the canvas measured it, and the letter spacing
    // the caption's lines are drawn with (its tightening, and an ideographic space's narrowing).
    const canvas = document.createElement('canvas').getContext('2d');
    const laidWidth = (control, line) => {
      canvas.font = captions.fontOf(control);
      let width = 0;
      for (const span of line.childNodes) {
        const spacing = span.nodeType === Node.ELEMENT_NODE ? parseFloat(span.style.letterSpacing || '0')
          : parseFloat(line.style.letterSpacing || '0');
        for (const { segment } of new Intl.Segmenter('ja', { granularity: 'grapheme' }).segment(span.textContent)) {
          width += canvas.measureText(segment).width + spacing;
        }
      }
      return width;
    };
    const copyOf = (control) => {
      const copy = document.getElementById(control.id).cloneNode(false);
      copy.removeAttribute('id');
      copy.hidden = false;
      return copy;
    };
    const batch = 500;
    const form = document.getElementById('form');
    for (let first = 0; first < labels.length; first += batch) {
      const cases = labels.slice(first, first + batch);
      const copies = cases.map(({ position, text }) => {
        const copy = copyOf(controls[position]);
        form.append(copy);
        captions.drawLabelCaption(game, controls[position], copy, text);
        return copy;
      });
      cases.forEach(({ position, text, lines, shown }, k) => {
        const drawn = [...copies[k].querySelectorAll('.caption-line')];
        const pageSide = drawn.map((line) => line.textContent);
        if (JSON.stringify(pageSide) !== JSON.stringify(lines)) differ('lines', position, text, lines, pageSide);
        const block = copies[k].querySelector('.caption');
        const pageShown = block === null ? 0 : Number(block.dataset.shown);
        if (pageShown !== shown) differ('lines shown', position, text, shown, pageShown);
        // The engine must set each line as one line, every box of its text on one row, and as wide as the core laid
        // it out: a character drawn in another face, or at another advance, moves every character after it.
        for (const line of drawn) {
          const range = document.createRange();
          range.selectNodeContents(line);
          const rects = [...range.getClientRects()];
          const tops = new Set(rects.map((r) => Math.round(r.top)));
          if (tops.size > 1) differ('one line', position, text, line.textContent, [...tops]);
          const width = range.getBoundingClientRect().width / (copies[k].getBoundingClientRect().width / copies[k].offsetWidth);
          const laid = laidWidth(controls[position], line);
          if (Math.abs(width - laid) > 0.5) differ('width', position, text, Math.round(laid * 100) / 100, Math.round(width * 100) / 100);
        }
      });
      for (const copy of copies) copy.remove();
    }
    for (let first = 0; first < boxes.length; first += batch) {
      const cases = boxes.slice(first, first + batch);
      const copies = cases.map(({ position, text }) => {
        const copy = copyOf(controls[position]);
        form.append(copy);
        captions.setBoxText(game, controls[position], copy, text);
        return copy;
      });
      // Shown whole: the text, set in the box's face, no wider than the room inside the box's frame and margins (an
      // engine's own scroll width of a box may count the caret's pixel).
      const widths = cases.map(({ text }, k) => {
        const style = getComputedStyle(copies[k]);
        const span = document.createElement('span');
        span.style.cssText = 'position:absolute;white-space:pre;font-kerning:none';
        for (const property of ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle']) span.style[property] = style[property];
        span.textContent = text;
        form.append(span);
        return span;
      });
      cases.forEach(({ position, text, condensing }, k) => {
        const pageSide = Number(copies[k].dataset.condensing ?? 1);
        if (Math.abs(pageSide - condensing) > 0.005) differ('condensing', position, text, condensing, pageSide);
        const style = getComputedStyle(copies[k]);
        const room = ['width', '-borderLeftWidth', '-borderRightWidth', '-paddingLeft', '-paddingRight']
          .reduce((sum, p) => (p[0] === '-' ? sum - parseFloat(style[p.slice(1)]) : sum + parseFloat(style[p])), 0);
        const width = widths[k].getBoundingClientRect().width / (form.getBoundingClientRect().width / form.offsetWidth);
        if (width > room + 0.5) differ('whole', position, text, room, width);
      });
      for (const span of widths) span.remove();
      for (const copy of copies) copy.remove();
    }
    return { compared: labels.length + boxes.length, differences };
  }, desktop);
}

// Every character of every text, in the face and weight each control draws it in, is the page's own.
async function facesMissing(page, { labels, boxes }) {
  const fonts = await page.evaluate(async () => {
    const { default: createPorumea } = await import('./porumea.js');
    return new (await createPorumea()).Game().controls().map((control) => control.font);
  });
  const runs = new Map();
  for (const { position, text } of [...labels, ...boxes]) {
    const { family, bold, italic, pixels } = fonts[position];
    const key = JSON.stringify({ family, weight: bold ? '700' : '400', style: italic ? 'italic' : 'normal', size: pixels });
    runs.set(key, (runs.get(key) ?? '') + text);
  }
  const cases = [...runs].map(([key, text]) => ({ ...JSON.parse(key), text: [...new Set(text)].join('') }));
  return page.evaluate(charactersNotInPageFaces, { cases: withOwnCharacters(cases, ownCharacters), probe: probePath });
}

for (const name of enginesUnderTest()) {
  describe(name, () => {
    let site;
    let engine;

    // WebKit at an iPad's two device pixels to one: its GTK 3 port sets every glyph at a whole-pixel advance, which
    // Safari does not (harness.mjs); Chromium and Firefox draw each page at the scale it asks for.
    const scale = name === 'webkit' ? 2 : 1;

    before(async () => {
      site = await serveSite(siteDir, { [probePath]: probeFont(everyText) });
      engine = await launchEngine(name, { deviceScaleFactor: scale });
    });

    after(async () => {
      await engine?.close();
      await site?.close();
    });

    for (const desktop of desktops) {
      test(`the page draws the desktop's lines and numbers at scale ${desktop.scale}`, async (t) => {
        const page = await orSkip(t, () => engine.newPage({ viewport: windowViewport(), deviceScaleFactor: desktop.scale }));
        if (page === undefined) return;
        try {
          await page.goto(`${site.origin}/`);
          await page.waitForSelector('#form[data-live]');
          const { compared, differences } = await pageLines(page, desktop);
          console.log(`${name}, scale ${desktop.scale}: ${compared} texts compared, ${differences.length} differ`);
          const kinds = {};
          for (const d of differences) kinds[`${d.what} ${d.id}`] = (kinds[`${d.what} ${d.id}`] ?? 0) + 1;
          assert.deepEqual({ kinds, first: differences.slice(0, 10) }, { kinds: {}, first: [] });
          assert.deepEqual(page.errors, []);
        } finally {
          await page.close();
        }
      });
    }

    test('every character of every text is drawn in the page\'s own faces, typed words\' slices among them', async () => {
      const page = await engine.newPage({ viewport: windowViewport(), deviceScaleFactor: scale });
      try {
        await page.goto(`${site.origin}/`);
        await page.waitForSelector('#form[data-live]');
        // The faces' rest, which the view declares at the player's first press.
        await page.evaluate(() => import('./fonts-rest.js'));
        assert.deepEqual(await facesMissing(page, desktops[0]), []);
      } finally {
        await page.close();
      }
    });
  });
}
