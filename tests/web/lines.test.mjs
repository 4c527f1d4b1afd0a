// The page draws the desktop's lines: every text each label can show, laid out in the page and read back from
// Chromium's layout, breaks into the lines the desktop window draws, as many of them fit, and every number each box
// can show is condensed as the desktop condenses it and shown whole; at the scale factors the desktop printed.
//   PORUMEA_SITE=<built site> PORUMEA_DESKTOP_LINES="<desktop_lines at 1> <desktop_lines at 2>" \
//     node --test tests/web/lines.test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { launchChromium, serveSite } from '../../tools/web/harness.mjs';

const siteDir = process.env.PORUMEA_SITE;
const desktopFiles = (process.env.PORUMEA_DESKTOP_LINES ?? '').split(' ').filter(Boolean);
assert.ok(siteDir && desktopFiles.length > 0, 'PORUMEA_SITE and PORUMEA_DESKTOP_LINES name the site and the desktop lines');

let site;
let browser;

before(async () => {
  site = await serveSite(siteDir);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await site?.close();
});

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
        // Chromium must set each line as one line: every box of its text on one row.
        for (const line of drawn) {
          const range = document.createRange();
          range.selectNodeContents(line);
          const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
          if (tops.size > 1) differ('one line', position, text, line.textContent, [...tops]);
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
      cases.forEach(({ position, text, condensing }, k) => {
        const pageSide = Number(copies[k].dataset.condensing ?? 1);
        if (Math.abs(pageSide - condensing) > 0.005) differ('condensing', position, text, condensing, pageSide);
        if (copies[k].scrollWidth > copies[k].clientWidth) {
          differ('whole', position, text, copies[k].clientWidth, copies[k].scrollWidth);
        }
      });
      for (const copy of copies) copy.remove();
    }
    return { compared: labels.length + boxes.length, differences };
  }, desktop);
}

for (const file of desktopFiles) {
  const desktop = JSON.parse(readFileSync(file, 'utf8'));
  test(`the page draws the desktop's lines and numbers at scale ${desktop.scale}`, async () => {
    const context = await browser.newContext({ viewport: { width: 689, height: 708 }, deviceScaleFactor: desktop.scale });
    try {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(`${site.origin}/`);
      await page.waitForSelector('#form[data-live]');
      const { compared, differences } = await pageLines(page, desktop);
      console.log(`scale ${desktop.scale}: ${compared} texts compared, ${differences.length} differ`);
      const kinds = {};
      for (const d of differences) kinds[`${d.what} ${d.id}`] = (kinds[`${d.what} ${d.id}`] ?? 0) + 1;
      assert.deepEqual({ kinds, first: differences.slice(0, 10) }, { kinds: {}, first: [] });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
