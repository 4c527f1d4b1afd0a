// The page's start-up, the render-blocking module the page loads: the screen's pixels given to the style sheet that
// fits the window before its first frame, what the player does on that frame kept, and the game (the core and the
// view) fetched and started once the frame is drawn.
// It imports nothing before the first frame: each module it imported would be one more file that frame waits for.

const form = document.getElementById('form');

// The screen's pixels to a CSS pixel, on the page's root and kept up to date (a zoom, the window moved to another
// screen): the window's one-pixel lines grow to a pixel of the screen where the window is drawn smaller than that
// (style.css, --hairline), which the style sheet cannot tell by itself.
function watchPixelRatio() {
  const ratio = window.devicePixelRatio;
  document.documentElement.style.setProperty('--pixel-ratio', String(ratio));
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', watchPixelRatio, { once: true });
}

// What the player does on the drawn window before the game runs (presses, clicks, taps, keys and typing) is kept, in
// order, for the view to carry out once it runs; nothing a player does on the first frame is lost, however slow the
// device. The events themselves are kept: the view reads them as it reads the live ones.
const earlyTypes = ['mousedown', 'click', 'contextmenu', 'input', 'keydown', 'focusin'];
const early = [];
const keep = (event) => early.push(event);
for (const type of earlyTypes) document.addEventListener(type, keep, true);

// The events kept so far; the view, which takes every later one itself, asks for them once.
function takeEarlyEvents() {
  for (const type of earlyTypes) document.removeEventListener(type, keep, true);
  return early.splice(0);
}

// A page served with its first frame drawn in the markup gives each element's style in its style sheet, since the
// content security policy keeps style attributes out of the markup: the sheet's last rule is a group of one rule for
// each element that has a style, in the order of the elements, each numbered by its place in that order (data-rule)
// and named by a class of that number.
// A module need not wait for the style sheets before it (WebKit runs it while one may still be loading): it waits
// for the window's, whose rules it puts back.
const windowStylesLink = document.getElementById('window-styles');
if (windowStylesLink !== null && windowStylesLink.sheet === null) {
  await new Promise((resolve) => {
    windowStylesLink.addEventListener('load', resolve, { once: true });
    windowStylesLink.addEventListener('error', resolve, { once: true });
  });
}

// The first frame's styles go back on their elements, so that the page then changes them as it changes those it made
// itself; the view takes the elements over only then. The browser works out again the style of each element that
// takes its own: the form's, which every element inherits from, before the first frame, whose styles are worked out
// anyway, and the others a few in each frame once that frame is drawn (all in one frame, that was one long task on a
// phone). Each element leaves its rule as it takes its style (its data-rule goes), and the group, which then names
// none, stays: taking it out of the sheet would make the page work out every element's style again at once.
const firstFrameRules = (() => {
  const sheet = windowStylesLink?.sheet;
  const group = sheet?.cssRules[sheet.cssRules.length - 1];
  return group instanceof CSSMediaRule ? group.cssRules : null;
})();
function takeStyle(element) {
  // What a script has set on the element since stays.
  const k = Number(element.dataset.rule);
  element.style.cssText = `${firstFrameRules[k].style.cssText} ${element.style.cssText}`;
  element.removeAttribute('data-rule');
  // The class that named it in its rule goes too, and with it the whole attribute where it was the element's only one.
  element.classList.remove(`rule-${k}`);
  if (element.classList.length === 0) element.removeAttribute('class');
}
if (firstFrameRules !== null && form.dataset.rule !== undefined) takeStyle(form);

async function adoptFirstFrameStyles() {
  if (firstFrameRules === null) return;
  const elements = [...document.querySelectorAll('[data-rule]')];
  for (let first = 0; first < elements.length; first += stylesPerFrame) {
    await nextFrame();
    for (const element of elements.slice(first, first + stylesPerFrame)) takeStyle(element);
  }
  await nextFrame();
}

// How many elements take their styles back in one frame.
const stylesPerFrame = 32;

// Once the browser has drawn the next frame, with the work that frame asked for.
function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
}

// The core's WebAssembly, fetched once, beside the view's modules, and compiled by the view from that one answer: a
// preload hint for it is one an engine may leave unused (WebKit fetched the file again for the view's own fetch).
let core;
function coreFile() {
  core ??= fetch('porumea.wasm', { credentials: 'same-origin' });
  return core;
}

// The game itself (the core, a hundred kilobytes, and the view) is asked for once the first frame is drawn in its
// faces, so that none of it stands before that frame; its modules (which the build names on this module's script
// element) are asked for at once rather than as each import is found. A page that has no window drawn into it starts
// at once.
async function startTheGame() {
  // A browser that reports no paints starts it once the frame is asked for, below.
  if (form.dataset.firstFrame !== undefined && PerformanceObserver.supportedEntryTypes?.includes('paint')) {
    await new Promise((resolve) => {
      new PerformanceObserver((list, observer) => {
        if (list.getEntriesByName('first-contentful-paint').length === 0) return;
        observer.disconnect();
        resolve();
      }).observe({ type: 'paint', buffered: true });
    });
  }
  await document.fonts.ready;
  await nextFrame();
  // Hints only: a module missing here is still fetched, only once its importer is.
  const modules = document.querySelector('script[data-modules]')?.dataset.modules.split(' ') ?? [];
  for (const module of modules) {
    const link = document.createElement('link');
    link.rel = 'modulepreload';
    link.href = module;
    document.head.append(link);
  }
  const { nextTurn } = await import('./turns.js');
  await nextTurn();
  void coreFile();
  await adoptFirstFrameStyles();
  // The view's modules are evaluated one a turn, the view's own last: all at once they were one long task on a phone.
  for (const module of modules.filter((name) => name.endsWith('.js') && name !== 'view.js')) {
    await import(`./${module}`);
    await nextTurn();
  }
  const { startView } = await import('./view.js');
  await startView(form, coreFile, takeEarlyEvents);
}

watchPixelRatio();
void startTheGame();
