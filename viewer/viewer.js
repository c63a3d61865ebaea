// Plays a velmark replay on a canvas: embedded in the page (window.velmarkReplay)
// or streamed live from the server that served the page (/stream).
(function () {
  'use strict';

  const SPEEDS = [0.25, 0.5, 1, 2, 4, 8];
  const TRAIL_SECONDS = 1;
  const ROBOT_RADIUS = 0.25;  // metres
  const BALL_RADIUS = 0.11;   // drawn larger than the real 0.042 m, to be seen
  const FOLLOW_ZOOM = 2.5;
  const PICK_RADIUS = 0.45;   // metres around a robot that a click takes
  const COLOURS = { left: '#2f6fe0', right: '#e03b3b', lying: '#1b1f23' };

  /// Reads replay lines one at a time into `replay`.
  function ReplayParser(replay) {
    const current = { teamLeft: '', teamRight: '', mode: '', scoreLeft: 0, scoreRight: 0 };
    const name = (word) => (word === '-' ? '' : word);
    function robot(token) {
      const parts = token.split(',');
      const side = parts[0][0];
      return {
        id: side.toUpperCase() + parts[0].slice(1),
        left: side === 'L' || side === 'l',
        lying: side === 'l' || side === 'r',
        unum: Number(parts[0].slice(1)),
        x: Number(parts[1]) / 100, y: Number(parts[2]) / 100, heading: Number(parts[3]),
      };
    }
    this.line = function (line) {
      const w = line.trim().split(/\s+/);
      switch (w[0]) {
        case 'f': {
          const time = Number(w[1]);
          const last = replay.frames[replay.frames.length - 1];
          if (!(time > (last ? last.time : -Infinity))) return;
          replay.frames.push({
            time, mode: current.mode, scoreLeft: current.scoreLeft, scoreRight: current.scoreRight,
            teamLeft: current.teamLeft, teamRight: current.teamRight,
            ball: { x: Number(w[2]) / 100, y: Number(w[3]) / 100 },
            robots: w.slice(4).map(robot),
          });
          return;
        }
        case 'field': replay.field = w.slice(1, 8).map(Number); return;
        case 'teams': current.teamLeft = name(w[1]); current.teamRight = name(w[2]); return;
        case 'mode': current.mode = name(w[1]); return;
        case 'score': current.scoreLeft = Number(w[1]); current.scoreRight = Number(w[2]); return;
        case 'column': replay.summary.columns = w.slice(1); replay.summary.rows = []; return;
        case 'player': replay.summary.rows.push({ id: w[1], values: w.slice(2) }); return;
        default: return;  // the version line, and records of later versions
      }
    };
    this.text = function (text) { text.split('\n').forEach((l) => { if (l) this.line(l); }); };
  }

  const $ = (id) => document.getElementById(id);
  const canvas = $('field');
  const ctx = canvas.getContext('2d');
  // The field's sizes come with the replay, from the one table the servers use.
  const replay = { field: null, frames: [], summary: { columns: [], rows: [] } };
  const parser = new ReplayParser(replay);
  const view = {
    index: 0, clock: 0, playing: false, speed: 1, follow: null, live: false, atLiveEdge: true,
    ended: false, drawn: { robots: [], ball: null }, firstDrawMs: null, lag: { last: null, max: 0, sum: 0, count: 0 },
    framesReceived: 0, summaryShown: -1,
  };
  let transform = { scale: 1, cx: 0, cy: 0, x0: 0, y0: 0 };
  let lastTick = null;

  function frame() { return replay.frames[view.index]; }

  function formatTime(t) {
    const tenths = Math.round(t * 10);
    const m = Math.floor(tenths / 600);
    const s = (tenths - 600 * m) / 10;
    return m + ':' + (s < 10 ? '0' : '') + s.toFixed(1);
  }

  // The field to canvas pixels: y up on the field, down on the canvas.
  function toCanvas(x, y) {
    return { x: transform.x0 + (x - transform.cx) * transform.scale, y: transform.y0 - (y - transform.cy) * transform.scale };
  }
  function toField(px, py) {
    return { x: transform.cx + (px - transform.x0) / transform.scale, y: transform.cy - (py - transform.y0) / transform.scale };
  }

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
  }

  function followed(f) {
    return f && view.follow ? f.robots.find((r) => r.id === view.follow) : null;
  }

  function setTransform(f) {
    const [length, width] = replay.field;
    const margin = 1;
    let scale = Math.min(canvas.width / (length + 2 * margin), canvas.height / (width + 2 * margin));
    let cx = 0, cy = 0;
    const target = followed(f);
    if (target) { scale *= FOLLOW_ZOOM; cx = target.x; cy = target.y; }
    transform = { scale, cx, cy, x0: canvas.width / 2, y0: canvas.height / 2 };
  }

  function strokeRect(x1, y1, x2, y2) {
    const a = toCanvas(x1, y1), b = toCanvas(x2, y2);
    ctx.strokeRect(Math.min(a.x, b.x), Math.min(a.y, b.y), Math.abs(b.x - a.x), Math.abs(b.y - a.y));
  }

  function drawField() {
    const [length, width, goalWidth, goalDepth, penaltyLength, penaltyWidth, circle] = replay.field;
    const hl = length / 2, hw = width / 2;
    ctx.fillStyle = '#2e7d32';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.strokeStyle = '#f4f4f4';
    ctx.lineWidth = Math.max(1, 0.05 * transform.scale);
    strokeRect(-hl, -hw, hl, hw);
    ctx.beginPath();
    let a = toCanvas(0, -hw), b = toCanvas(0, hw);
    ctx.moveTo(a.x, a.y); ctx.lineTo(b.x, b.y); ctx.stroke();
    const c = toCanvas(0, 0);
    ctx.beginPath(); ctx.arc(c.x, c.y, circle * transform.scale, 0, 2 * Math.PI); ctx.stroke();
    for (const end of [-1, 1]) {
      strokeRect(end * hl, -penaltyWidth / 2, end * (hl - penaltyLength), penaltyWidth / 2);
      ctx.fillStyle = 'rgba(255,255,255,0.25)';
      a = toCanvas(end * hl, goalWidth / 2); b = toCanvas(end * (hl + goalDepth), -goalWidth / 2);
      ctx.fillRect(Math.min(a.x, b.x), Math.min(a.y, b.y), Math.abs(b.x - a.x), Math.abs(b.y - a.y));
      strokeRect(end * hl, -goalWidth / 2, end * (hl + goalDepth), goalWidth / 2);
    }
  }

  function drawTrail() {
    const f = frame();
    ctx.strokeStyle = 'rgba(255,165,0,0.6)';
    ctx.lineWidth = Math.max(1, 0.04 * transform.scale);
    ctx.beginPath();
    let started = false;
    for (let i = view.index; i >= 0 && f.time - replay.frames[i].time <= TRAIL_SECONDS; --i) {
      const p = toCanvas(replay.frames[i].ball.x, replay.frames[i].ball.y);
      if (started) ctx.lineTo(p.x, p.y); else ctx.moveTo(p.x, p.y);
      started = true;
    }
    ctx.stroke();
  }

  function drawRobot(r) {
    const p = toCanvas(r.x, r.y);
    const radius = Math.max(8, ROBOT_RADIUS * transform.scale);
    const colour = r.left ? COLOURS.left : COLOURS.right;
    const angle = -r.heading * Math.PI / 180;
    ctx.save();
    ctx.translate(p.x, p.y);
    if (r.lying) {
      // Lying: the body stretched out along its heading, hollow.
      ctx.rotate(angle);
      ctx.fillStyle = COLOURS.lying;
      ctx.strokeStyle = colour;
      ctx.lineWidth = Math.max(2, radius / 4);
      ctx.beginPath(); ctx.ellipse(0, 0, radius * 1.8, radius * 0.7, 0, 0, 2 * Math.PI); ctx.fill(); ctx.stroke();
      ctx.rotate(-angle);
    } else {
      ctx.strokeStyle = '#ffffff';
      ctx.lineWidth = Math.max(2, radius / 4);
      ctx.beginPath(); ctx.moveTo(0, 0); ctx.lineTo(Math.cos(angle) * radius * 1.8, Math.sin(angle) * radius * 1.8); ctx.stroke();
      ctx.fillStyle = colour;
      ctx.beginPath(); ctx.arc(0, 0, radius, 0, 2 * Math.PI); ctx.fill();
    }
    if (r.id === view.follow) {
      ctx.strokeStyle = '#ffd866'; ctx.lineWidth = 3;
      ctx.beginPath(); ctx.arc(0, 0, radius * 2.1, 0, 2 * Math.PI); ctx.stroke();
    }
    ctx.fillStyle = r.lying ? colour : '#ffffff';
    ctx.font = 'bold ' + Math.round(radius * 1.1) + 'px sans-serif';
    ctx.textAlign = 'center'; ctx.textBaseline = 'middle';
    ctx.fillText(String(r.unum), 0, 1);
    ctx.restore();
    return { id: r.id, unum: r.unum, left: r.left, x: r.x, y: r.y, heading: r.heading, lying: r.lying, px: p.x, py: p.y, radius };
  }

  function drawBall() {
    const b = frame().ball;
    const p = toCanvas(b.x, b.y);
    ctx.fillStyle = '#ff9800'; ctx.strokeStyle = '#000000'; ctx.lineWidth = 1;
    ctx.beginPath(); ctx.arc(p.x, p.y, Math.max(4, BALL_RADIUS * transform.scale), 0, 2 * Math.PI); ctx.fill(); ctx.stroke();
    return { x: b.x, y: b.y, px: p.x, py: p.y };
  }

  function showSummary() {
    if (view.summaryShown === replay.summary.rows.length) return;
    view.summaryShown = replay.summary.rows.length;
    const head = $('summary').tHead, body = $('summary').tBodies[0];
    head.textContent = ''; body.textContent = '';
    if (!replay.summary.rows.length) return;
    const hr = head.insertRow();
    for (const c of ['player'].concat(replay.summary.columns)) {
      const th = document.createElement('th'); th.textContent = c.replace(/_/g, ' '); hr.appendChild(th);
    }
    for (const row of replay.summary.rows) {
      const tr = body.insertRow();
      tr.className = row.id[0] === 'L' ? 'left' : 'right';
      tr.dataset.id = row.id;
      for (const v of [row.id[0] + ' ' + row.id.slice(1)].concat(row.values)) tr.insertCell().textContent = v;
      tr.addEventListener('click', () => setFollow(row.id === view.follow ? null : row.id));
    }
  }

  function showPanel(f) {
    $('team-left').textContent = f.teamLeft || 'left';
    $('team-right').textContent = f.teamRight || 'right';
    $('score').textContent = f.scoreLeft + ' : ' + f.scoreRight;
    $('time').textContent = formatTime(f.time);
    $('mode').textContent = f.mode || '-';
    $('play').textContent = view.playing ? 'pause' : 'play';
    $('speed').textContent = view.speed + 'x';
    const slider = $('slider');
    slider.max = String(replay.frames.length - 1);
    if (document.activeElement !== slider) slider.value = String(view.index);
    $('following').textContent = view.follow ? 'following ' + view.follow + ' (Esc to stop)' : '';
    showSummary();
    for (const tr of $('summary').tBodies[0].rows) tr.classList.toggle('followed', tr.dataset.id === view.follow);
  }

  function draw() {
    fitCanvas();
    if (!replay.field) return;
    const f = frame();
    setTransform(f);
    drawField();
    if (!f) { view.drawn = { robots: [], ball: null }; return; }
    drawTrail();
    const robots = f.robots.map(drawRobot);
    view.drawn = { robots, ball: drawBall() };
    showPanel(f);
    if (view.firstDrawMs === null) view.firstDrawMs = performance.now();
  }

  function seekIndex(i) {
    if (!replay.frames.length) return;
    view.index = Math.max(0, Math.min(replay.frames.length - 1, i));
    view.clock = frame().time;
    view.atLiveEdge = view.index === replay.frames.length - 1;
    draw();
  }

  function seekTime(t) {
    let lo = 0, hi = replay.frames.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (replay.frames[mid].time <= t) lo = mid; else hi = mid - 1;
    }
    seekIndex(lo);
  }

  function setPlaying(on) {
    view.playing = on && replay.frames.length > 0;
    if (view.playing && !view.live && view.index === replay.frames.length - 1) seekIndex(0);
    lastTick = null;
    draw();
  }

  function setSpeed(step) {
    const i = SPEEDS.indexOf(view.speed) + step;
    view.speed = SPEEDS[Math.max(0, Math.min(SPEEDS.length - 1, i))];
    draw();
  }

  function setFollow(id) { view.follow = id; draw(); }

  function step(d) { view.playing = false; seekIndex(view.index + d); }

  function tick(now) {
    if (view.playing && replay.frames.length) {
      if (lastTick !== null) view.clock += (now - lastTick) / 1000 * view.speed;
      lastTick = now;
      let i = view.index;
      while (i + 1 < replay.frames.length && replay.frames[i + 1].time <= view.clock) ++i;
      if (i !== view.index) { view.index = i; view.atLiveEdge = i === replay.frames.length - 1; draw(); }
      if (!view.live && i === replay.frames.length - 1) { view.playing = false; draw(); }
    } else {
      lastTick = null;
    }
    requestAnimationFrame(tick);
  }

  function pick(event) {
    const rect = canvas.getBoundingClientRect();
    const ratio = canvas.width / rect.width;
    const at = toField((event.clientX - rect.left) * ratio, (event.clientY - rect.top) * ratio);
    let best = null, bestDistance = Math.max(PICK_RADIUS, 10 / transform.scale);
    for (const r of view.drawn.robots) {
      const d = Math.hypot(r.x - at.x, r.y - at.y);
      if (d < bestDistance) { best = r.id; bestDistance = d; }
    }
    setFollow(best);
    canvas.focus();
  }

  function key(event) {
    const actions = {
      ' ': () => setPlaying(!view.playing),
      ArrowLeft: () => step(-1),
      ArrowRight: () => step(1),
      '-': () => setSpeed(-1),
      '+': () => setSpeed(1),
      '=': () => setSpeed(1),
      Home: () => seekIndex(0),
      End: () => seekIndex(replay.frames.length - 1),
      Escape: () => setFollow(null),
    };
    const action = actions[event.key];
    if (!action) return;
    event.preventDefault();
    action();
  }

  // Live: each event is replay lines; its id is the server's wall clock in
  // milliseconds when it sent them, so the page can tell how far behind it is.
  function listen() {
    view.live = true;
    view.playing = true;
    $('status').textContent = 'live: connecting';
    const source = new EventSource('stream');
    source.onmessage = (event) => {
      const before = replay.frames.length;
      parser.text(event.data);
      view.framesReceived += replay.frames.length - before;
      const sent = Number(event.lastEventId);
      if (sent > 0) {
        const lag = Date.now() - sent;
        view.lag.last = lag; view.lag.max = Math.max(view.lag.max, lag); view.lag.sum += lag; view.lag.count += 1;
      }
      if (replay.frames.length > before && (view.atLiveEdge || !view.playing)) {
        if (view.playing) seekIndex(replay.frames.length - 1); else draw();
      }
      $('status').textContent = 'live' + (view.lag.last !== null ? ': ' + view.lag.last + ' ms behind the game' : '');
    };
    source.addEventListener('end', (event) => {
      parser.text(event.data);
      source.close();
      view.ended = true;
      $('status').textContent = 'the game is over';
      draw();
    });
    source.onerror = () => {
      if (!view.ended) $('status').textContent = 'live: the stream broke off';
    };
  }

  $('play').addEventListener('click', () => setPlaying(!view.playing));
  $('back').addEventListener('click', () => step(-1));
  $('forward').addEventListener('click', () => step(1));
  $('slower').addEventListener('click', () => setSpeed(-1));
  $('faster').addEventListener('click', () => setSpeed(1));
  $('slider').addEventListener('input', (e) => { view.playing = false; seekIndex(Number(e.target.value)); });
  canvas.addEventListener('click', pick);
  document.addEventListener('keydown', key);
  window.addEventListener('resize', draw);

  // For the tests: what is drawn where, and the player's state.
  window.velmarkViewer = {
    state: () => ({
      index: view.index, frames: replay.frames.length, time: frame() ? frame().time : null,
      playing: view.playing, speed: view.speed, follow: view.follow, live: view.live, ended: view.ended,
      mode: frame() ? frame().mode : null, scoreLeft: frame() ? frame().scoreLeft : null,
      scoreRight: frame() ? frame().scoreRight : null, robots: view.drawn.robots, ball: view.drawn.ball,
      summaryRows: replay.summary.rows.length, framesReceived: view.framesReceived,
      firstDrawMs: view.firstDrawMs, lag: view.lag,
    }),
    seekTime, toCanvas,
  };

  if (typeof window.velmarkReplay === 'string') {
    parser.text(window.velmarkReplay);
    seekIndex(0);
    setPlaying(true);
  } else if (location.protocol.startsWith('http')) {
    listen();
  }
  draw();
  requestAnimationFrame(tick);
})();
