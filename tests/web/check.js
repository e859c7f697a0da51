// The web page in headless Chromium, as a phone would show it: it reaches the menu, takes a tap on
// Part 1, goes back through the browser's history (the phone's back key), picks a difficulty (a
// save), starts the Prologue and shows it; then a reload shows the saved difficulty came back from
// IndexedDB. Any error in the console fails the run, and so does a scene built without its pictures.
// Each step leaves a screenshot in --shots.
//
// Unless told not to (--hold no, as the bench does), the check holds back the download of the menu's
// pictures and then the Prologue's for a few seconds, well past the frames a scene switch waits for
// decoding, and expects the intro and then the menu to wait for them: a scene's load waits for
// pictures still downloading, and only for its own (the menu shows while the Prologue's are held).
//
//   node tests/web/check.js --url http://127.0.0.1:PORT/ --shots DIR [--chromium PATH]
//                           [--network 4g|3g|none] [--phone large|small] [--lang ja] [--json FILE]
//                           [--all yes: also wait for every tune, for the bench's total] [--hold no]
//
// The game is read through the page's probe (tools/web/main.cpp): the expressions of automation's
// print (docs/automation.md) and the screen position of an object a player would touch.
//
// The Prologue: today a placeholder showing its name; once the story scene lands its first line is
// read from the story's controller, as the desktop automation reads it. To check another line or
// scene, add a step below with probe() and expect() like the ones here (docs/web.md).
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
// The field that holds the story's line on screen; the Prologue's first line must reach it.
const FIRST_LINE = process.env.VALDORRA_WEB_FIRST_LINE || 'Story1Controller.Txt_Talk.text';
const WebSocket = require('/usr/share/nodejs/ws');

const args = { url: '', shots: '', chromium: 'chromium', network: 'none', phone: 'large', lang: '', json: '', all: 'no',
  hold: 'yes' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in args)) throw new Error('unknown option ' + process.argv[i]);
  args[key] = process.argv[i + 1];
}
if (!args.url || !args.shots) {
  console.error('usage: check.js --url URL --shots DIR [--chromium PATH] [--network 4g|3g|none] [--phone large|small] [--lang CODE] [--json FILE]');
  process.exit(2);
}
fs.mkdirSync(args.shots, { recursive: true });

// Mobile networks, by their numbers: a good 4G link, and a weak one (a crowded cell, a train).
const NETWORKS = {
  '4g': { latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 },
  '3g': { latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
};
// Phones, portrait: a common large one, 412 × 915 CSS pixels at 2.625 device pixels each
// (1081 × 2402: it gets the 1.5 pictures), and a small one, 360 × 780 at 2 (720 × 1560: the
// canvas shows at one device pixel per unit, so it gets the lighter pictures).
const PHONES = {
  large: { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true },
  small: { width: 360, height: 780, deviceScaleFactor: 2, mobile: true },
};
const PHONE = PHONES[args.phone];
if (!PHONE) throw new Error('unknown phone ' + args.phone);
let passed = 0, failed = 0;
const errors = [];
const pageError = (text) => {
  errors.push(text);
  console.log('     (page error) ' + text);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => {
      let body = '';
      res.on('data', (d) => (body += d));
      res.on('end', () => resolve(body));
    }).on('error', reject);
  });
}

async function startChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'valdorra-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--remote-debugging-port=0',
    '--autoplay-policy=user-gesture-required', '--use-gl=angle', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', `--window-size=${PHONE.width},${PHONE.height}`];
  if (args.lang) flags.push('--lang=' + args.lang, '--accept-lang=' + args.lang);
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const proc = spawn(args.chromium, flags.concat(['about:blank']), { stdio: ['ignore', 'ignore', 'pipe'] });
  // However the check ends (a failure, a signal, a closed output), the browser ends with it.
  process.on('exit', () => {
    proc.kill();
    try {
      fs.rmSync(profile, { recursive: true, force: true });
    } catch (e) {
      // Chromium's helpers may still hold it; the system's temporary folder takes it in time.
    }
  });
  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP', 'SIGPIPE']) process.on(signal, () => process.exit(1));
  process.stdout.on('error', () => process.exit(1));
  let log = '';
  proc.stderr.on('data', (d) => (log += d));
  const portFile = path.join(profile, 'DevToolsActivePort');
  for (let i = 0; i < 300 && !fs.existsSync(portFile); i++) await sleep(100);
  if (!fs.existsSync(portFile)) throw new Error('Chromium did not start:\n' + log);
  await sleep(100);
  const port = fs.readFileSync(portFile, 'utf8').split('\n')[0];
  const targets = JSON.parse(await get(`http://127.0.0.1:${port}/json/list`));
  const page = targets.find((t) => t.type === 'page');
  return { proc, profile, wsUrl: page.webSocketDebuggerUrl };
}

class Cdp {
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.waiting = new Map();
    this.handlers = new Map();
    ws.on('message', (m) => {
      const msg = JSON.parse(m);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(msg.error.message));
        else resolve(msg.result);
      } else if (msg.method && this.handlers.has(msg.method)) {
        for (const h of this.handlers.get(msg.method)) h(msg.params);
      }
    });
  }
  send(method, params = {}) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  on(method, handler) {
    if (!this.handlers.has(method)) this.handlers.set(method, []);
    this.handlers.get(method).push(handler);
  }
}

async function main() {
  const chromium = await startChromium();
  const ws = new WebSocket(chromium.wsUrl, { perMessageDeflate: false });
  await new Promise((r, j) => { ws.on('open', r); ws.on('error', j); });
  const cdp = new Cdp(ws);

  // Every error the page reports: console.error (the game's stderr goes there), uncaught exceptions,
  // failed loads and the browser's own error entries.
  cdp.on('Runtime.consoleAPICalled', (p) => {
    const text = p.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
    if (p.type === 'error' || p.type === 'assert') pageError('console.error: ' + text);
    // The engine's scene loader names a picture it could not find, and a scene it refused.
    else if (p.type === 'warning' && /no picture|could not be loaded/.test(text)) pageError('console.warn: ' + text);
    else if (p.type === 'warning') console.log('  (page warning) ' + text);
  });
  cdp.on('Runtime.exceptionThrown', (p) => pageError('exception: ' + (p.exceptionDetails.exception
    ? p.exceptionDetails.exception.description : p.exceptionDetails.text)));
  cdp.on('Log.entryAdded', (p) => { if (p.entry.level === 'error') pageError('log: ' + p.entry.text + ' ' + (p.entry.url || '')); });

  // What crossed the network, in bytes as transferred.
  const transfers = new Map();
  let transferred = 0;
  cdp.on('Network.responseReceived', (p) => transfers.set(p.requestId, { url: p.response.url, bytes: 0 }));
  cdp.on('Network.loadingFinished', (p) => {
    transferred += p.encodedDataLength;
    if (transfers.has(p.requestId)) transfers.get(p.requestId).bytes = p.encodedDataLength;
  });

  await cdp.send('Runtime.enable');
  await cdp.send('Log.enable');
  await cdp.send('Page.enable');
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (args.network !== 'none') {
    if (!NETWORKS[args.network]) throw new Error('unknown network ' + args.network);
    await cdp.send('Network.emulateNetworkConditions', Object.assign({ offline: false }, NETWORKS[args.network]));
  }
  await cdp.send('Emulation.setDeviceMetricsOverride', PHONE);

  // Downloads held back until released: the packs of a scene's pictures, by the scene's name.
  const held = new Map();  // scene → { requests: [ids], released }
  const HELD_SCENES = args.hold === 'yes' ? ['02.Menu', '00.Prologue'] : [];
  for (const scene of HELD_SCENES) held.set(scene, { requests: [], released: false });
  const sceneOfPack = (url) => HELD_SCENES.find((scene) => url.includes('/' + scene + '-') && url.endsWith('.data'));
  cdp.on('Fetch.requestPaused', (p) => {
    const scene = sceneOfPack(p.request.url);
    if (scene && !held.get(scene).released) held.get(scene).requests.push(p.requestId);
    else cdp.send('Fetch.continueRequest', { requestId: p.requestId });
  });
  const release = async (scene) => {
    const h = held.get(scene);
    h.released = true;
    for (const id of h.requests.splice(0)) await cdp.send('Fetch.continueRequest', { requestId: id });
  };
  if (HELD_SCENES.length) {
    await cdp.send('Fetch.enable', { patterns: HELD_SCENES.map((scene) => ({ urlPattern: `*/${scene}-*.data`, requestStage: 'Request' })) });
  }
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

  const evaluate = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(expression + ': ' + r.exceptionDetails.text);
    return r.result.value;
  };
  // The game's own view of itself (docs/automation.md's expressions).
  const probe = (expr) => evaluate(`typeof Module !== 'undefined' && Module.calledRun && Module.ccall
      ? Module.ccall('valdorra_eval', 'string', ['string'], [${JSON.stringify(expr)}]) : 'error: not started'`);
  const expect = async (what, expr, want) => {
    const got = await probe(expr);
    if (got === want) {
      passed++;
      console.log(`ok   ${what} (${expr} = ${got})`);
    } else {
      failed++;
      console.log(`FAIL ${what}: ${expr} is ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
    }
    return got === want;
  };
  const waitFor = async (what, expr, want, seconds) => {
    const end = Date.now() + seconds * 1000;
    let got;
    while (Date.now() < end) {
      got = await probe(expr);
      if (got === want) break;
      await sleep(50);
    }
    if (got === want) {
      passed++;
      console.log(`ok   ${what} (${expr} = ${got})`);
      return true;
    }
    failed++;
    console.log(`FAIL ${what}: ${expr} stayed ${JSON.stringify(got)}, waited ${seconds} s for ${JSON.stringify(want)}`);
    return false;
  };
  let shot = 0;
  const screenshot = async (name) => {
    const r = await cdp.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(args.shots, `${String(++shot).padStart(2, '0')}-${name}.png`);
    fs.writeFileSync(file, Buffer.from(r.data, 'base64'));
    console.log('     screenshot ' + file);
  };
  // A finger's tap where a player would touch the object.
  const tap = async (target) => {
    const at = await evaluate(`Module.ccall('valdorra_locate', 'string', ['string'], [${JSON.stringify(target)}])`);
    if (at.startsWith('error')) {
      failed++;
      console.log(`FAIL tap ${target}: ${at}`);
      return false;
    }
    const [x, y] = at.split(',').map(Number);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await sleep(60);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return true;
  };
  const firstFrame = () => evaluate(`(performance.getEntriesByName('valdorra-first-frame')[0] || {}).startTime || 0`);
  const timings = {};

  await cdp.send('Page.navigate', { url: args.url });
  // The intro: the first frame, then its loading text while the pictures arrive.
  const started = Date.now();
  while (Date.now() - started < 120000 && !(await firstFrame())) await sleep(50);
  timings.firstFrameMs = Math.round(await firstFrame());
  timings.bytesAtFirstFrame = transferred;
  await waitFor('the intro comes first', 'scene', '01.Intro', 5);
  await sleep(300);
  await screenshot('intro');
  const audioBefore = await evaluate(`Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'`);

  if (held.has('02.Menu')) {
    // The intro asks for the menu 2.6 s in; a switch waits 45 frames at most for decoding.
    while ((await evaluate('performance.now()')) < timings.firstFrameMs + 5000) await sleep(100);
    const asked = held.get('02.Menu').requests.length > 0;
    if (asked) {
      passed++;
      console.log('ok   the menu\'s pictures are asked for during the intro (and held back)');
    } else {
      failed++;
      console.log('FAIL the menu\'s pictures were not asked for during the intro');
    }
    await expect('the intro waits for the menu\'s pictures still downloading', 'scene', '01.Intro');
    await release('02.Menu');
  }
  await waitFor('the menu follows once its pictures are in', 'scene', '02.Menu', args.network === 'none' ? 30 : 300);
  timings.menuMs = Math.round(await evaluate('performance.now()'));
  timings.bytesAtMenu = transferred;
  await sleep(1500);
  await screenshot('menu');

  // Part 1: the chapter list opens on a tap, with the first tap starting the audio.
  await tap('Canvas/Part1');
  await waitFor('a tap on Part 1 opens its list', 'Singleton.bShowListPopup1', 'true', 5);
  await sleep(200);
  const audioAfter = await evaluate(`Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'`);
  // (Headless Chromium may let audio run before any touch; a phone's browser holds it until one.)
  if (audioAfter === 'running') {
    passed++;
    console.log(`ok   the audio runs after the first touch (${audioBefore} before it)`);
  } else {
    failed++;
    console.log(`FAIL the audio did not start on the first touch: ${audioAfter}`);
  }
  await sleep(600);
  await screenshot('part1-list');

  // The browser's back (a phone's back key) closes the list as the game's back key does.
  await evaluate('history.back()');
  await waitFor('the browser\'s back closes the list', 'Singleton.bShowListPopup1', 'false', 5);
  await expect('and the game stays on the menu', 'scene', '02.Menu');
  await sleep(300);
  await tap('Canvas/Part1');
  await waitFor('the list opens again', 'Singleton.bShowListPopup1', 'true', 5);
  await sleep(700);

  // A difficulty: the game saves it at once, which the page copies to IndexedDB.
  await tap('Canvas/List1/Window/Normal');
  await waitFor('a tap on Normal sets the mode', 'Singleton.iMode', '1', 5);
  await expect('and saves it', 'prefs.saved.Mode', '1');

  const startTapped = Date.now();
  await tap('Canvas/List1/Window/Start');
  if (held.has('00.Prologue')) {
    // The list closes in 0.4 s; then the load would have given up after 45 frames.
    await sleep(2500);
    await expect('Start waits for the Prologue\'s pictures still downloading', 'scene', '02.Menu');
    await expect('with the list\'s backdrop over the menu', 'Part1Controller.GO_Panel.active', 'true');
    await screenshot('prologue-loading');
    await release('00.Prologue');
  }
  await waitFor('Start loads the Prologue', 'scene', '00.Prologue', args.network === 'none' ? 10 : 120);
  timings.prologueWaitMs = Date.now() - startTapped;
  await sleep(1500);
  // Its first line once the story scene is built; until then the placeholder's name.
  if (!(await probe('PlaceholderController.Txt_Name.text')).startsWith('error')) {
    await expect('the Prologue (a placeholder for now) shows its name', 'PlaceholderController.Txt_Name.text', '00.Prologue');
  } else {
    const end = Date.now() + 10000;
    let line = '';
    while (Date.now() < end && !(line = await probe(FIRST_LINE)).length) await sleep(100);
    if (line.length && !line.startsWith('error')) {
      passed++;
      console.log(`ok   the Prologue shows its first line (${FIRST_LINE} = ${line})`);
    } else {
      failed++;
      console.log(`FAIL the Prologue shows no first line: ${FIRST_LINE} is ${JSON.stringify(line)}`);
    }
  }
  await screenshot('prologue');

  // The bench's total: everything the page ever downloads, the tunes included.
  if (args.all === 'yes') {
    const end = Date.now() + 900000;
    while (Date.now() < end && !(await evaluate('!!Module.valdorraStreamedDone'))) await sleep(200);
    timings.allMs = Math.round(await evaluate('performance.now()'));
    timings.bytesAll = transferred;
  }
  // When each scene's pictures were in, from the page's navigation start.
  timings.picturesInMs = await evaluate(`(() => {
    const out = {};
    for (const e of performance.getEntriesByType('resource')) {
      const m = /\\/([^/]+)-[0-9.]+\\.[0-9a-f]{10}\\.data$/.exec(e.name);
      if (m) out[m[1]] = Math.round(e.responseEnd);
    }
    return out;
  })()`);
  const byKind = {};
  for (const t of transfers.values()) {
    const kind = /\.data$/.test(t.url) ? 'packs' : /\.ogg$/.test(t.url) ? 'tunes' : /\.wasm$/.test(t.url) ? 'wasm' : 'page';
    byKind[kind] = (byKind[kind] || 0) + t.bytes;
  }

  // A reload is a new start of the game: the difficulty comes back from IndexedDB.
  if (HELD_SCENES.length) await cdp.send('Fetch.disable');
  await cdp.send('Page.reload', { ignoreCache: true });
  await sleep(500);
  await waitFor('after a reload the game starts again', 'scene', '01.Intro', 60);
  await expect('with the saved difficulty', 'Singleton.iMode', '1');
  await screenshot('reloaded');

  if (errors.length) console.log(`FAIL ${errors.length} errors on the page`);
  failed += errors.length;
  const mb = (b) => (b / 1e6).toFixed(2) + ' MB';
  console.log(`     first frame ${timings.firstFrameMs} ms after ${mb(timings.bytesAtFirstFrame)}; menu at ${timings.menuMs} ms after ${mb(timings.bytesAtMenu)}` +
    ` (network: ${args.network})`);
  timings.density = await evaluate('Module.valdorraPictureDensity');
  if (args.json) {
    fs.writeFileSync(args.json, JSON.stringify(Object.assign({ network: args.network, phone: args.phone, byKind }, timings), null, 1));
  }

  ws.close();
  chromium.proc.kill();
  await new Promise((r) => chromium.proc.once('exit', r));
  // Chromium's helpers may still be writing the profile for a moment after it exits.
  for (let i = 0; i < 20; i++) {
    try {
      fs.rmSync(chromium.profile, { recursive: true, force: true });
      break;
    } catch (e) {
      await sleep(100);
    }
  }
  console.log(`web check: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error('web check: ' + e.stack);
  console.log(`web check: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
