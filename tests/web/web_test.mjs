// The web pages in headless Chromium. Each test runs a program headless
// with a key script first, then loads its page from a server on 127.0.0.1
// and does the same things in the browser: before each key, and when the
// program ends, the canvas must show, pixel for pixel, what the renderer
// draws from the headless snapshot for that moment (in one of its blink
// phases), at the scale and place the page's size gives.
//
//   node web_test.mjs PAGES PACKVIEW APPGEN WEB_LOOKS DEMO
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, existsSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {servePages} from './page_server.mjs';

const [pagesDir, packview, appgen, webLooks, demoDir] = process.argv.slice(2);
const patience = 20000;  // ms for the canvas to show a look
const work = mkdtempSync(join(tmpdir(), 'krv-web-'));
let server, browser;

before(async () => {
  server = await servePages({'/': pagesDir, '/looks/': work});
  browser = await puppeteer.launch({
    executablePath: process.env.KRV_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, {recursive: true, force: true});
});

// Splits a key script into its tokens (quoted text may hold blanks).
function tokensOf(script) {
  return script.match(/"(?:[^"\\]|\\.)*"|\S+/g);
}

// The headless run of the same keys: its snapshots drawn as looks under
// /looks/NAME/, and what it wrote into its directory.
function runHeadless(name, binary, script, cwd) {
  const snapshots = join(work, name + '-snapshots');
  const looks = join(work, name);
  for (const dir of [snapshots, looks]) spawnSync('mkdir', ['-p', dir]);
  const run = spawnSync(binary, [], {
    cwd,
    env: {...process.env, KRV_FRONTEND: 'headless', KRV_KEYS: script, KRV_SNAPSHOTS: snapshots},
  });
  assert.equal(run.status, 0, `headless ${name}: ${run.stderr}`);
  const drawn = spawnSync(webLooks, [snapshots, looks]);
  assert.equal(drawn.status, 0, `web_looks: ${drawn.stderr}`);
  const numbers = [...new Set(readdirSync(looks).map((f) => f.slice(0, 4)))].sort();
  return numbers.map((n) => readdirSync(looks).filter((f) => f.startsWith(n + '-')).map((f) => `/looks/${name}/${f}`));
}

// Waits until the canvas shows one of the looks, 720 x 400 dots drawn at
// `scale` [across, down] with its top left at `at`, black all around.
// Empty when it does, else how the last look at it differed.
async function awaitLooks(page, looks, scale, at) {
  return page.evaluate(async (looks, scale, at, patience) => {
    const pictures = await Promise.all(looks.map(async (url) => new Uint8Array(await (await fetch(url)).arrayBuffer())));
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const width = 720, height = 400;
    const differences = (shown, picture, enough) => {
      let count = 0;
      for (let y = 0; y < canvas.height && count < enough; ++y) {
        for (let x = 0; x < canvas.width; ++x) {
          const dx = x - at[0], dy = y - at[1];
          const inside = dx >= 0 && dy >= 0 && dx < width * scale[0] && dy < height * scale[1];
          const from = inside ? (Math.floor(dy / scale[1]) * width + Math.floor(dx / scale[0])) * 4 : -1;
          const to = (y * canvas.width + x) * 4;
          for (let c = 0; c < 3; ++c) {
            if (shown[to + c] !== (from < 0 ? 0 : picture[from + c])) {
              ++count;
              break;
            }
          }
        }
      }
      return count;
    };
    const end = performance.now() + patience;
    let shown;
    do {
      shown = context.getImageData(0, 0, canvas.width, canvas.height).data;
      if (pictures.some((picture) => differences(shown, picture, 1) === 0)) return '';
      await new Promise((resolve) => setTimeout(resolve, 20));
    } while (performance.now() < end);
    const closest = Math.min(...pictures.map((picture) => differences(shown, picture, Infinity)));
    return `${closest} pixels differ from the nearest blink phase, in a canvas of ${canvas.width} x ${canvas.height}`;
  }, looks, scale, at, patience);
}

// Does in the page what a token of the key script does.
async function perform(page, token, scale) {
  const named = {
    Enter: 'Enter', Esc: 'Escape', Space: 'Space', Backspace: 'Backspace', Tab: 'Tab', Up: 'ArrowUp',
    Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End', PgUp: 'PageUp',
    PgDn: 'PageDown',
  };
  if (token.startsWith('"')) {
    await page.keyboard.type(JSON.parse(token));
  } else if (named[token] || /^F\d+$/.test(token)) {
    await page.keyboard.press(named[token] || token);
  } else if (token === 'Ctrl+Home' || token === 'Ctrl+End' || token === 'Break') {
    await page.keyboard.down('Control');
    await page.keyboard.press(token === 'Break' ? 'KeyC' : token.slice(5));
    await page.keyboard.up('Control');
  } else if (token === 'mouse:left' || token === 'mouse:right') {
    const button = token.slice(6);
    await page.mouse.down({button});
    await page.mouse.up({button});
  } else if (token.startsWith('mouse:')) {
    const [columns, rows] = token.slice(6).split(',').map(Number);
    page.pointer.x += columns * 9 * scale[0];
    page.pointer.y += rows * 16 * scale[1];
    await page.mouse.move(page.pointer.x, page.pointer.y);
  } else {
    throw new Error(`no gesture for ${token}`);
  }
}

// Opens the page at a viewport of that size with the picture expected at
// `scale` and `at`, puts the mouse pointer on the picture's top left cell.
async function openPage(name, viewport, downloads) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.setViewport(viewport);
  if (downloads) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  }
  await page.goto(`${server.url}/${name}.html`);
  return page;
}

// Runs the key script in the page, comparing the canvas with the headless
// run's looks before each token and at the end; returns the page.
async function playScript(page, script, looks, scale, at) {
  const tokens = tokensOf(script);
  assert.equal(looks.length, tokens.length + 1, 'a snapshot for each token and one at the end');
  page.pointer = {x: at[0] + 4 * scale[0], y: at[1] + 8 * scale[1]};
  await page.mouse.move(page.pointer.x, page.pointer.y);
  for (let i = 0; i <= tokens.length; ++i) {
    const problem = await awaitLooks(page, looks[i], scale, at);
    assert.equal(problem, '', `before ${tokens[i] ?? 'the end'} (snapshot ${i + 1}): ${problem}`);
    if (i < tokens.length) await perform(page, tokens[i], scale);
  }
  await page.waitForFunction(() => Module.krv.ended !== null, {timeout: patience});
  assert.equal(await page.evaluate(() => Module.krv.ended), 0);
  assert.deepEqual(page.errors, []);
}

test('packview: the title fades in with the list, a file plays, Esc ends it', async () => {
  const script = 'Space Down Down Enter Space Up Enter Space Esc';
  const looks = runHeadless('packview-keys', packview, script, demoDir);
  const page = await openPage('packview', {width: 1600, height: 1250});
  const firstLight = await page.waitForFunction(() => Module.krv.firstLight, {timeout: patience});
  console.log(`# packview: the title screen's fade began ${Math.round(await firstLight.jsonValue())} ms after the page's load`);
  await playScript(page, script, looks, [2, 3], [80, 25]);
  await page.close();
});

test('packview: the mouse moves the highlight and plays, its right button leaves', async () => {
  const script = 'mouse:0,3 mouse:left Space mouse:0,-1 mouse:right';
  const looks = runHeadless('packview-mouse', packview, script, demoDir);
  const page = await openPage('packview', {width: 1000, height: 700});
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

test('appgen: the artist form filled in; the file comes as a download, as the program writes it', async () => {
  const answers = ['Cinder', 'Ash Hollow', '555-0123', 'ANSi', 'Korvane', '', 'I draw', '', '', '', '',
                   'Fens', '', '3 hours'];
  const script = ['"1"', ...answers.flatMap((a) => (a ? [JSON.stringify(a), 'Enter'] : ['Enter'])), '"4"'].join(' ');
  const native = join(work, 'appgen-drive');
  spawnSync('mkdir', ['-p', native]);
  const looks = runHeadless('appgen', appgen, script, native);
  const downloads = join(work, 'downloads');
  const page = await openPage('appgen', {width: 1000, height: 700}, downloads);
  await playScript(page, script, looks, [1, 1], [140, 150]);
  const file = join(downloads, 'ARTIST.APP');
  const end = Date.now() + patience;
  while (!existsSync(file) && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 50));
  assert.ok(existsSync(file), 'ARTIST.APP downloaded');
  assert.deepEqual(readFileSync(file), readFileSync(join(native, 'ARTIST.APP')));
  await page.close();
});
