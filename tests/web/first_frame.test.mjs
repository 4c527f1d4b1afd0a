// The window's first frame as the build makes it (web/make_first_frame.mjs): by the view's own code under node, with
// no browser nor any other program, and the same bytes at every build.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.PORUMEA_SITE;
const pageWithoutWindow = process.env.PORUMEA_PAGE_WITHOUT_WINDOW;
assert.ok(site && pageWithoutWindow, 'PORUMEA_SITE and PORUMEA_PAGE_WITHOUT_WINDOW name the built site and its page');
const measures = join(dirname(pageWithoutWindow), 'first-frame-measures.json');
const built = (folder) => ['index.html', 'window.css'].map((file) => readFileSync(join(folder, file)));

// The first frame made again into a copy of the site, under node's permission model: it may read anything and write
// only into the copy, and may start no other program, so no browser.
function makeFirstFrame() {
  const copy = mkdtempSync(join(tmpdir(), 'porumea-first-frame-'));
  try {
    cpSync(site, copy, { recursive: true, filter: (path) => path !== join(site, 'fonts') });
    const modules = /data-modules="([^"]*)"/.exec(readFileSync(join(site, 'index.html'), 'utf8'))[1];
    const run = spawnSync(process.execPath, [
      '--experimental-permission', '--allow-fs-read=*', `--allow-fs-write=${copy}`,
      '--disable-warning=ExperimentalWarning', '--disable-warning=MODULE_TYPELESS_PACKAGE_JSON',
      join(root, 'web', 'make_first_frame.mjs'), '--page', pageWithoutWindow, '--site', copy, '--measures', measures,
      '--modules', modules,
    ], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    assert.equal(run.stderr, '', 'the first frame is made without a word');
    return built(copy);
  } finally {
    rmSync(copy, { recursive: true, force: true });
  }
}

test('the first frame is made with no browser and no other program, and is the same bytes at every build', () => {
  const [first, second] = [makeFirstFrame(), makeFirstFrame()];
  const [page, sheet] = built(site);
  assert.ok(first[0].equals(second[0]) && first[1].equals(second[1]), 'two runs made the same index.html and window.css');
  assert.ok(first[0].equals(page), 'index.html as the build made it');
  assert.ok(first[1].equals(sheet), 'window.css as the build made it');
});

test('the first frame carries what the font files say of its captions, and each styled element its one rule', () => {
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  const sheet = readFileSync(join(site, 'window.css'), 'utf8');
  assert.match(page, /<main id="form"[^>]* data-measures="[^"]+"[^>]* data-first-frame=""/);
  assert.doesNotMatch(page, /\sstyle=/, 'no style attribute: the content security policy forbids them');
  const marked = [...page.matchAll(/data-rule="(\d+)"/g)].map((m) => Number(m[1]));
  // Each styled element's class of its number, in its own start tag.
  const named = [...page.matchAll(/<[^>]*\sdata-rule="\d+"[^>]*>/g)].map(([tag]) =>
    [/\sclass="(?:[^"]* )?rule-(\d+)(?: [^"]*)?"/.exec(tag)?.[1], /\sdata-rule="(\d+)"/.exec(tag)[1]].map(Number));
  const group = sheet.slice(sheet.lastIndexOf('@media all {'));
  const rules = [...group.matchAll(/\.rule-(\d+)\{/g)].map((m) => Number(m[1]));
  assert.ok(marked.length > 200, `${marked.length} styled elements`);
  assert.deepEqual(marked, marked.map((_, k) => k), 'the elements are numbered in the order of the markup');
  assert.deepEqual(named, marked.map((k) => [k, k]), 'each is named by a class of its number');
  assert.deepEqual(rules, marked, 'one rule for each, in the same order, in the sheet\'s last group');
});
