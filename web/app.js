// The page is one player's host: the lobby, and the game as the player's host process shows
// it (the screen picture in changed rectangles, the host's own controls in HTML). Everything
// the person does goes back over the WebSocket; the server checks it before the host acts.
'use strict';

const $ = (id) => document.getElementById(id);

const app = {
  ws: null,
  name: '',
  number: '',      // the game this page plays or watches
  observer: false,
  state: null,     // the last state of the player's host
  clocks: null,    // [{ms, running}] and when they arrived
  clocksAt: 0,
  lobby: { players: [], games: [] },
  errors: [],
  results: [],     // the results of the games shown, as the server sent them
  pictures: 0,     // screen pictures drawn, for tests
  sounds: [],      // sound files asked for, for tests
  questions: [],   // questions asked, for tests
  hintsWaiting: new Map(),
  hintSerial: 0,
  audio: null,
};
window.app = app;

function send(message) {
  if (app.ws && app.ws.readyState === WebSocket.OPEN) app.ws.send(JSON.stringify(message));
}

function showError(text) {
  app.errors.push(text);
  $('errors').textContent = text;
}

// ---- Connection ----

function connect(then) {
  const ws = new WebSocket(`ws://${location.host}/ws`);
  ws.binaryType = 'arraybuffer';
  ws.onopen = then;
  ws.onmessage = (event) => {
    if (typeof event.data === 'string') onMessage(JSON.parse(event.data));
    else drawPicture(event.data);
  };
  ws.onclose = () => {
    if (app.ws === ws) {
      app.ws = null;
      showError('connection lost: log in again to resume');
      showLogin();
    }
  };
  app.ws = ws;
}

function login(name) {
  if (!app.audio && window.AudioContext) app.audio = new AudioContext();
  const go = () => send({ t: 'login', name });
  if (app.ws && app.ws.readyState === WebSocket.OPEN) go();
  else connect(go);
}

function onMessage(m) {
  switch (m.t) {
    case 'welcome':
      app.name = m.name;
      $('me').textContent = m.name;
      $('logout').hidden = false;
      $('errors').textContent = '';
      app.number = m.game;
      app.observer = !!m.observer;
      if (m.game) showGame(); else showLobby();
      break;
    case 'loggedOut':
      showError(m.text);
      showLogin();
      break;
    case 'error': showError(m.text); break;
    case 'lobby': app.lobby = m; renderLobby(); break;
    case 'invited': addInvitation(m); break;
    case 'invform': showInvitationDialog(m); break;
    case 'inviting': $('errors').textContent = `invited ${m.to}: ${m.summary}`; break;
    case 'declined': showError(`${m.by} declined`); break;
    case 'game':
      app.number = m.number;
      app.observer = m.observer;
      $('title').textContent = `${m.game} ${m.number}: ${m.players.join(' - ')}` +
        (m.observer ? ' (watching)' : '');
      $('result').textContent = '';
      $('toLobby').hidden = true;
      app.results = [];
      app.over = false;
      showGame();
      break;
    case 'started': if (!app.number) { app.number = m.number; app.observer = m.observer; } break;
    case 'state': app.state = m; if (!app.number) app.number = m.number; renderState(); break;
    case 'clocks': app.clocks = m.clocks; app.clocksAt = performance.now(); renderClocks(); break;
    case 'question': ask(m); break;
    case 'result':
      app.results.push(m.result);
      app.over = !!m.over;
      $('result').textContent = `Result: ${m.result}` + (m.over ? '' : ' (the match goes on)');
      if (m.over) $('toLobby').hidden = false;
      break;
    case 'sound': playSound(m.url); break;
    case 'hint': {
      const resolve = app.hintsWaiting.get(m.id);
      app.hintsWaiting.delete(m.id);
      if (resolve) resolve(m);
      break;
    }
    case 'saved': break;
    default: break;
  }
}

// ---- Views ----

function showLogin() {
  $('login').hidden = false; $('lobby').hidden = true; $('game').hidden = true;
  $('logout').hidden = true; $('me').textContent = '';
}
function showLobby() {
  $('login').hidden = true; $('lobby').hidden = false; $('game').hidden = true;
}
function showGame() {
  $('login').hidden = true; $('lobby').hidden = true; $('game').hidden = false;
}

function renderLobby() {
  const players = $('players');
  players.replaceChildren();
  const select = $('inviteTo');
  const chosen = select.value;
  select.replaceChildren();
  for (const p of app.lobby.players) {
    const li = document.createElement('li');
    li.textContent = p.name + (p.game ? (p.observer ? ` (watching ${p.game})` : ` (playing ${p.game})`) : '') +
      (p.online ? '' : ' (away)');
    players.append(li);
    if (p.name !== app.name && !p.game) {
      const option = document.createElement('option');
      option.value = option.textContent = p.name;
      select.append(option);
    }
  }
  if ([...select.options].some((o) => o.value === chosen)) select.value = chosen;
  const body = $('games').tBodies[0];
  body.replaceChildren();
  for (const g of app.lobby.games) {
    const row = body.insertRow();
    for (const text of [g.number, g.game, g.players.join(' - '), String(g.watchers), g.result])
      row.insertCell().textContent = text;
    const watch = document.createElement('button');
    watch.textContent = 'Watch';
    watch.dataset.number = g.number;
    watch.onclick = () => send({ t: 'watch', number: g.number });
    row.insertCell().append(watch);
  }
}

function addInvitation(m) {
  const box = document.createElement('div');
  box.className = 'invitation';
  box.dataset.from = m.from;
  box.textContent = `${m.from} invites you: ${m.summary} `;
  const accept = document.createElement('button');
  accept.textContent = 'Accept';
  accept.onclick = () => { send({ t: 'accept', from: m.from }); box.remove(); };
  const decline = document.createElement('button');
  decline.textContent = 'Decline';
  decline.onclick = () => { send({ t: 'decline', from: m.from }); box.remove(); };
  box.append(accept, decline);
  $('invitations').append(box);
}

function renderState() {
  const s = app.state;
  $('status').textContent = s.status;
  const turn = $('turn');
  turn.textContent = s.observer ? 'Watching' : s.turn ? 'Your turn' : 'Waiting';
  turn.classList.toggle('mine', s.turn && !s.observer);
  ['data1', 'data2', 'data3'].forEach((id, i) => { $(id).textContent = s.data[i]; });
  $('clocks').hidden = !s.clockVisible;
  renderButtons(s);
  renderMenu(s);
  renderMoves(s.moves);
  const events = $('events');
  events.replaceChildren();
  for (const text of [...s.events, ...s.messages].slice(-20)) {
    const li = document.createElement('li');
    li.textContent = text;
    events.append(li);
  }
}

function renderButtons(s) {
  const box = $('buttons');
  box.replaceChildren();
  for (const b of s.buttons) {
    if (!b.visible) continue;
    const button = document.createElement('button');
    button.id = `GameB${b.n}`;
    button.textContent = b.caption || `Button ${b.n}`;
    button.disabled = !b.enabled || s.observer;
    button.classList.toggle('selected', b.selected);
    // A button of a negative group is a switch: the sign of the code gives its new state.
    const toggle = Number(b.group) < 0;
    button.onclick = () => send({ t: 'act', number: app.number, code: toggle && b.selected ? -b.n : b.n });
    box.append(button);
  }
}

function renderMenu(s) {
  const box = $('menu');
  box.replaceChildren();
  for (const item of s.menu) {
    const button = document.createElement('button');
    button.dataset.name = item.name;
    button.textContent = (item.toggle ? (item.checked ? '\u2611 ' : '\u2610 ') : '') + item.caption;
    button.disabled = s.observer;
    button.onclick = () => send({ t: 'menu', number: app.number, name: item.name });
    box.append(button);
  }
}

// The move list's piece marks ("@chess\N;") as the figurines they stand for.
const kFigurines = { K: '\u2654', Q: '\u2655', R: '\u2656', B: '\u2657', N: '\u2658', P: '\u2659' };
function moveText(text) {
  return text.replace(/;?@chess\\([KQRBNP]);/g, (_, piece) => kFigurines[piece]);
}

// Plies in the move list, for tests.
app.plies = () => (app.state ? app.state.moves.rows.reduce((n, row) => n + (row[1] ? 1 : 0) + (row[2] ? 1 : 0), 0) : 0);

function renderMoves(moves) {
  const table = $('moves');
  table.tHead.replaceChildren();
  const head = table.tHead.insertRow();
  for (const caption of moves.columns) head.insertCell().textContent = caption;
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const row of moves.rows) {
    const tr = body.insertRow();
    for (const text of row) tr.insertCell().textContent = moveText(text);
  }
}

function formatClock(ms) {
  const seconds = Math.max(0, Math.ceil(ms / 1000));
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

function renderClocks() {
  if (!app.clocks) return;
  const passed = performance.now() - app.clocksAt;
  app.clocks.forEach((c, i) => {
    const el = $(`clock${i + 1}`);
    el.textContent = formatClock(c.running ? c.ms - passed : c.ms);
    el.classList.toggle('running', c.running);
  });
}
setInterval(renderClocks, 200);

// ---- Questions ----

function ask(m) {
  app.questions.push(m.text);
  const dialog = $('question');
  $('questionText').textContent = m.text;
  const answer = (yes) => { send({ t: 'answer', id: m.id, yes }); dialog.close(); };
  $('questionYes').onclick = () => answer(true);
  $('questionNo').onclick = () => answer(false);
  dialog.showModal();
}

// ---- The screen ----

const canvas = $('screen');
const context = canvas.getContext('2d');

async function drawPicture(buffer) {
  const view = new DataView(buffer);
  const x = view.getUint16(0), y = view.getUint16(2);
  const bitmap = await createImageBitmap(new Blob([buffer.slice(8)], { type: 'image/png' }));
  context.drawImage(bitmap, x, y);
  app.pictures++;
}

function screenPoint(event) {
  const box = canvas.getBoundingClientRect();
  return {
    x: Math.max(0, Math.min(canvas.width - 1, Math.round((event.clientX - box.left) * canvas.width / box.width))),
    y: Math.max(0, Math.min(canvas.height - 1, Math.round((event.clientY - box.top) * canvas.height / box.height))),
  };
}

let pendingMove = null;
function flushMove() {
  if (pendingMove) send(pendingMove);
  pendingMove = null;
}
canvas.addEventListener('mousemove', (event) => {
  // Moves are sent at most once a frame; a press or release sends the last one first.
  const first = !pendingMove;
  pendingMove = { t: 'pointer', a: 'move', ...screenPoint(event) };
  if (first) requestAnimationFrame(flushMove);
});
canvas.addEventListener('mousedown', (event) => {
  flushMove();
  canvas.focus();
  // The second press of a double click arrives as the double click itself.
  send({ t: 'pointer', a: event.detail === 2 ? 'dbl' : 'down', ...screenPoint(event), b: event.button === 2 ? 1 : 0 });
  event.preventDefault();
});
canvas.addEventListener('mouseup', (event) => {
  flushMove();
  send({ t: 'pointer', a: 'up', ...screenPoint(event), b: event.button === 2 ? 1 : 0 });
});
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
canvas.addEventListener('keydown', (event) => {
  const special = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9, ' ': 32, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Delete: 46 };
  const key = special[event.key] || (event.key.length === 1 ? event.key.toUpperCase().charCodeAt(0) : 0);
  if (key > 0 && key < 256) {
    send({ t: 'key', key, char: event.key.length === 1 ? event.key.charCodeAt(0) & 255 : 0 });
    event.preventDefault();
  }
});

// ---- Sounds ----

async function playSound(url) {
  app.sounds.push(url);
  if (!app.audio) return;
  try {
    const data = await (await fetch(url)).arrayBuffer();
    const buffer = await app.audio.decodeAudioData(data);
    const source = app.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(app.audio.destination);
    source.start();
  } catch (e) {
    // A sound that does not play is no error of the game.
  }
}

// ---- For browser tests: where a person would press next (servers started for tests) ----

app.hint = (request = {}) => new Promise((resolve, reject) => {
  const id = ++app.hintSerial;
  app.hintsWaiting.set(id, resolve);
  send({ t: 'hint', id, ...request });
  // A page that is not logged in gets an error instead; the test must not wait for ever.
  setTimeout(() => {
    if (app.hintsWaiting.delete(id)) reject(new Error(`no hint: ${app.errors.at(-1) || 'no answer'}`));
  }, 20000);
});

// ---- Forms ----

$('loginForm').onsubmit = (event) => { event.preventDefault(); login($('name').value); };
$('logout').onclick = () => { send({ t: 'logout' }); app.number = ''; showLogin(); };
$('toLobby').onclick = () => { $('toLobby').hidden = true; showLobby(); };
// The invitation dialog is the plug-in's: the player's host asks the game's plug-in which
// controls to show and how (invform), and turns the values back into its record (invsend).
$('inviteForm').onsubmit = (event) => {
  event.preventDefault();
  send({ t: 'invform', to: $('inviteTo').value, game: $('inviteGame').value });
};

function showInvitationDialog(m) {
  const c = m.controls;
  const shown = (name) => c[name] && c[name].Visible === '1';
  const caption = (name) => (c[name] && c[name].Caption) || '';
  $('invWhat').textContent = `${caption('LabelWhat')} ${caption('PlayerName') || m.to} (${m.game})`;
  const box = $('invControls');
  box.replaceChildren();
  const row = (labelText, input) => {
    const label = document.createElement('label');
    label.append(labelText ? `${labelText} ` : '', input);
    box.append(label, document.createElement('br'));
  };
  const number = (name, labelName) => {
    if (!shown(name)) return;
    const input = document.createElement('input');
    input.type = 'number';
    input.id = `inv-${name}`;
    input.value = c[name].Value || '0';
    if (c[name].MinValue) input.min = c[name].MinValue;
    if (c[name].MaxValue) input.max = c[name].MaxValue;
    row(caption(labelName), input);
  };
  const check = (name) => {
    if (!shown(name)) return;
    const input = document.createElement('input');
    input.type = 'checkbox';
    input.id = `inv-${name}`;
    input.checked = c[name].Selected === '1';
    row(caption(name) || name, input);
  };
  number('InvTimeST1', 'InvTimeLT1');
  number('InvTimeST2', 'InvTimeLT2');
  check('Unlim');
  if (shown('InvComb')) {
    const select = document.createElement('select');
    select.id = 'inv-InvComb';
    (c.InvComb.items || '').split('\r\n').filter((t) => t).forEach((text, i) => {
      const option = document.createElement('option');
      option.value = String(i);
      option.textContent = text;
      select.append(option);
    });
    select.value = c.InvComb.itemIndex || '0';
    row('', select);
  }
  for (const name of ['InvJacoby', 'InvBeaver', 'InvUnrated']) check(name);
  for (const name of ['InvR1', 'InvR2', 'InvR3']) {
    if (!shown(name)) continue;
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'invColour';
    input.id = `inv-${name}`;
    input.checked = c[name].Selected === '1';
    row(caption(name) || name, input);
  }
  for (const name of ['Label1', 'Label2']) {
    if (!shown(name)) continue;
    const p = document.createElement('p');
    p.textContent = caption(name);
    box.append(p);
  }
  const comment = document.createElement('input');
  comment.id = 'inv-Comment';
  comment.value = (c.Comment && c.Comment.text) || '';
  row('Comment', comment);

  const dialog = $('invDialog');
  dialog.onclose = () => {
    if (dialog.returnValue !== 'send') return;
    // The dialog's values as the plug-in reads them: "name/value" items joined by ":".
    const items = [`PlayerName/${m.to}`];
    box.querySelectorAll('input, select').forEach((input) => {
      const name = input.id.replace(/^inv-/, '');
      const value = input.type === 'checkbox' || input.type === 'radio' ? (input.checked ? '1' : '0')
        : input.value.replace(/[:|\r\n]/g, ' ');
      items.push(`${name}/${value}`);
    });
    send({ t: 'invsend', values: items.join(':') });
  };
  dialog.returnValue = '';
  dialog.showModal();
}
