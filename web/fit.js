// The window fitted to the screen by the style sheet alone (style.css): whole and centred, or on a narrow portrait
// screen its regions one under another, each as wide as the screen, from the first frame on and at every resize, with
// no script in between. What the style sheet cannot work out by itself from the window's regions is written here into
// the styles the view gives each element (and start.js gives it the screen's pixels). It knows nothing of the game.

// The room between two stacked regions, in CSS pixels.
const regionGap = 12;

// On a narrow portrait screen the whole window would be drawn smaller than on the desktop; there its regions stand
// one under another instead, each as wide as the page (--room-width: the body's width, which leaves out a scroll bar
// that takes room), the board's first. A region of width w is scaled by 100cqw / w, so each one's top, and the page's
// height, are a share of that width plus the gaps above: the board column comes out 1.56 times as large as in the
// whole window and the right column 2.77 times. Shares and scales as the style sheet sets them: a length over a
// length is a number only as the tangent of the angle the two make.
const perWidth = (share, pixels) => `calc(var(--room-width) * ${share} ${pixels < 0 ? '-' : '+'} ${Math.abs(pixels)}px)`;
const scaleTo = (width) => `tan(atan2(var(--room-width), ${width}px))`;

// The tops of the stacked regions, each as a share of the page's width and the gaps above it, and the height of the
// whole stack the same way.
function stackOf(regions) {
  let share = 0;
  const tops = regions.map((region, k) => {
    const top = { share, pixels: k * regionGap };
    share += region.height / region.width;
    return top;
  });
  return { tops, height: { share, pixels: (regions.length - 1) * regionGap } };
}

// The style declarations that move and scale a control at `place` in region `k` of the window's `regions` when the
// regions stand stacked (style.css applies them only then): it keeps its size and place in the window's pixels and
// is moved from its top left corner to its place in its region's copy, and scaled with it; its own transform (a
// condensed box's) applies within it.
export function stackedStyle(place, k, regions) {
  const region = regions[k];
  const { share, pixels } = stackOf(regions).tops[k];
  const across = (place.left - region.left) / region.width;
  const down = share + (place.top - region.top) / region.width;
  return `--stacked-translate:${perWidth(across, -place.left)} ${perWidth(down, pixels - place.top)};` +
    `--stacked-scale:${scaleTo(region.width)}`;
}

// The form's height when the regions stand stacked.
export function stackedHeight(regions) {
  const { share, pixels } = stackOf(regions).height;
  return perWidth(share, pixels);
}
