// The live view of a short lock-step game on the real server: the page that
// velmark-game --view serves receives the frames, draws them as the replay
// file of the same game has them, takes the summary at the end, and says how
// far behind the game it was.
//   node live.test.js BUILD_DIR SOURCE_DIR
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const { launch, skip, check, near, finish } = require('./browser');

const SECONDS = 6;
const ADDRESSES = '127.0.13.';  // the server's and the relay's, apart from the other real tests

function parseReplay(text) {
  const frames = [];
  for (const line of text.split('\n')) {
    const w = line.split(' ');
    if (w[0] !== 'f') continue;
    frames.push({
      time: Number(w[1]),
      robots: w.slice(4).map((t) => {
        const p = t.split(',');
        return { id: p[0][0].toUpperCase() + p[0].slice(1), x: Number(p[1]) / 100, y: Number(p[2]) / 100 };
      }),
    });
  }
  return frames;
}

/// Resolves with the first match of `pattern` in the program's output.
function waitForLine(child, pattern) {
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(pattern);
      if (m) resolve(m);
    });
    child.on('exit', (code) => reject(new Error('velmark-game ended (' + code + ') before: ' + pattern + '\n' + text)));
  });
}

async function main() {
  const build = path.resolve(process.argv[2] || '../../build');
  const source = path.resolve(process.argv[3] || '../..');
  const game = path.join(build, 'velmark-game');
  const found = spawnSync(game, ['--find-server']);
  if (found.status !== 0) skip('no real server: ' + String(found.stderr).trim());

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmark-live-'));
  const child = spawn(game, ['--lock-step', '--seconds=' + SECONDS, '--unums=6', '--view=0',
    '--addresses=' + ADDRESSES, '--player=' + path.join(build, 'velmark'), '--motions=' + path.join(source, 'motions'),
    '--logs=' + dir, '--svg=' + path.join(dir, 'real.svg'), '--truth=' + path.join(dir, 'truth.csv'),
    '--replay=' + path.join(dir, 'live.replay')], { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const browser = await launch();
  try {
    const url = (await waitForLine(child, /live view: (http:\/\/127\.0\.0\.1:\d+\/)/))[1];
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(url);
    await page.waitForFunction(() => window.velmarkViewer.state().live);
    await page.waitForFunction(() => window.velmarkViewer.state().robots.length > 0, null, { timeout: 120000 });
    const first = await page.evaluate(() => window.velmarkViewer.state());
    check(first.robots.some((r) => r.id === 'L6'), 'the live page draws player 6', first.robots);
    await page.waitForFunction(() => window.velmarkViewer.state().ended, null, { timeout: 120000 });
    const code = await exited;
    check(code === 0, 'velmark-game ends well', code);

    const s = await page.evaluate(() => window.velmarkViewer.state());
    check(s.summaryRows === 1, 'the summary arrives at the end', s.summaryRows);
    check(await page.locator('#summary tbody tr').count() === 1, 'the summary shown');
    const frames = parseReplay(fs.readFileSync(path.join(dir, 'live.replay'), 'utf8'));
    check(s.framesReceived > SECONDS * 25 * 0.9, 'the page received the frames of the game', [s.framesReceived, frames.length]);
    // Drawn where the replay file of the same game has it, at a few moments.
    for (const at of [1, SECONDS / 2, SECONDS - 0.5]) {
      const want = frames.find((f) => f.time >= at);
      const shown = await page.evaluate((t) => { window.velmarkViewer.seekTime(t); return window.velmarkViewer.state(); }, want.time);
      const got = shown.robots.find((r) => r.id === 'L6');
      const w = want.robots.find((r) => r.id === 'L6');
      check(shown.time === want.time && got && near(got.x, w.x, 1e-9) && near(got.y, w.y, 1e-9),
        'player 6 drawn as the replay has it at ' + want.time + ' s', [shown.time, got, w]);
    }
    const mean = s.lag.sum / s.lag.count;
    console.log('live view: ' + s.framesReceived + ' frames, behind the game by ' + mean.toFixed(1) + ' ms on average, ' +
      s.lag.max + ' ms at most');
    check(s.lag.count > 0, 'the page measured its lag behind the game', s.lag);
    check(errors.length === 0, 'no page errors', errors);
  } finally {
    await browser.close();
    if (child.exitCode === null) child.kill('SIGINT');
    await exited;
    fs.rmSync(dir, { recursive: true, force: true });
  }
  finish();
}

main().catch((e) => { console.log('FAILED: ' + (e.stack || e)); process.exit(1); });
