// The page's figures in Debian's headless Chromium, side by side in one run with two bare pages of the same elements:
// the time from navigation to the first painted frame, everything the page downloads, a cell click end to end, and
// Lighthouse's mobile and desktop performance runs of the page and of the bare page with its texts and faces.
//   node bench/web_bench.mjs <site folder>      ROUNDS=5 RUNS=4 LIGHTHOUSE_RUNS=3 by default (LIGHTHOUSE_RUNS=0: none)
//   The window's size is the core's, from porumea_describe's JSON: PORUMEA_TEXTS, by default the web tree's own
//   (web/faces.json beside the site folder).
//   LOAD=quiet, busy or "quiet busy" (the default): the first paints and Lighthouse's runs on the machine as it is,
//   and with a second process keeping one of its processors busy the whole time, as a cheap school tablet or a
//   shared machine is; each figure of the page beside the bare page's of the same run.
//   CPUS=2 (the default) runs the browsers and that second process on two of the machine's processors, the README's
//   machine, however many it has, so that "busy" means one of two processors taken whatever the host; CPUS=all uses
//   every processor the bench was given.
//   Lighthouse's mobile run slows the processor 4×, a mid-tier phone's on a desktop host; its "low-tier" run slows it
//   to a low-tier phone's (a cheap school tablet) whatever the host, by the host's own benchmark index over a
//   low-tier device's, as the developer tools' calibration rates one (264).
//
// The bare pages are the game's window at start-up as the page draws it, copied out of the DOM with nothing that
// runs: "bare" has short Latin captions in the browser's default face, "bare texts" the game's own captions in the
// four subset faces. Against them the cost of the game's own part shows apart from what drawing its Japanese texts
// costs any page. Every page loads from a server on the loopback address with no caching, in a fresh profile.
import { execFile, execFileSync, spawn, spawnSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { chromiumFlags, launchChromium, serveSite, windowViewport } from '../tools/web/harness.mjs';

const siteDir = process.argv[2];
if (!siteDir) {
  console.error('usage: node bench/web_bench.mjs <site folder>');
  process.exit(2);
}

// The bench, and every browser and process it starts, on the first `CPUS` of the processors it may use: it starts
// itself again under taskset (util-linux) when it may use more.
const cpus = process.env.CPUS ?? '2';
if (cpus !== 'all') {
  const allowed = execFileSync('taskset', ['-cp', String(process.pid)], { encoding: 'utf8' }).split(':').pop().trim()
    .split(',').flatMap((range) => {
      const [first, last = first] = range.split('-').map(Number);
      return Array.from({ length: last - first + 1 }, (_, k) => first + k);
    });
  if (allowed.length > Number(cpus)) {
    const list = allowed.slice(0, Number(cpus)).join(',');
    const { status } = spawnSync('taskset', ['-c', list, process.execPath, ...process.argv.slice(1)], { stdio: 'inherit' });
    process.exit(status ?? 1);
  }
}
const rounds = Number(process.env.ROUNDS ?? 5);
const runsPerRound = Number(process.env.RUNS ?? 4);
const lighthouseRuns = Number(process.env.LIGHTHOUSE_RUNS ?? 3);
const loads = (process.env.LOAD ?? 'quiet busy').split(/[\s,]+/).filter(Boolean);
process.env.PORUMEA_TEXTS ??= join(siteDir, '..', 'web', 'faces.json');

// The second process of the busy mode: a loop that never waits, for as long as the measures run.
function keepBusy() {
  const busy = spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' });
  return () => busy.kill();
}
const viewport = windowViewport();

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor((p / 100) * xs.length))];
const ms = (x) => `${x.toFixed(x < 10 ? 3 : 1)} ms`;

const browser = await launchChromium();
let site = await serveSite(siteDir);
// Every load here is a first visit over the network, as the measures say: the page's service worker, which would
// fetch the whole site again beside it and serve later loads from its cache, is kept out.

// The window at start-up as the page draws it, without the script that drew it.
async function snapshot(latin) {
  const context = await browser.newContext({ viewport, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(`${site.origin}/`);
  await page.waitForSelector('#form[data-live]');
  const html = await page.evaluate((latin) => {
    const form = document.getElementById('form').cloneNode(true);
    for (const el of form.querySelectorAll('.control')) {
      if (latin) {
        el.style.fontFamily = 'sans-serif';
        if (el.textContent !== '') el.textContent = 'Ab';
      }
      const live = document.getElementById(el.id);
      if (live instanceof HTMLInputElement) el.setAttribute('value', latin && live.value ? 'Ab' : live.value);
    }
    return form.outerHTML;
  }, latin);
  await context.close();
  const css = readFileSync(join(siteDir, 'style.css'), 'utf8');
  // The same faces as the page, preloaded as the page preloads them.
  const preloads = readFileSync(join(siteDir, 'index.html'), 'utf8').match(/<link rel="preload" href="fonts\/[^>]*>/g) ?? [];
  const fonts = latin ? '' : preloads.join('\n');
  const style = latin
    ? `<style>${css}</style>`
    : '<link rel="stylesheet" href="fonts.css"><link rel="stylesheet" href="style.css">';
  return `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>bare</title>${style}\n${fonts}</head><body>${html}</body></html>`;
}

const pages = {
  '/bare.html': await snapshot(true),
  '/bare-texts.html': await snapshot(false),
  '/blank.html': '<!DOCTYPE html><title>-</title>',
};
await site.close();
site = await serveSite(siteDir, pages, { isolated: true });

// Navigation to the first contentful paint: the page comes with its window drawn in, which shows once its faces
// are in and fit.js has fitted it to the screen. Cold: a fresh
// profile for each load, so a new renderer process that first sets up the system's fonts. Warm: one tab that goes to
// a blank page of the same server and then to the subject, as a browser already open would; every file is still
// fetched anew (the server forbids caching), though the renderer may keep the compiled WebAssembly of the last load.
const fcp = (page) =>
  page.evaluate(
    () =>
      new Promise((resolve) => {
        new PerformanceObserver((list) => {
          const entry = list.getEntriesByName('first-contentful-paint')[0];
          if (entry) resolve(entry.startTime);
        }).observe({ type: 'paint', buffered: true });
      }),
  );

async function coldPaint(path) {
  const context = await browser.newContext({ viewport, serviceWorkers: 'block' });
  const page = await context.newPage();
  const before = site.log.bytes;
  const first = site.log.requests.length;
  await page.goto(`${site.origin}${path}`);
  const time = await fcp(page);
  await page.waitForLoadState('networkidle');
  const bytes = site.log.bytes - before;
  const requests = site.log.requests.slice(first);
  await context.close();
  return { time, bytes, requests };
}

const warmContext = await browser.newContext({ viewport, serviceWorkers: 'block' });
const warmTab = await warmContext.newPage();
async function warmPaint(path) {
  await warmTab.goto(`${site.origin}/blank.html`);
  await warmTab.goto(`${site.origin}${path}`);
  return fcp(warmTab);
}

const subjects = [
  ['the page', '/'],
  ['bare texts', '/bare-texts.html'],
  ['bare', '/bare.html'],
];
const sizes = {};
// One warm-up of the browser itself, which also tells what the page loads.
const loaded = [...new Set((await coldPaint('/')).requests)];
async function paints() {
  const cold = Object.fromEntries(subjects.map(([name]) => [name, []]));
  const warm = Object.fromEntries(subjects.map(([name]) => [name, []]));
  for (let round = 0; round < rounds; ++round) {
    // Rotating order, so no subject always runs first after a pause.
    const order = subjects.map((_, k) => subjects[(k + round) % subjects.length]);
    for (const [name, path] of order) {
      for (let run = 0; run < runsPerRound; ++run) {
        const { time, bytes } = await coldPaint(path);
        cold[name].push(time);
        sizes[name] = bytes;
        warm[name].push(await warmPaint(path));
      }
    }
  }
  return { cold, warm };
}
const painted = {};
for (const load of loads) {
  const stop = load === 'busy' ? keepBusy() : () => {};
  try {
    painted[load] = await paints();
  } finally {
    stop();
  }
}
await warmContext.close();

// A cell click end to end, in three spans that each end when the click's handlers have run and the DOM shows the
// move: from the click event's dispatch (a capturing listener on the window, which runs before the cell's own), the
// same with the browser's style and layout of the change forced at once, and from the input's own time stamp (when
// Chromium took the mouse release), which adds the browser's routing of the input to the page. Each sample is one
// real mouse click through Chromium's input pipeline.
async function instrument(page) {
  await page.evaluate(() => {
    window.samples = [];
    window.measure = false;
    let dispatched = 0;
    window.addEventListener('click', () => (dispatched = performance.now()), true);
    // Added last, on the document: it runs after the view's own listener on the cell.
    document.addEventListener('click', (e) => {
      if (!window.measure) return;
      const updated = performance.now();
      void document.body.offsetHeight;
      const laidOut = performance.now();
      window.samples.push([updated - dispatched, laidOut - dispatched, updated - e.timeStamp]);
    });
  });
}
async function clickAt(page, id, measure) {
  await page.evaluate((m) => (window.measure = m), measure);
  const box = await page.locator(`#${id}`).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

async function gameClicks() {
  const context = await browser.newContext({ viewport, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(`${site.origin}/`);
  await page.waitForSelector('#form[data-live]');
  await instrument(page);
  await clickAt(page, 'Command13', false);
  const right = [];
  const miss = [];
  for (let problem = 1; problem <= 3; ++problem) {
    if (problem > 1) await clickAt(page, 'Command3', false);
    await clickAt(page, 'Command1', false);
    const cells = await page.evaluate(() =>
      Array.from({ length: 81 }, (_, i) => ({
        open: getComputedStyle(document.getElementById(`Label19-${i}`)).backgroundColor === 'rgb(192, 192, 192)',
        answer: document.getElementById(`Label18-${i}`).textContent,
      })),
    );
    const tiles = await page.evaluate(() => Array.from({ length: 9 }, (_, k) => document.getElementById(`Label16-${k}`).textContent));
    for (let i = 0; i < 81; ++i) {
      if (!cells[i].open) continue;
      await clickAt(page, `Label16-${tiles.indexOf(cells[i].answer)}`, false);
      await clickAt(page, `Label19-${i}`, true);
    }
    right.push(...(await page.evaluate(() => window.samples.splice(0))));
  }
  // Misses: a click on a given cell counts the miss, writes the message and sounds the beep.
  for (let k = 0; k < 40; ++k) await clickAt(page, `Label19-${k % 81}`, true);
  miss.push(...(await page.evaluate(() => window.samples.splice(0))));
  await context.close();
  return { right, miss };
}

// The bare page's cells, given the least a click can do: the cell's caption and background set.
async function bareClicks() {
  const context = await browser.newContext({ viewport, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(`${site.origin}/bare-texts.html`);
  await page.evaluate(() => {
    for (let i = 0; i < 81; ++i) {
      const cell = document.getElementById(`Label19-${i}`);
      cell.addEventListener('click', () => {
        cell.textContent = '１';
        cell.style.backgroundColor = 'rgb(255 255 255)';
      });
    }
  });
  await instrument(page);
  for (let k = 0; k < 160; ++k) await clickAt(page, `Label19-${k % 81}`, true);
  const samples = await page.evaluate(() => window.samples);
  await context.close();
  return samples;
}

const { right, miss } = await gameClicks();
const bare = await bareClicks();
await browser.close();

// Lighthouse's performance runs, by its command line on the same Chromium and the same server: mobile (its default,
// a simulated slow 4G and a 4× slower processor) and desktop. Each figure is the median of the runs.
const lighthouse = join(dirname(fileURLToPath(import.meta.url)), '..', 'node_modules', '.bin', 'lighthouse');
async function lighthouseRun(path, preset, tries = 3) {
  // Lighthouse now and then loses its trace of a load (NO_NAVSTART) on a loaded machine: that run is made again.
  for (let tried = 1; ; ++tried) {
    try {
      return await lighthouseOnce(path, preset);
    } catch (error) {
      if (tried === tries) throw error;
      console.error(`lighthouse ${preset} ${path}: ${error.stderr?.trim() || error.message}; once more`);
    }
  }
}
// The benchmark index of a low-tier phone, as the developer tools' CPU calibration rates one (a Moto G4 Power 2022).
const lowTierIndex = 264;
// How many times slower the low-tier run makes the processor, set from the host's benchmark index as the load's
// first mobile runs report it.
let lowTierSlowdown;
async function lighthouseOnce(path, preset) {
  const dir = mkdtempSync(join(tmpdir(), 'porumea-lighthouse-'));
  try {
    const report = join(dir, 'report.json');
    const presetFlags = { mobile: [], desktop: ['--preset=desktop'],
      'low-tier': [`--throttling.cpuSlowdownMultiplier=${lowTierSlowdown}`] }[preset];
    await promisify(execFile)(lighthouse, [`${site.origin}${path}`, '--only-categories=performance', '--output=json',
      `--output-path=${report}`, '--quiet', ...presetFlags, `--chrome-flags=--headless=new ${chromiumFlags.join(' ')}`],
    { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM ?? '/usr/bin/chromium' } });
    const { categories, audits, environment } = JSON.parse(readFileSync(report, 'utf8'));
    return { score: categories.performance.score, fcp: audits['first-contentful-paint'].numericValue,
      lcp: audits['largest-contentful-paint'].numericValue, tbt: audits['total-blocking-time'].numericValue,
      si: audits['speed-index'].numericValue, index: environment.benchmarkIndex };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
const scores = [];
const slowdowns = {};
for (const load of loads) {
  const stop = load === 'busy' ? keepBusy() : () => {};
  try {
    for (const preset of lighthouseRuns > 0 ? ['mobile', 'low-tier', 'desktop'] : []) {
      // The page and the bare page in turns, so that both meet the same moments of the machine's load.
      const runs = { 'the page': [], 'bare texts': [] };
      for (let run = 0; run < lighthouseRuns; ++run) {
        for (const [name, path] of subjects.slice(0, 2)) runs[name].push(await lighthouseRun(path, preset));
      }
      if (preset === 'mobile') {
        const index = median(Object.values(runs).flat().map((x) => x.index));
        lowTierSlowdown = Math.max(1, Math.round((index / lowTierIndex) * 10) / 10);
        slowdowns[load] = { index, slowdown: lowTierSlowdown };
      }
      for (const [name, xs] of Object.entries(runs)) {
        scores.push([load, preset, name, Object.fromEntries(Object.keys(xs[0]).map((k) => [k, median(xs.map((x) => x[k]))]))]);
      }
    }
  } finally {
    stop();
  }
}
await site.close();

const processors = cpus === 'all' ? 'every processor it was given' : `${cpus} processors`;
console.log(`Chromium headless on ${processors}, ${rounds} rounds of ${runsPerRound} runs of each page in rotating order; medians.\n`);
for (const load of loads) {
  const { cold, warm } = painted[load];
  console.log(`== Navigation to the first painted frame, ${load === 'busy' ? 'a second process keeping the machine busy' : 'the machine as it is'}: median / p90 ==`);
  console.log('page          cold profile             warm tab                 downloaded');
  for (const [name] of subjects) {
    const c = `${ms(median(cold[name]))} / ${ms(percentile(cold[name], 90))}`;
    const w = `${ms(median(warm[name]))} / ${ms(percentile(warm[name], 90))}`;
    console.log(`${name.padEnd(13)} ${c.padEnd(24)} ${w.padEnd(24)} ${(sizes[name] / 1024).toFixed(0)} KiB`);
  }
  for (const [label, set] of [['cold profile', cold], ['warm tab', warm]]) {
    const page = median(set['the page']);
    console.log(`${label}: the page ${(page / median(set.bare)).toFixed(2)}× bare, ${(page / median(set['bare texts'])).toFixed(2)}× bare texts`);
  }
  console.log(`(goal: under 100 ms${load === 'busy' ? '; busy, at most 1.1× the bare texts page' : ''})\n`);
}

console.log('== Download: every file the page loads, the window drawn and its faces ready, as a static host sends it ==');
let plain = 0;
let zipped = 0;
for (const path of loaded) {
  const body = readFileSync(join(siteDir, path.endsWith('/') ? `${path}index.html` : path));
  const gz = gzipSync(body, { level: 9 }).length;
  plain += body.length;
  zipped += gz;
  console.log(`${path.slice(1).padEnd(34)} ${(body.length / 1024).toFixed(1).padStart(8)} KiB  gzip ${(gz / 1024).toFixed(1).padStart(7)} KiB`);
}
console.log(`${'total'.padEnd(34)} ${(plain / 1024).toFixed(1).padStart(8)} KiB  gzip ${(zipped / 1024).toFixed(1).padStart(7)} KiB (goal: under 2 MB)`);
// The slices of the faces' rest, which only a typed character the start-up files lack fetches.
const sliceSizes = readdirSync(join(siteDir, 'fonts')).filter((name) => /-\d{3}\.woff2$/.test(name))
  .map((name) => statSync(join(siteDir, 'fonts', name)).size);
if (sliceSizes.length > 0) {
  const kib = (x) => `${(x / 1024).toFixed(1)} KiB`;
  console.log(`slices of the faces' rest, fetched only for a typed character: ${sliceSizes.length}, ` +
    `${kib(Math.min(...sliceSizes))} to ${kib(Math.max(...sliceSizes))}, median ${kib(median(sliceSizes))}, ` +
    `${(sliceSizes.reduce((a, b) => a + b, 0) / 1048576).toFixed(1)} MiB in all`);
}
console.log('');

console.log('== A cell click end to end (real mouse clicks, medians and p90) ==');
console.log('click                          samples  dispatch → DOM updated   + style and layout   input → DOM updated');
const column = (xs, k) => `${ms(median(xs.map((x) => x[k])))} / ${ms(percentile(xs.map((x) => x[k]), 90))}`;
const row = (name, xs) =>
  console.log(`${name.padEnd(30)} ${String(xs.length).padStart(7)}  ${column(xs, 0).padEnd(22)} ${column(xs, 1).padEnd(20)} ${column(xs, 2)}`);
row('right placement', right);
row('miss (beep, count, message)', miss);
row('bare page (caption, colour)', bare);
const r = median(right.map((x) => x[0]));
console.log(`right placement: ${ms(r)}, ${(r / median(bare.map((x) => x[0]))).toFixed(1)}× the bare page's click (goal: under 0.5 ms median)`);

if (scores.length > 0) {
  console.log('\n== Lighthouse performance (median of %d runs each) ==', lighthouseRuns);
  for (const [load, { index, slowdown }] of Object.entries(slowdowns)) {
    console.log(`${load}: the host's benchmark index ${index.toFixed(0)}; the low-tier run slows its processor ${slowdown}× ` +
      `(to ${lowTierIndex})`);
  }
  console.log('load   run       page          score   first paint   largest paint   blocking   speed index');
  for (const [load, preset, name, x] of scores) {
    console.log(`${load.padEnd(6)} ${preset.padEnd(9)} ${name.padEnd(13)} ${x.score.toFixed(2).padStart(5)}   ${ms(x.fcp).padStart(11)}   ` +
      `${ms(x.lcp).padStart(13)}   ${ms(x.tbt).padStart(8)}   ${ms(x.si).padStart(11)}`);
  }
  for (const load of loads) {
    for (const preset of ['mobile', 'low-tier']) {
      const of = (name) => scores.find(([l, p, n]) => l === load && p === preset && n === name)?.[3];
      const [page, bare] = [of('the page'), of('bare texts')];
      if (!page || !bare) continue;
      // A ratio to no blocking at all says nothing: then the page's own figure is given.
      const blocking = bare.tbt >= 1 ? `${(page.tbt / bare.tbt).toFixed(2)}× the bare page's`
        : `${ms(page.tbt)} against the bare page's none`;
      console.log(`${load}, ${preset}: blocking time ${blocking}, first paint ${(page.fcp / bare.fcp).toFixed(2)}×`);
    }
  }
  console.log('(goal: mobile performance at least 0.95, the page\'s first paint no later than the bare page\'s; busy, the ' +
    'blocking time at most 1.5× the bare page\'s)');
}
