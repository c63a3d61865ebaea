// The page of a recorded game, opened from disk: robots and ball drawn where
// the replay says, play, pause, slider, speed, frame steps, keys and follow.
//   node replay.test.js BUILD_DIR
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, check, near, finish, twoFrames } = require('./browser');

const FRAMES = 90 * 25;  // a 90 s game at the monitor's 0.04 s
const COLOURS = { L: [0x2f, 0x6f, 0xe0], R: [0xe0, 0x3b, 0x3b], ball: [0xff, 0x98, 0x00] };

/// Where robot `i` (0..11) is in frame `k`, in centimetres and degrees: each
/// walks its own line, and number 3 of the right team lies from 20 s to 30 s.
function robotAt(i, k) {
  const left = i < 6;
  return {
    id: (left ? 'L' : 'R') + (i % 6 + 1),
    x: Math.round((left ? -800 : 800) + (left ? 1 : -1) * (k % 1000) * 0.5),
    y: Math.round(-450 + i * 80 + 40 * Math.sin(k / 50)),
    heading: left ? 0 : 180,
    lying: i === 8 && k >= 500 && k < 750,
  };
}
function ballAt(k) { return { x: Math.round(300 * Math.sin(k / 200)), y: Math.round(200 * Math.cos(k / 300)) }; }

function writeReplay(file) {
  const lines = ['velmark-replay 1', 'field 18 12 2.1 0.6 1.8 3.9 2', 'teams Karvenlo Visitors', 'mode KickOff_Left', 'score 0 0'];
  for (let k = 1; k <= FRAMES; ++k) {
    if (k === 26) lines.push('mode PlayOn');
    if (k === 1500) lines.push('score 1 0', 'mode Goal_Left');
    const b = ballAt(k);
    const robots = [];
    for (let i = 0; i < 12; ++i) {
      const r = robotAt(i, k);
      const side = r.lying ? r.id[0].toLowerCase() : r.id[0];
      robots.push(side + r.id.slice(1) + ',' + r.x + ',' + r.y + ',' + r.heading);
    }
    lines.push('f ' + (k * 0.04).toFixed(2) + ' ' + b.x + ' ' + b.y + ' ' + robots.join(' '));
  }
  lines.push('column walked_m falls');
  for (let i = 0; i < 12; ++i) lines.push('player ' + robotAt(i, 0).id + ' ' + (i * 1.5).toFixed(2) + ' ' + (i % 3));
  fs.writeFileSync(file, lines.join('\n') + '\n');
}

/// The colour at a canvas pixel.
function pixel(page, x, y) {
  return page.evaluate(([x, y]) => Array.from(document.getElementById('field').getContext('2d')
    .getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)), [x, y]);
}
function sameColour(a, b) { return a.every((v, i) => Math.abs(v - b[i]) <= 8); }

const state = (page) => page.evaluate(() => window.velmarkViewer.state());

async function checkDrawnAsReplayed(page, k) {
  const s = await state(page);
  check(s.index === k - 1, 'frame ' + k + ' shown', s.index);
  for (let i = 0; i < 12; ++i) {
    const want = robotAt(i, k);
    const got = s.robots.find((r) => r.id === want.id);
    if (!got) { check(false, want.id + ' drawn in frame ' + k); continue; }
    check(near(got.x, want.x / 100, 1e-9) && near(got.y, want.y / 100, 1e-9), want.id + ' where the replay says', [got, want]);
    check(got.lying === want.lying, want.id + ' lying as the replay says in frame ' + k, got.lying);
    const at = await page.evaluate(([x, y]) => window.velmarkViewer.toCanvas(x, y), [got.x, got.y]);
    check(near(at.x, got.px, 0.01) && near(at.y, got.py, 0.01), want.id + ' drawn at its canvas place');
    if (!want.lying) {
      // Behind the heading line and beside the number: the team's colour.
      const behind = want.heading === 0 ? -1 : 1;
      const colour = await pixel(page, got.px + behind * got.radius * 0.8, got.py);
      check(sameColour(colour, COLOURS[want.id[0]]), want.id + ' drawn in its team colour', colour);
    }
  }
  const b = ballAt(k);
  check(near(s.ball.x, b.x / 100, 1e-9) && near(s.ball.y, b.y / 100, 1e-9), 'ball where the replay says', s.ball);
  check(sameColour(await pixel(page, s.ball.px, s.ball.py), COLOURS.ball), 'ball drawn orange');
}

async function main() {
  const build = path.resolve(process.argv[2] || '../../build');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmark-viewer-'));
  const replay = path.join(dir, 'game.replay');
  writeReplay(replay);
  const pagePath = execFileSync(path.join(build, 'velmark-page'), [replay]).toString().trim();
  console.log('replay ' + fs.statSync(replay).size + ' bytes, page ' + fs.statSync(pagePath).size + ' bytes');

  const browser = await launch();
  try {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('request', (r) => { if (!r.url().startsWith('file:')) errors.push('fetched ' + r.url()); });

    // Opens and plays: the first frame drawn, then the clock moving on.
    const opened = Date.now();
    await page.goto('file://' + pagePath);
    await page.waitForFunction(() => window.velmarkViewer && window.velmarkViewer.state().index > 0);
    const s0 = await state(page);
    const playingAfter = Date.now() - opened;
    console.log('page of a 90 s game: first frame drawn ' + s0.firstDrawMs.toFixed(0) + ' ms after navigation, playing ' +
      playingAfter + ' ms after the page was asked for');
    check(s0.frames === FRAMES && s0.playing, 'every frame read, playing', s0);
    check(s0.summaryRows === 12, 'summary rows', s0.summaryRows);
    check(await page.locator('#summary tbody tr').count() === 12, 'summary table in the side panel');
    check(await page.locator('#team-right').textContent() === 'Visitors', 'team names shown');

    // Pause with the key, then steps and the slider.
    await page.keyboard.press(' ');
    const paused = await state(page);
    await twoFrames(page);
    check(!paused.playing && (await state(page)).index === paused.index, 'space pauses', paused);
    await page.evaluate(() => window.velmarkViewer.seekTime(20.0));
    await checkDrawnAsReplayed(page, 500);
    await page.keyboard.press('ArrowRight');
    await checkDrawnAsReplayed(page, 501);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await checkDrawnAsReplayed(page, 499);
    await page.click('#forward');
    check((await state(page)).index === 499, 'the button steps a frame on');
    await page.$eval('#slider', (el) => { el.value = '1499'; el.dispatchEvent(new Event('input')); });
    await checkDrawnAsReplayed(page, 1500);
    const goal = await state(page);
    check(goal.mode === 'Goal_Left' && goal.scoreLeft === 1, 'play mode and score of the frame', goal);
    check(await page.locator('#score').textContent() === '1 : 0', 'score shown');
    check(await page.locator('#time').textContent() === '1:00.0', 'game time shown');
    await page.keyboard.press('End');
    check((await state(page)).index === FRAMES - 1, 'End goes to the last frame');
    await page.keyboard.press('Home');
    check((await state(page)).index === 0, 'Home goes to the first frame');

    // Speed: steps between 0.25x and 8x, and the game clock runs that fast.
    for (const [key, times, speed] of [['-', 5, 0.25], ['+', 2, 1], ['+', 9, 8]]) {
      for (let i = 0; i < times; ++i) await page.keyboard.press(key);
      check((await state(page)).speed === speed, key + ' x' + times + ' gives ' + speed + 'x', (await state(page)).speed);
    }
    check(await page.locator('#speed').textContent() === '8x', 'speed shown');
    await page.evaluate(() => window.velmarkViewer.seekTime(10));
    const rate = await page.evaluate(() => new Promise((done) => {
      const v = window.velmarkViewer;
      let start = null;
      function watch(now) {
        const s = v.state();
        if (start === null) start = { now, time: s.time };
        if (s.time - start.time >= 8) done((s.time - start.time) / ((now - start.now) / 1000));
        else requestAnimationFrame(watch);
      }
      document.getElementById('play').click();
      requestAnimationFrame(watch);
    }));
    console.log('at 8x the game clock ran ' + rate.toFixed(2) + ' times the wall clock');
    check(rate > 1, 'at 8x the game clock runs ahead of the wall clock', rate);
    await page.keyboard.press(' ');
    check(!(await state(page)).playing, 'paused again');
    await page.click('#play');
    check((await state(page)).playing, 'the button plays');
    await page.keyboard.press(' ');
    check(!(await state(page)).playing, 'space after the button pauses once', (await state(page)).playing);

    // Follow: a click on a robot follows it; the view keeps it in the middle.
    await page.evaluate(() => window.velmarkViewer.seekTime(20.0));
    const target = (await state(page)).robots.find((r) => r.id === 'L4');
    const box = await page.locator('#field').boundingBox();
    const ratio = await page.evaluate(() => document.getElementById('field').width / document.getElementById('field').getBoundingClientRect().width);
    await page.mouse.click(box.x + target.px / ratio, box.y + target.py / ratio);
    const following = await state(page);
    const middle = await page.evaluate(() => ({ x: document.getElementById('field').width / 2, y: document.getElementById('field').height / 2 }));
    const drawn = following.robots.find((r) => r.id === 'L4');
    check(following.follow === 'L4', 'a click follows the robot', following.follow);
    check(near(drawn.px, middle.x, 1) && near(drawn.py, middle.y, 1), 'the followed robot in the middle', [drawn, middle]);
    check(await page.locator('#summary tr.followed').getAttribute('data-id') === 'L4', 'its summary row marked');
    await page.keyboard.press('ArrowRight');
    const after = await state(page);
    const next = after.robots.find((r) => r.id === 'L4');
    check(near(next.px, middle.x, 1) && near(next.py, middle.y, 1), 'still in the middle a frame on', next);
    await page.keyboard.press('Escape');
    check((await state(page)).follow === null, 'Escape stops following');

    check(errors.length === 0, 'no page errors and nothing fetched', errors);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  finish();
}

main().catch((e) => { console.log('FAILED: ' + (e.stack || e)); process.exit(1); });
