// What the browser tests do as people would: start `gamehost serve`, open pages, log in,
// invite, and press on the page's picture of the board. Where a legal move lies comes from
// the server's test hints (the automatic players' rules and board layout); the presses
// themselves go through the page like a person's.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const assert = require('node:assert');

// Starts the server on a free port with a fresh data folder; resolves to { url, stop }.
function startServer(gamehost, dataFolder) {
  fs.rmSync(dataFolder, { recursive: true, force: true });
  fs.mkdirSync(dataFolder, { recursive: true });
  const server = spawn(gamehost, ['serve', '--port', '0', '--data', dataFolder, '--test-hints'],
    { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, GAMEHOST_NO_SOUND: '1' } });
  // The server goes with the test, however the test ends.
  process.on('exit', () => server.kill('SIGTERM'));
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /serving (http:\/\/\S+)/.exec(out);
      if (found) {
        resolve({
          url: found[1],
          process: server,
          stop: () => new Promise((done) => { server.once('exit', done); server.kill('SIGTERM'); }),
        });
      }
    });
    server.once('exit', (code) => reject(new Error(`gamehost serve ended with ${code}: ${out}`)));
  });
}

// A page logged in as `name`.
async function openPlayer(browser, url, name) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 760 } });
  const page = await context.newPage();
  page.playerName = name;
  await page.goto(url);
  await page.fill('#name', name);
  await page.click('#loginForm button');
  await page.waitForSelector('#lobby:not([hidden])');
  return page;
}

async function invite(inviter, invited, options) {
  await inviter.waitForFunction((name) =>
    [...document.querySelectorAll('#inviteTo option')].some((o) => o.value === name), invited.playerName);
  await inviter.selectOption('#inviteTo', invited.playerName);
  await inviter.selectOption('#inviteGame', options.game);
  await inviter.click('#inviteForm button');
  // The plug-in's invitation dialog: match length, or minutes and seconds a move.
  await inviter.waitForSelector('#invDialog[open]');
  const first = options.game === 'backgammon' ? options.length : options.minutes;
  await inviter.fill('#inv-InvTimeST1', String(first));
  if (options.seconds !== undefined) await inviter.fill('#inv-InvTimeST2', String(options.seconds));
  if (options.game === 'chess') await inviter.check('#inv-InvR1');  // the inviter plays White
  await inviter.click('#invSend');
  const invitation = invited.locator(`.invitation[data-from="${inviter.playerName}"]`);
  await invitation.waitFor();
  if (options.summary) assert.match(await invitation.textContent(), options.summary);
  await invitation.getByText('Accept').click();
  for (const page of [inviter, invited])
    await page.waitForFunction(() => app.number && app.state && app.state.number === app.number && app.pictures > 0);
  return inviter.evaluate(() => app.number);
}

// Back to the lobby when the page shows a finished game.
async function toLobby(page) {
  const button = page.locator('#toLobby');
  if (await button.isVisible()) await button.click();
}

// Opens game `number` from the lobby's list and waits for its picture.
async function watch(page, number) {
  await page.locator(`#games button[data-number="${number}"]`).click();
  await page.waitForFunction((n) => app.number === n && app.state && app.state.number === n && app.pictures > 0, number);
}

// The page's screen picture: a point of the player's screen on the browser's viewport.
async function screenPoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + x, box.y + y];
}

// One pointer event as the hints give it, at the screen picture.
async function pointer(page, act) {
  const [x, y] = await screenPoint(page, act.x, act.y);
  const button = act.b ? 'right' : 'left';
  await page.mouse.move(x, y);
  if (act.a === 'down') await page.mouse.down({ button });
  else if (act.a === 'up') await page.mouse.up({ button });
}

async function click(page, x, y) {
  await pointer(page, { a: 'down', x, y });
  await pointer(page, { a: 'up', x, y });
}

// The button named `name` of a plug-in window open on the page's screen, or nothing.
function dialogButton(hint, name) {
  return hint.elements.find((e) => e.name === name && e.enabled);
}

// Plays backgammon on both pages until both show a result: each page in turn asks the hints
// for its next step and makes it; the plug-ins' notices are closed with their Ok button.
// `onTurn(page, hint)` may act instead (return true) when the player is to roll or double.
async function playBackgammon(pages, { onTurn, onDialog, maxSteps = 3000 } = {}) {
  let idle = 0;
  let repeats = 0;
  let lastDialog = '';
  const hints = new Map();
  for (let step = 0; step < maxSteps; step++) {
    let acted = false;
    for (const page of pages) {
      const hint = await page.evaluate(() => app.hint());
      hints.set(page.playerName, hint);
      const ok = dialogButton(hint, 'Bok');
      // The same notice pressed again and again is a press that never reaches it.
      const key = ok ? `${page.playerName} ${JSON.stringify(hint.elements)}` : '';
      repeats = key && key === lastDialog ? repeats + 1 : 0;
      lastDialog = key;
      if (repeats > 20) throw new Error(`a dialog that does not close: ${key}`);
      if (ok) {
        if (!(onDialog && await onDialog(page, hint))) await click(page, ok.x, ok.y);
        acted = true;
      } else if (onTurn && await onTurn(page, hint)) {
        acted = true;
      } else if (hint.stepped) {
        for (const act of hint.acts) await pointer(page, act);
        acted = true;
      }
    }
    const over = await Promise.all(pages.map((p) => p.evaluate(() => app.over)));
    if (over.every((o) => o) && !acted) return step;
    idle = acted ? 0 : idle + 1;
    if (idle > 150) {
      const seen = await Promise.all(pages.map((p) => p.evaluate(() => app.state.status)));
      throw new Error(`stalled: ${seen} ${JSON.stringify([...hints])}`);
    }
    if (!acted) await pages[0].waitForTimeout(100);
  }
  throw new Error('the match did not end');
}

// Drags `move` ("e2e4", "b7a8q") on the page of the side to move, through the chooser for a
// promotion, and waits until the mover's move list holds it.
async function chessMove(page, move) {
  await page.waitForFunction(() => app.state.turn, null, { timeout: 15000 });
  const plies = await page.evaluate(() => app.plies());
  const hint = await page.evaluate((m) => app.hint({ move: m }), move);
  const [from, to, chooser] = hint.points;
  const [fx, fy] = await screenPoint(page, from[0], from[1]);
  const [tx, ty] = await screenPoint(page, to[0], to[1]);
  await page.mouse.move(fx, fy);
  await page.mouse.down();
  await page.mouse.move(fx + 3, fy - 2);
  await page.mouse.move(tx, ty, { steps: 5 });
  await page.mouse.up();
  if (chooser) {
    await page.waitForTimeout(300);
    await click(page, chooser[0], chooser[1]);
  }
  await page.waitForFunction((n) => app.plies() > n, plies, { timeout: 15000 });
}

async function shoot(page, folder, name) {
  fs.mkdirSync(folder, { recursive: true });
  const file = path.join(folder, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

module.exports = { startServer, openPlayer, invite, toLobby, watch, pointer, click, dialogButton,
  playBackgammon, chessMove, shoot };
