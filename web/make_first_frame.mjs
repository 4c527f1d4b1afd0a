// The window's first frame drawn into the page at build time, with no browser: the view's own code makes the window
// under node, over a stand-in of the page (page_stand_in.mjs), its captions laid out by the core from what the page's
// own font files say of their characters (make_fonts.py --measures), and what it made after Load goes into
// index.html, its elements' styles into a style sheet (the content security policy keeps style attributes out of
// the markup), so that a visitor's browser draws the window before any script has run and the view then takes the
// elements over. The page's style sheets go into one, window.css, with the faces, the print sheet and the elements'
// styles: the fewer files stand before the first frame, the sooner a phone on a slow network draws it.
//   node make_first_frame.mjs --page <the page without its window> --site <the site's folder>
//        --measures <the first frame's measures> --modules "<the game's modules>"
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

import { PageStandIn, markupOf } from './page_stand_in.mjs';

const { values: args } = parseArgs({
  options: { page: { type: 'string' }, site: { type: 'string' }, measures: { type: 'string' }, modules: { type: 'string' } },
});
if (!args.page || !args.site || !args.measures || !args.modules) {
  console.error('usage: node make_first_frame.mjs --page <index.html without the window> --site <site folder> ' +
    '--measures <measures.json> --modules "<modules>"');
  process.exit(2);
}
const template = readFileSync(args.page, 'utf8');
const placeholder = '<main id="form" hidden></main>';
if (!template.includes(placeholder)) throw new Error(`${args.page} has no ${placeholder}`);
const startScript = '<script type="module" src="start.js" blocking="render">';
if (!template.includes(startScript)) throw new Error(`${args.page} has no ${startScript}`);
const own = (file) => readFileSync(join(args.site, file), 'utf8');

// What the font files say, as a canvas and a line element say it in a browser that draws them through FreeType
// (Chromium): a character's advance at the font's size, its ink at that size (make_fonts.py: rounded out to whole
// pixels, hinted upright, slanted as a browser slants a face it draws italic without an italic font), and where the
// baseline falls in a line of height 0 (half the difference of the face's reach above and below it in whole pixels,
// the rest of the line box's half leading going below).
const faces = JSON.parse(readFileSync(args.measures, 'utf8'));
const faceOf = (font) => {
  const [, style, weight, pixels, family] = /^(normal|italic) (normal|bold) ([\d.]+)px "([^"]+)"/.exec(font) ?? [];
  const face = faces[`${family} ${weight === 'bold' ? 700 : 400}`];
  if (face === undefined) throw new Error(`no measures for the font ${font}`);
  return { face, italic: style === 'italic', pixels: Number(pixels), scale: Number(pixels) / face.unitsPerEm };
};
const fromFontFiles = {
  character(font, character) {
    const { face, italic, pixels, scale } = faceOf(font);
    const inks = face.inks[pixels]?.[character];
    if (inks === undefined) throw new Error(`the first frame's measures lack ${character} in ${font}`);
    const ink = italic ? inks.slice(4) : inks.slice(0, 4);
    return [face.advances[character] * scale, ...(ink[0] < ink[1] && ink[2] < ink[3] ? ink : [0, 0, 0, 0])];
  },
  baselines(fonts) {
    return fonts.map((font) => {
      const { face, scale } = faceOf(font);
      return Math.floor((Math.round(face.ascent * scale) - Math.round(face.descent * scale)) / 2);
    });
  },
};

// The room a box gives its text comes from its frame and margins in the page's style sheet (captions.js reads them
// off the box as drawn): the one rule for the boxes, read here.
const boxRule = /(?:^|\n)input\.control \{([^}]*)\}/.exec(own('style.css'))?.[1];
const border = /\bborder: (\d+)px/.exec(boxRule ?? '')?.[1];
const padding = /\bpadding: (\S+) (\d+)px;/.exec(boxRule ?? '')?.[2];
if (border === undefined || padding === undefined) throw new Error('style.css: no frame and margins for input.control');
const boxStyle = { borderLeftWidth: `${border}px`, borderRightWidth: `${border}px`, paddingLeft: `${padding}px`,
  paddingRight: `${padding}px` };

const page = new PageStandIn();
Object.assign(globalThis, {
  document: page,
  getComputedStyle: (element) => {
    if (element.tagName !== 'INPUT') throw new Error(`no computed style for ${element.tagName}`);
    return boxStyle;
  },
});

const site = pathToFileURL(`${args.site}/`);
const captions = await import(new URL('captions.js', site));
captions.measureWith(fromFontFiles);
const { makeWindow } = await import(new URL('view.js', site));
const wasm = readFileSync(join(args.site, 'porumea.wasm'));
const coreFile = async () => new Response(wasm, { headers: { 'content-type': 'application/wasm' } });
const form = page.form;
await makeWindow(coreFile, form);

form.hidden = false;
form.dataset.firstFrame = '';
// A box's text is its value, which the markup keeps only as the attribute.
for (const box of form.querySelectorAll('input')) box.setAttribute('value', box.value);
// Each element's style as a rule, numbered by the element's place among the styled elements (data-rule), which
// start.js puts back on the elements in the same order. The rule names its element by a class of that number: a
// browser files rules by the class they name and tries on an element only those of its own classes, where it tries
// every rule that names an attribute's value on every element that has the attribute, a few hundred on each.
const rules = [];
for (const element of [form, ...form.descendants()]) {
  if (element.style.length === 0) continue;
  const name = `rule-${rules.length}`;
  element.dataset.rule = rules.length;
  element.className = element.className === '' ? name : `${element.className} ${name}`;
  rules.push(`.${name}{${element.style.cssText}}`);
  element.style.cssText = '';
}

const sheets = ['<link rel="stylesheet" href="fonts.css">', '<link rel="stylesheet" href="style.css">',
  '<link rel="stylesheet" href="print.css" media="print">'];
for (const sheet of sheets) if (!template.includes(sheet)) throw new Error(`${args.page} has no ${sheet}`);
// The elements' own styles in a group of their own, the sheet's last rule, which start.js puts back on the elements.
const combined = [own('fonts.css'), own('style.css'), `@media print {\n${own('print.css')}}`,
  `/* The window's elements as drawn after Load, in the order of the elements. */\n@media all {\n${rules.join('\n')}\n}\n`].join('\n');
// The game's modules, which start.js asks for at once when the frame is drawn: all but those the page has loaded by
// then (start.js and what it imports), which an engine may fetch again for a hint (WebKit did).
const startImports = Array.from(own('start.js').matchAll(/^import .* from '\.\/([^']+)';$/gm), (m) => m[1]);
const loaded = new Set(['start.js', ...startImports]);
const modules = args.modules.split(/[\s;]+/).filter((module) => module !== '' && !loaded.has(module));
// What start.js imports is asked for beside it, not once it has come: the frame waits for all of them, and on a slow
// network each wait is a round trip.
const startPreloads = startImports.map((module) => `<link rel="modulepreload" href="${module}">\n`).join('');
const drawn = template.replace(placeholder, markupOf(form))
  .replace(`${sheets.join('\n')}\n`, '<link rel="stylesheet" id="window-styles" href="window.css">\n')
  .replace(startScript, `${startPreloads}${startScript.replace('>', ` data-modules="${modules.join(' ')}">`)}`);
if (drawn.includes(sheets[0])) throw new Error(`${args.page}: its style sheets are not together as expected`);
writeFileSync(join(args.site, 'window.css'), combined);
writeFileSync(join(args.site, 'index.html'), drawn);
// The view's timer and turns end with the build.
process.exit(0);
