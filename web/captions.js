// Captions drawn as the desktop draws them: the page measures each character with its own faces, the core breaks
// the caption into lines, fits and cuts it exactly as it does for the desktop window, and each line is drawn here
// as an element of its own, never wrapped by the browser.

import { takeTurns } from './turns.js';

// Made when first needed: a page that comes with its window drawn lays out no caption until the player's first move.
let canvas;
let segmenter;
const context = () => (canvas ??= document.createElement('canvas').getContext('2d'));
// The characters of a text as a reader counts them (a base with its marks is one). The game's own texts are kana,
// kanji, full-width and plain Latin characters, each a character of its own, which need no segmenter: a phone's
// first use of one costs it some tens of milliseconds at start-up.
const oneUnitEach =
  /^[\n\u0020-\u007e\u00a0-\u02ff\u2010-\u205e\u2190-\u2bff\u3000-\u3029\u3030-\u3098\u309b-\u30ff\u3100-\u9fff\uff01-\uff9d\uffa0-\uffef]*$/;
function charactersOf(text) {
  if (oneUnitEach.test(text)) return text.split('');
  segmenter ??= new Intl.Segmenter('ja', { granularity: 'grapheme' });
  return Array.from(segmenter.segment(text), (s) => s.segment);
}
const ideographicSpace = '\u3000';

// The CSS font of a control, as its element is styled and as the canvas measures it.
export function fontOf(control) {
  const { family, pixels, bold, italic } = control.font;
  return `${italic ? 'italic' : 'normal'} ${bold ? 'bold' : 'normal'} ${pixels}px ${family}`;
}

// What each character measures in a font, once: its advance and its ink from the pen on the baseline.
const measured = new Map();
// Where the baseline falls in a line element of a font whose line height is 0.
const baselines = new Map();
// The characters of each font, and the fonts' baselines, measured before their face had arrived: another face's
// measures, to be taken again once it has.
const early = new Map();
const earlyBaselines = new Set();

function isEarly(font, text) {
  return !document.fonts.check(font, text);
}

// `arrived` tells that the font's faces for this character are known to be loaded, as a check of a whole text at
// once found: a check costs as much for one character as for a hundred.
function characterOf(font, character, arrived = false) {
  let characters = measured.get(font);
  if (characters === undefined) measured.set(font, (characters = new Map()));
  let m = characters.get(character);
  if (m === undefined) {
    m = [character.codePointAt(0), ...measure.character(font, character)];
    characters.set(character, m);
    if (!arrived && isEarly(font, character)) {
      if (!early.has(font)) early.set(font, new Set());
      early.get(font).add(character);
    }
  }
  return m;
}

// A character's advance and ink (left, right, top, bottom from the pen on the baseline, y downwards) as the page's
// canvas measures it in `font`.
function canvasCharacter(font, character) {
  const canvas2d = context();
  canvas2d.font = font;
  const metrics = canvas2d.measureText(character);
  const ink = metrics.actualBoundingBoxLeft + metrics.actualBoundingBoxRight > 0 &&
    metrics.actualBoundingBoxAscent + metrics.actualBoundingBoxDescent > 0;
  if (!canvasTellsInk()) return [metrics.width, ...inkAsDrawn(font, character)];
  if (!ink) return [metrics.width, 0, 0, 0, 0];
  return [metrics.width, -metrics.actualBoundingBoxLeft, metrics.actualBoundingBoxRight, -metrics.actualBoundingBoxAscent,
    metrics.actualBoundingBoxDescent];
}

// How the captions' characters and their faces' baselines are measured: by the page itself, on its canvas and probe
// elements; or, for the window the build draws into the page (make_first_frame.mjs, under node), from the page's own
// font files.
let measure = { character: canvasCharacter, baselines: probedBaselines };
export function measureWith(measurer) {
  measure = measurer;
}

// Whether the canvas tells a glyph's ink apart from its advance: an engine may give the advance's box for every glyph
// (WebKit), where a full stop's ink is a small part of it.
let inkTold;
function canvasTellsInk() {
  if (inkTold === undefined) {
    const measure = context();
    measure.font = '100px serif';
    const stop = measure.measureText('.');
    inkTold = stop.actualBoundingBoxLeft + stop.actualBoundingBoxRight < stop.width * 0.9;
  }
  return inkTold;
}

// A glyph's ink from the pen on the baseline, in the whole pixels it darkens when drawn: for an engine whose canvas
// does not tell it.
let inkCanvas;
function inkAsDrawn(font, character) {
  const size = Math.ceil(parseFloat(/([\d.]+)px/.exec(font)[1]));
  const [width, height, x, y] = [4 * size, 3 * size, size, 2 * size];
  inkCanvas ??= document.createElement('canvas').getContext('2d', { willReadFrequently: true });
  const { canvas } = inkCanvas;
  if (canvas.width < width || canvas.height < height) [canvas.width, canvas.height] = [width, height];
  inkCanvas.clearRect(0, 0, width, height);
  inkCanvas.font = font;
  inkCanvas.fillStyle = '#000';
  inkCanvas.textBaseline = 'alphabetic';
  inkCanvas.fillText(character, x, y);
  const pixels = inkCanvas.getImageData(0, 0, width, height).data;
  let [left, top, right, bottom] = [width, height, -1, -1];
  for (let row = 0; row < height; ++row) {
    for (let column = 0; column < width; ++column) {
      if (pixels[(row * width + column) * 4 + 3] === 0) continue;
      left = Math.min(left, column);
      right = Math.max(right, column);
      top = Math.min(top, row);
      bottom = Math.max(bottom, row);
    }
  }
  return right < 0 ? [0, 0, 0, 0] : [left - x, right + 1 - x, top - y, bottom + 1 - y];
}

// The face's size: its em, and its reach above and below the baseline as the core's face table gives it (a canvas
// tells only the face's shorter typographic descent, not the one the desktop reads).
function faceOf(control) {
  const { pixels, ascent, descent } = control.font;
  return [pixels, ascent * pixels, descent * pixels];
}

// Where the baseline falls in a line element of each of `fonts` whose line height is 0, measured once for each, all
// those not measured yet at one time. `arrived` tells that their faces are known to be loaded.
function baselinesOf(fonts, arrived = false) {
  const unknown = fonts.filter((font) => !baselines.has(font));
  if (unknown.length > 0) {
    const found = measure.baselines(unknown);
    unknown.forEach((font, k) => {
      baselines.set(font, found[k]);
      if (!arrived && isEarly(font, 'あ')) earlyBaselines.add(font);
    });
  }
  return fonts.map((font) => baselines.get(font));
}
const baselineOf = (font) => baselinesOf([font])[0];

// Where the baseline falls in each font, measured on probes of the page's own, out of sight and outside the scaled
// window: all put in before any is read, so that the page is laid out once for all of them.
function probedBaselines(fonts) {
  const probes = fonts.map((font) => {
    const probe = document.createElement('span');
    probe.className = 'caption-line caption-probe';
    probe.style.font = font;
    probe.style.lineHeight = '0';  // the font shorthand resets it
    const mark = document.createElement('span');
    mark.className = 'caption-baseline';
    probe.append('あ', mark);
    return probe;
  });
  document.body.append(...probes);
  const found = probes.map((probe) => probe.lastChild.getBoundingClientRect().top - probe.getBoundingClientRect().top);
  for (const probe of probes) probe.remove();
  return found;
}

// What an engine measures of the captions `shown` ({ control, text } each): for each font, where its baseline falls,
// and the advances and the ink of the characters it shows, each added up in 64ths of a pixel, as one text. Two
// engines that give the same text lay every one of these captions out alike.
// The captions are shown in their faces, which are therefore loaded (a face's check of its own costs a phone some
// milliseconds a font). Measured in turns of a few milliseconds each, since a phone measures slowly.
export async function measuresOf(shown) {
  const fonts = new Map();
  for (const { control, text } of shown) {
    const font = fontOf(control);
    if (!fonts.has(font)) fonts.set(font, new Set());
    for (const character of charactersOf(text)) fonts.get(font).add(character);
  }
  const sorted = [...fonts].sort(([a], [b]) => (a < b ? -1 : 1));
  const measures = [];
  // A turn ends after a few milliseconds, however many characters a font has; the baselines' probes take a step of
  // their own.
  const step = takeTurns(-Infinity);
  for (const [font, characters] of sorted) {
    let advances = 0;
    let inks = 0;
    for (const character of characters) {
      await step();
      const [, advance, ...ink] = characterOf(font, character, true);
      // In whole 64ths cut down, as the core counts them (line_layout.cpp), so that two advances it tells apart differ.
      advances += Math.floor(advance * 64 + 1e-6);
      // Each side apart, weighed by its place, so that ink moved from one side to another shows.
      ink.forEach((side, k) => { inks += (k + 1) * Math.round(side * 64); });
    }
    measures.push([font, advances, inks]);
  }
  await step();
  const found = baselinesOf(sorted.map(([font]) => font), true);
  return JSON.stringify(measures.map(([font, advances, inks], k) => [font, Math.round(found[k] * 64), advances, inks]));
}

// Measures taken before a face finished loading are another face's: they are taken again.
export function forgetMeasures() {
  measured.clear();
  baselines.clear();
  early.clear();
  earlyBaselines.clear();
}

// Forgets only the measures taken before their face had arrived, and tells which captions were laid out with any of
// them: whether `text` in `control`'s font was. A face that arrives once the window is drawn (the rest of the game's
// characters, the brush face of the empty board) then moves no caption that did not need it.
export function forgetEarlyMeasures() {
  const characters = new Map(early);
  const fonts = new Set(earlyBaselines);
  for (const [font, set] of characters) for (const character of set) measured.get(font)?.delete(character);
  for (const font of fonts) baselines.delete(font);
  early.clear();
  earlyBaselines.clear();
  return (control, text) => {
    const font = fontOf(control);
    if (fonts.has(font)) return true;
    const set = characters.get(font);
    return set !== undefined && charactersOf(text).some((character) => set.has(character));
  };
}

// The core's layout of `text` in the control at `position`, from the page's measurements in `font`.
function layOut(game, control, font, text, room) {
  const characters = charactersOf(text);
  const numbers = faceOf(control);
  numbers.push(room);
  let arrived;
  for (const character of characters) {
    arrived ??= measured.get(font)?.has(character) ? undefined : !isEarly(font, text);
    numbers.push(...characterOf(font, character, arrived));
  }
  const out = game.layOutCaption(control.position, numbers);
  const lines = [];
  for (let i = 6; i + 4 <= out.length; i += 4) {
    lines.push({ text: characters.slice(out[i], out[i + 1]).join(''), x: out[i + 2], baseline: out[i + 3] });
  }
  return {
    shown: out[0], tightening: out[1], narrowing: out[2], condensing: out[3], shift: out[4], scale: out[5], lines,
  };
}

// A line's text with each ideographic space in a span of its own, set narrower by the core's narrowing.
function lineContent(text, narrowing, tightening) {
  if (narrowing === 0 || !text.includes(ideographicSpace)) return [text];
  const parts = [];
  for (const [k, run] of text.split(ideographicSpace).entries()) {
    if (k > 0) {
      const space = document.createElement('span');
      space.style.letterSpacing = `${tightening + narrowing}px`;
      space.textContent = ideographicSpace;
      parts.push(space);
    }
    if (run !== '') parts.push(run);
  }
  return parts;
}

// Draws `text` as the caption of a label's element: its lines in a block placed in the seen part of the label.
export function drawLabelCaption(game, control, element, text) {
  if (text === '') {
    element.replaceChildren();
    return;
  }
  const font = fontOf(control);
  const laid = layOut(game, control, font, text, 0);
  const block = document.createElement('div');
  block.className = 'caption';
  // How many lines fit; those after them are cut, as the label's edge cuts them.
  block.dataset.shown = laid.shown;
  // The block stands in the label's padding box, inside its border, whose width is the window's line (style.css).
  const { left, top } = control.seen;
  block.style.left = control.border ? `calc(${left}px - var(--hairline, 1px))` : `${left}px`;
  block.style.top = control.border ? `calc(${top}px - var(--hairline, 1px))` : `${top}px`;
  if (laid.shift !== 0 || laid.scale !== 1) block.style.transform = `scale(1, ${laid.scale}) translate(0, ${laid.shift}px)`;
  const baseline = baselineOf(font);
  for (const line of laid.lines) {
    const span = document.createElement('span');
    span.className = 'caption-line';
    span.style.left = `${line.x}px`;
    span.style.top = `${line.baseline - baseline}px`;
    if (laid.tightening !== 0) span.style.letterSpacing = `${laid.tightening}px`;
    span.append(...lineContent(line.text, laid.narrowing, laid.tightening));
    block.append(span);
  }
  element.replaceChildren(block);
}

// The room each box gives its text: inside its frame and margins, as the style sheet draws them. Read once, before
// any condensing changes them.
const boxInsets = new Map();

function insetsOf(control, element) {
  let insets = boxInsets.get(control.position);
  if (insets === undefined) {
    const style = getComputedStyle(element);
    insets = {
      frame: parseFloat(style.borderLeftWidth),
      margin: parseFloat(style.paddingLeft),
      sides: parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth) +
        parseFloat(style.paddingLeft) + parseFloat(style.paddingRight),
    };
    boxInsets.set(control.position, insets);
  }
  return insets;
}

// The core's Fitting (embind's enum), whose members' numbers the control records carry; the view hands the core over
// as it starts.
let Fitting;
export function useCore(core) {
  ({ Fitting } = core);
}

// Sets a box's text, condensed as the core says when it is wider than the box's room: the box is drawn wider by as
// much and scaled back into its place, its frame and margins kept as they are.
export function setBoxText(game, control, element, text) {
  if (element.value !== text) element.value = text;
  if (control.fitting !== Fitting.Condense.value) return;
  const insets = insetsOf(control, element);
  const { width } = control.place;
  const f = layOut(game, control, fontOf(control), text, width - insets.sides).condensing;
  element.dataset.condensing = f;
  if (f === 1) {
    for (const property of ['transform', 'border-inline-width', 'padding-inline']) element.style.removeProperty(property);
    element.style.width = `${width}px`;
    return;
  }
  element.style.transform = `scaleX(${f})`;
  element.style.width = `${width / f}px`;
  element.style.borderInlineWidth = `${insets.frame / f}px`;
  element.style.paddingInline = `${insets.margin / f}px`;
}

// Asks for the faces (or the parts of them) that `text` needs in `control` when they are not loaded yet; the view
// lays its captions out again once they arrive.
export function askForFaces(control, text) {
  const font = fontOf(control);
  if (!document.fonts.check(font, text)) document.fonts.load(font, text).catch(() => {});
}
