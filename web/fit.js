// The window fitted to the screen (whole and centred, or on a narrow portrait screen its regions one under another),
// before its first frame and at every resize. It reads only what the view wrote into the page, and knows nothing of
// the game.

// On a narrow portrait screen the whole window would be drawn smaller than on the desktop; there its regions stand
// one under another instead, each as wide as the screen: the board column comes out 1.56 times as large as in the
// whole window and the right column 2.77 times. A landscape screen, or one as wide as the window, keeps it whole.
function isNarrowPortrait(windowWidth) {
  return viewport.height > viewport.width && viewport.width < windowWidth;
}

// The viewport's size, as a probe fixed over it was last measured: the room the page lays out in, without a scroll
// bar that takes some of it.
let viewport;

// Fits the window at once and whenever the viewport's size changes. The size is told by the browser after the layout
// it makes for the coming frame anyway, before that frame is drawn: asked of it from a script (innerWidth,
// clientWidth), the whole page is laid out there and then, a long task of its own on a phone's start-up.
export function watchViewport() {
  const probe = document.createElement('div');
  probe.className = 'viewport-probe';
  probe.setAttribute('aria-hidden', 'true');
  document.body.append(probe);
  new ResizeObserver(([entry]) => {
    viewport = { width: entry.contentRect.width, height: entry.contentRect.height };
    fitToViewport();
  }).observe(probe);
}

// The room between two stacked regions, in CSS pixels.
const regionGap = 12;

// The width of the window's one-pixel lines (the cells' and tiles' borders) in a window drawn at `scale`: one pixel
// of the window, or where that comes out under one pixel of the screen, a little over one pixel of the screen. An
// engine that snaps each edge of a line to the screen's pixels under a transform (Firefox) drops a line narrower than
// a pixel wherever both its edges snap to the same one; a line of a whole pixel always keeps one. Its place and the
// control's size stay the window's: the border grows inward.
function hairline(scale) {
  const screenPixels = scale * window.devicePixelRatio;
  return screenPixels >= 1 ? '1px' : `${1.02 / screenPixels}px`;
}

// Either the whole window scaled to fit the viewport and centred, or its regions stacked, the board's first, each
// control kept at its place within its region and scaled with it; the page then scrolls. The window's size and
// regions are on the form, each control's region and place on its element.
export function fitToViewport() {
  const form = document.getElementById('form');
  if (form.dataset.regions === undefined || viewport === undefined) return;
  const width = Number(form.dataset.width);
  const height = Number(form.dataset.height);
  const regions = JSON.parse(form.dataset.regions);
  const controls = form.querySelectorAll('[data-region]');
  const stacked = isNarrowPortrait(width);
  document.documentElement.classList.toggle('stacked', stacked);
  if (!stacked) {
    for (const element of controls) element.style.removeProperty('translate');
    for (const element of controls) element.style.removeProperty('scale');
    for (const element of controls) element.style.removeProperty('--hairline');
    const scale = Math.min(viewport.width / width, viewport.height / height);
    const left = (viewport.width - width * scale) / 2;
    const top = (viewport.height - height * scale) / 2;
    form.style.width = `${width}px`;
    form.style.height = `${height}px`;
    form.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    form.style.setProperty('--hairline', hairline(scale));
    return;
  }
  // The width once the page scrolls (the stacked page keeps room for its scroll bar), so that a scroll bar that
  // takes room leaves none of it to cover.
  const across = viewport.width;
  let below = 0;
  const stack = regions.map((region) => {
    const scale = across / region.width;
    const placed = { region, scale, top: below };
    below += region.height * scale + regionGap;
    return placed;
  });
  // Each control's place as its style gives it, whether on the element or still in the first frame's rules; all are
  // read before any is moved, so that the page works out its styles once.
  const places = [...controls].map((element) => {
    const { left, top } = getComputedStyle(element);
    return [parseFloat(left), parseFloat(top)];
  });
  for (const [k, element] of [...controls].entries()) {
    const { region, scale, top } = stack[Number(element.dataset.region)];
    const [x, y] = places[k];
    // Each element keeps its size and place in the window's pixels and is moved and scaled from its top left
    // corner; its own transform (a condensed box's) applies within it.
    element.style.translate = `${(x - region.left) * scale - x}px ${top + (y - region.top) * scale - y}px`;
    element.style.scale = `${scale}`;
    element.style.setProperty('--hairline', hairline(scale));
  }
  form.style.transform = '';
  form.style.removeProperty('--hairline');
  form.style.width = `${across}px`;
  form.style.height = `${below - regionGap}px`;
}
