// The window's first frame drawn into the page at build time: the view builds the window in Chromium as a visitor's
// browser would, and what it drew after Load goes into index.html, its styles into first-frame.css (the content
// security policy keeps style attributes out of the markup), so that a visitor's browser draws the window before
// any script has run and the view then takes the elements over.
//   node make_first_frame.mjs --page <the page without its window> --site <the site's folder>
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { launchChromium, serveSite } from '../tools/web/harness.mjs';

const { values: args } = parseArgs({ options: { page: { type: 'string' }, site: { type: 'string' } } });
if (!args.page || !args.site) {
  console.error('usage: node make_first_frame.mjs --page <index.html without the window> --site <site folder>');
  process.exit(2);
}
const template = readFileSync(args.page, 'utf8');
const placeholder = '<main id="form" hidden></main>';
if (!template.includes(placeholder)) throw new Error(`${args.page} has no ${placeholder}`);

const site = await serveSite(args.site, { '/': template, '/index.html': template });
const browser = await launchChromium();
try {
  // The window whole at its own size: fit.js fits it to each visitor's screen before the frame is drawn.
  const context = await browser.newContext({ viewport: { width: 689, height: 708 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  const failures = [];
  page.on('pageerror', (error) => failures.push(error.message));
  await page.goto(`${site.origin}/`);
  await page.waitForSelector('#form[data-live]');
  const { html, css } = await page.evaluate(async () => {
    // Every caption laid out in its face as it finally is.
    await document.fonts.ready;
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const live = document.getElementById('form');
    const form = live.cloneNode(true);
    form.removeAttribute('data-live');
    form.dataset.firstFrame = '';
    // Fitted to each screen anew. Until then the form has no size, so that it stands out past no screen: a phone's
    // browser would widen its viewport to the window's width.
    for (const property of ['transform', 'width', 'height']) form.style.removeProperty(property);
    // A box's text is its value, which the markup keeps only as the attribute.
    const boxes = live.querySelectorAll('input');
    form.querySelectorAll('input').forEach((box, k) => box.setAttribute('value', boxes[k].value));
    // Each element by its id, or by its place under the nearest one that has one.
    const selectorOf = (element) => {
      if (element.id !== '') return `#${CSS.escape(element.id)}`;
      const k = Array.prototype.indexOf.call(element.parentElement.children, element) + 1;
      return `${selectorOf(element.parentElement)}>:nth-child(${k})`;
    };
    const rules = [];
    for (const element of [form, ...form.querySelectorAll('[style]')]) {
      rules.push(`${selectorOf(element)}{${element.style.cssText}}`);
      element.removeAttribute('style');
    }
    return { html: form.outerHTML, css: `${rules.join('\n')}\n` };
  });
  if (failures.length > 0) throw new Error(`the page failed while drawing its window: ${failures.join('; ')}`);
  await context.close();
  const styles = '<link rel="stylesheet" href="style.css">';
  const drawn = template.replace(placeholder, html)
    .replace(styles, `${styles}\n<link rel="stylesheet" id="first-frame" href="first-frame.css">`);
  writeFileSync(join(args.site, 'first-frame.css'), css);
  writeFileSync(join(args.site, 'index.html'), drawn);
} finally {
  await browser.close();
  await site.close();
}
