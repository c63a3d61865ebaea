// What both browser tests share: Debian's Chromium found on PATH, started
// headless through playwright-core, and small checks that print what failed.
'use strict';

const fs = require('fs');
const path = require('path');

const SKIP = 77;  // CTest's SKIP_RETURN_CODE for these tests

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

function skip(why) {
  console.log('browser test skipped: ' + why);
  process.exit(SKIP);
}

/// Chromium headless with a fresh profile (playwright's launch makes one and
/// passes --no-sandbox itself), never a downloaded browser.
async function launch() {
  const executablePath = findOnPath(['chromium', 'chromium-browser']);
  if (!executablePath) skip('no chromium on PATH (apt-get install chromium)');
  const { chromium } = require('playwright-core');
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

let failures = 0;
function check(ok, what, detail) {
  if (ok) return;
  failures += 1;
  console.log('FAILED: ' + what + (detail === undefined ? '' : ' (' + JSON.stringify(detail) + ')'));
}
function near(a, b, tolerance) { return Math.abs(a - b) <= tolerance; }
function finish() {
  if (failures) {
    console.log(failures + ' check(s) failed');
    process.exit(1);
  }
  console.log('all checks passed');
}

/// Two animation frames of the page: a playing page has drawn since.
function twoFrames(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

module.exports = { launch, skip, check, near, finish, twoFrames, findOnPath, SKIP };
