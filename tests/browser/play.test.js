// People play in a browser: pages in headless Chromium log in to `gamehost serve`, invite
// each other and play whole games by pressing and dragging on the board's picture, while a
// third page watches. Screenshots of each page at the key moments land in SHOTS.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const site = require('./site');

const gamehost = process.env.GAMEHOST;
const shots = process.env.SHOTS || path.join(__dirname, 'shots');
const data = process.env.DATA || path.join(__dirname, 'data');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch (e) {
  chromium = null;
}
const missing = !gamehost ? 'GAMEHOST is not set' : !chromium ? 'playwright-core is not installed (npm ci)'
  : !fs.existsSync(chromiumPath) ? `no browser at ${chromiumPath}` : '';
if (missing) {
  console.log(`skipped: ${missing}`);
  process.exit(77);
}

let server;
let browser;
const pages = {};

test.before(async () => {
  server = await site.startServer(gamehost, data);
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  for (const name of ['Ann', 'Bob', 'Eve']) pages[name] = await site.openPlayer(browser, server.url, name);
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

const playerFile = (name, ...parts) => path.join(data, 'players', name, ...parts);
const filesIn = (folder, pattern) => (fs.existsSync(folder) ? fs.readdirSync(folder).filter((f) => pattern.test(f)) : []);

test('backgammon: a 1-point match through the pages, watched, with a page that reconnects', async () => {
  const { Ann: ann, Bob: bob, Eve: eve } = pages;
  const number = await site.invite(ann, bob, { game: 'backgammon', length: 1, summary: /From Ann, 1 pt match/ });
  await site.watch(eve, number);
  await site.shoot(ann, shots, 'backgammon-1-start-ann');
  await site.shoot(bob, shots, 'backgammon-1-start-bob');
  await site.shoot(eve, shots, 'backgammon-1-start-eve');

  let reconnected = false;
  let steps = 0;
  await site.playBackgammon([ann, bob], {
    onTurn: async (page) => {
      // Half-way through, Bob's page goes away and comes back: his host played on.
      if (++steps < 80 || reconnected || page !== bob) return false;
      reconnected = true;
      await site.shoot(bob, shots, 'backgammon-1-middle-bob');
      await site.shoot(eve, shots, 'backgammon-1-middle-eve');
      await bob.reload();
      // The server may not have seen the old page close yet: then it says so, and Bob tries
      // again, as a person would.
      for (let attempt = 0; attempt < 10 && !(await bob.evaluate(() => app.name)); attempt++) {
        await bob.fill('#name', 'Bob');
        await bob.click('#loginForm button');
        await bob.waitForTimeout(500);
      }
      await bob.waitForFunction((n) => app.number === n && app.state && app.pictures > 0, number);
      return true;
    },
  });
  assert.ok(reconnected, 'the page reconnected during the match');
  for (const [name, page] of Object.entries({ ann, bob, eve })) await site.shoot(page, shots, `backgammon-1-end-${name}`);

  const [annResult, bobResult] = await Promise.all([ann, bob].map((p) => p.evaluate(() => app.results.at(-1))));
  assert.strictEqual(annResult, bobResult, 'both hosts report the same score');
  assert.match(annResult, /Ann \d+ - Bob \d+|Bob \d+ - Ann \d+/);
  const watched = await eve.evaluate(() => [app.observer, app.pictures, app.errors]);
  assert.deepStrictEqual([watched[0], watched[1] > 1, watched[2]], [true, true, []]);
  for (const name of ['Ann', 'Bob']) {
    assert.strictEqual(filesIn(playerFile(name, 'backgammon'), /1 point match.*\.mat$/).length, 1, `${name}'s saved match`);
    assert.match(fs.readFileSync(playerFile(name, 'backgammon', 'match.log'), 'latin1'), /Ann Bob \d \d 1 /);
  }
});

test('backgammon: a double offered is answered in the page while its question blocks the board', async () => {
  const { Ann: ann, Bob: bob } = pages;
  for (const page of [ann, bob]) await site.toLobby(page);
  await site.invite(ann, bob, { game: 'backgammon', length: 2 });
  let offers = 0;
  let questions = 0;
  const offeredIn = new Set();
  await site.playBackgammon([ann, bob], {
    // Ann doubles with the host's Double button once a game, when she may.
    onTurn: async (page) => {
      if (page !== ann) return false;
      const game = await ann.evaluate(() => app.results.length);
      if (offeredIn.has(game)) return false;
      const button = ann.locator('#GameB12');
      if (!(await button.isVisible()) || !(await button.isEnabled())) return false;
      if (!(await ann.evaluate(() => app.state.status.startsWith('Your turn: roll or double')))) return false;
      offeredIn.add(game);
      await button.click();
      offers++;
      return true;
    },
    // Bob's plug-in asks him; he drops, after checking that the board takes no input.
    onDialog: async (page, hint) => {
      const label = hint.elements.find((e) => e.name === 'Label1');
      if (page !== bob || !label || !/opponent double/i.test(label.caption)) return false;
      if (questions++ === 0) await site.shoot(bob, shots, 'backgammon-double-offered-bob');
      const before = await bob.evaluate(() => app.state.status);
      await site.click(bob, 300, 400);  // on the board, under the question
      await bob.waitForTimeout(300);
      const after = await bob.evaluate(() => [app.state.status, app.state.modal]);
      assert.deepStrictEqual(after, [before, true], 'the board is blocked while the question is open');
      const no = site.dialogButton(hint, 'Bcancel');
      await site.click(bob, no.x, no.y);
      return true;
    },
  });
  await site.shoot(ann, shots, 'backgammon-double-end-ann');
  assert.ok(offers >= 1 && questions >= 1, `doubles offered ${offers}, questions ${questions}`);
  // Bob drops every double, but the Crawford game is played out.
  const result = await bob.evaluate(() => app.results.at(-1));
  assert.match(result, /(Ann|Bob) [2-9]/);
});

test('chess: a fool\'s mate with running clocks, a filling move list and a watcher', async () => {
  const { Ann: ann, Bob: bob, Eve: eve } = pages;
  for (const page of [ann, bob, eve]) await site.toLobby(page);
  const number = await site.invite(ann, bob, { game: 'chess', minutes: 3, seconds: 0, summary: /From Ann, 3min/ });
  await site.watch(eve, number);
  await site.chessMove(ann, 'f2f3');
  // Black's clock runs on both players' pages while Bob thinks.
  const clocks = async (page) => page.evaluate(() => [1, 2].map((n) => document.getElementById(`clock${n}`).textContent));
  const [annBefore, bobBefore] = [await clocks(ann), await clocks(bob)];
  await ann.waitForTimeout(2200);
  const [annAfter, bobAfter] = [await clocks(ann), await clocks(bob)];
  assert.notStrictEqual(annAfter[1], annBefore[1], `Black's clock runs on Ann's page: ${annBefore} -> ${annAfter}`);
  assert.notStrictEqual(bobAfter[1], bobBefore[1], `and on Bob's: ${bobBefore} -> ${bobAfter}`);
  assert.strictEqual(annAfter[0], annBefore[0], 'White\'s clock stands');
  await site.shoot(bob, shots, 'chess-mate-clock-bob');
  await site.chessMove(bob, 'e7e5');
  await site.chessMove(ann, 'g2g4');
  await site.chessMove(bob, 'd8h4');
  for (const page of [ann, bob, eve]) await page.waitForFunction(() => app.results.length > 0);
  for (const [name, page] of Object.entries({ ann, bob, eve })) await site.shoot(page, shots, `chess-mate-end-${name}`);
  const rows = await eve.evaluate(() => [...document.querySelectorAll('#moves tbody tr')].map((r) => [...r.cells].map((c) => c.textContent).join(' ').trim()));
  assert.strictEqual(rows.length, 2, 'the watcher\'s move list');
  assert.match(rows.join(' / '), /^1 f3 e5 \/ 2 g4 \u2655h4/, 'the watcher\'s move list');
  assert.deepStrictEqual(await ann.evaluate(() => app.results), ['0-1']);
  // The plug-in's sounds reach the page, which fetches them from Ann's host folder.
  const sounds = await ann.evaluate(async () => Promise.all(app.sounds.slice(0, 3).map(async (url) => [url, (await fetch(url)).status])));
  assert.ok(sounds.length > 0, 'sounds were asked for');
  for (const [url, status] of sounds) assert.strictEqual(status, 200, url);
  const log = fs.readFileSync(playerFile('Bob', 'Chess', 'match.log'), 'latin1');
  assert.match(log, /Ann Bob 3Min 0-1 /);
});

test('chess: a pawn promotes through the chooser on the page', async () => {
  const { Ann: ann, Bob: bob } = pages;
  for (const page of [ann, bob]) await site.toLobby(page);
  await site.invite(ann, bob, { game: 'chess', minutes: 5, seconds: 2, summary: /5min\+2s\/move/ });
  for (const [i, move] of ['a2a4', 'b7b5', 'a4b5', 'a7a6', 'b5a6', 'c8b7', 'a6b7', 'b8c6', 'b7a8q'].entries())
    await site.chessMove(i % 2 ? bob : ann, move);
  await site.shoot(ann, shots, 'chess-promotion-ann');
  const last = await bob.evaluate(() => [...document.querySelectorAll('#moves tbody tr')].at(-1).textContent);
  assert.match(last, /bxa8=\u2655/);
  // Bob gives up with the host's Resign button and confirms in his plug-in's question; Ann's
  // plug-in asks her to accept.
  await bob.click('#GameB6');
  const seen = [];
  for (let i = 0; i < 50 && !(await bob.evaluate(() => app.results.length)); i++) {
    for (const page of [bob, ann]) {
      const hint = await page.evaluate(() => app.hint());
      seen.push(hint.elements.map((e) => `${e.name}:${e.caption}`).join(','));
      const ok = site.dialogButton(hint, 'Bok');
      if (ok) await site.click(page, ok.x, ok.y);
    }
    await bob.waitForTimeout(200);
  }
  assert.ok(await bob.evaluate(() => app.results.length), `no result; dialogs: ${[...new Set(seen)]}`);
  await ann.waitForFunction(() => app.results.length > 0);
  assert.deepStrictEqual(await ann.evaluate(() => app.results), ['99-0']);
  assert.ok(filesIn(playerFile('Ann', 'Chess'), /\.pgn$/i).length > 0,
    'Ann\'s PGN file');
});

test('bad input from a page gets an error on that page and never reaches a plug-in', async () => {
  const { Eve: eve, Ann: ann } = pages;
  const cases = [
    ['not json', /malformed JSON/],
    [JSON.stringify({ t: 'pointer', a: 'down', x: 5000, y: 1 }), /lie on the screen/],
    [JSON.stringify({ t: 'act', number: '1', code: 12 }), /in no game|not yours/],
    [JSON.stringify({ t: 'act', number: 'x', code: 12 }), /names your game/],
    [JSON.stringify({ t: 'invite', to: 'a:b', game: 'chess', minutes: 1, seconds: 0 }), /"to" must name a player/],
    [JSON.stringify({ t: 'shutdown' }), /unknown message type/],
    [JSON.stringify({ t: 'login', name: 'x'.repeat(5000) }), /too long/],
  ];
  for (const [text, expected] of cases) {
    const errors = await eve.evaluate((t) => { const n = app.errors.length; app.ws.send(t); return n; }, text);
    await eve.waitForFunction((n) => app.errors.length > n, errors);
    assert.match(await eve.evaluate(() => app.errors.at(-1)), expected, text.slice(0, 60));
  }
  // A flood of pointer moves: the excess is refused, the page stays connected.
  await ann.evaluate(() => {
    for (let i = 0; i < 600; i++) app.ws.send(JSON.stringify({ t: 'pointer', a: 'move', x: i % 800, y: 10 }));
  });
  await ann.waitForFunction(() => app.errors.some((e) => /too many messages/.test(e)));
  await ann.waitForTimeout(1100);
  const alive = await ann.evaluate(() => app.hint());
  assert.strictEqual(alive.t, 'hint', 'the page still talks to its host');
});
