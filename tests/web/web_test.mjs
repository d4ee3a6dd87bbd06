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
import {chmodSync, mkdtempSync, mkdirSync, readdirSync, readFileSync, existsSync, rmSync, utimesSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {deflateRawSync, inflateSync} from 'node:zlib';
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

// A zip archive of `files` ({path, bytes, stamp: [year, month, day, hour,
// minute, second], deflate}), each stored or deflated as it says.
function zipOf(files) {
  const crc32 = (bytes) => {
    let c = 0xFFFFFFFF;
    for (const byte of bytes) {
      c ^= byte;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    }
    return (c ^ 0xFFFFFFFF) >>> 0;
  };
  const locals = [], central = [];
  let offset = 0;
  for (const file of files) {
    const name = Buffer.from(file.path);
    const data = file.deflate ? deflateRawSync(file.bytes) : file.bytes;
    const [year, month, day, hour, minute, second] = file.stamp;
    const fields = (header) => {
      header.writeUInt16LE(file.deflate ? 8 : 0, 0);
      header.writeUInt16LE(hour << 11 | minute << 5 | second >> 1, 2);
      header.writeUInt16LE((year - 1980) << 9 | month << 5 | day, 4);
      header.writeUInt32LE(crc32(file.bytes), 6);
      header.writeUInt32LE(data.length, 10);
      header.writeUInt32LE(file.bytes.length, 14);
      header.writeUInt16LE(name.length, 18);
      return header;
    };
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034B50, 0);
    fields(local.subarray(8)).copy(local, 8);
    locals.push(local, name, data);
    const entry = Buffer.alloc(46);
    entry.writeUInt32LE(0x02014B50, 0);
    fields(entry.subarray(10));
    entry.writeUInt32LE(offset, 42);
    central.push(entry, name);
    offset += local.length + name.length + data.length;
  }
  const directory = Buffer.concat(central);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054B50, 0);
  end.writeUInt16LE(files.length, 8);
  end.writeUInt16LE(files.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

// Splits a key script into its tokens (quoted text may hold blanks).
function tokensOf(script) {
  return script.match(/"(?:[^"\\]|\\.)*"|\S+/g);
}

// The headless run of the same keys: its snapshots drawn as looks under
// /looks/NAME/, and what it wrote into its directory.
function runHeadless(name, binary, script, cwd, args = []) {
  const snapshots = join(work, name + '-snapshots');
  const looks = join(work, name);
  for (const dir of [snapshots, looks]) spawnSync('mkdir', ['-p', dir]);
  const run = spawnSync(binary, args, {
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

// Waits until the canvas has shown every one of the looks, one after
// another, as blinking goes on. Empty when it has, else which it has not.
async function awaitEveryLook(page, looks, scale, at) {
  return page.evaluate(async (looks, scale, at, patience) => {
    const pictures = await Promise.all(looks.map(async (url) => new Uint8Array(await (await fetch(url)).arrayBuffer())));
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const width = 720, height = 400;
    const same = (shown, picture) => {
      for (let y = 0; y < height * scale[1]; ++y) {
        for (let x = 0; x < width * scale[0]; ++x) {
          const from = (Math.floor(y / scale[1]) * width + Math.floor(x / scale[0])) * 4;
          const to = ((y + at[1]) * canvas.width + x + at[0]) * 4;
          if (shown[to] !== picture[from] || shown[to + 1] !== picture[from + 1] || shown[to + 2] !== picture[from + 2]) {
            return false;
          }
        }
      }
      return true;
    };
    const seen = pictures.map(() => false);
    const end = performance.now() + patience;
    while (seen.includes(false) && performance.now() < end) {
      const shown = context.getImageData(0, 0, canvas.width, canvas.height).data;
      pictures.forEach((picture, i) => { seen[i] = seen[i] || same(shown, picture); });
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    const missing = seen.flatMap((was, i) => (was ? [] : [looks[i]]));
    return missing.length ? `of ${looks.length} looks, not shown: ${missing.join(' ')}` : '';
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
  } else if (token.startsWith('Ctrl+') || token === 'Break') {
    await page.keyboard.down('Control');
    await page.keyboard.press(token === 'Break' ? 'KeyC' : named[token.slice(5)] || token.slice(5));
    await page.keyboard.up('Control');
  } else if (token === 'mouse:wheelup' || token === 'mouse:wheeldown') {
    await page.mouse.wheel({deltaY: token === 'mouse:wheelup' ? -100 : 100});
  } else if (token === 'mouse:wheelleft' || token === 'mouse:wheelright') {
    await page.mouse.wheel({deltaX: token === 'mouse:wheelleft' ? -100 : 100});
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

// Opens the page (a path on the server) in a viewport of that size; the
// files it hands out as downloads go to `downloads`.
async function openPage(path, viewport, downloads) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.setViewport(viewport);
  if (downloads) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  }
  await page.goto(`${server.url}/${path}`);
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
  const page = await openPage('packview.html', {width: 1600, height: 1250});
  const firstLight = await page.waitForFunction(() => Module.krv.firstLight, {timeout: patience});
  console.log(`# packview: the title screen's fade began ${Math.round(await firstLight.jsonValue())} ms after the page's load`);
  await playScript(page, script, looks, [2, 3], [80, 25]);
  await page.close();
});

test('packview: the mouse moves the highlight and plays, its right button leaves', async () => {
  const script = 'mouse:0,3 mouse:left Space mouse:0,-1 mouse:right';
  const looks = runHeadless('packview-mouse', packview, script, demoDir);
  const page = await openPage('packview.html', {width: 1000, height: 700});
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

test('packview: blinking art and the cursor go through every phase at the prompt', async () => {
  const script = 'Down Down Down Enter Space Esc';
  const looks = runHeadless('packview-blink', packview, script, demoDir);
  const page = await openPage('packview.html', {width: 1000, height: 700});
  const tokens = tokensOf(script);
  for (let i = 0; i <= tokens.length; ++i) {
    const problem = await awaitLooks(page, looks[i], [1, 1], [140, 150]);
    assert.equal(problem, '', `before ${tokens[i] ?? 'the end'} (snapshot ${i + 1}): ${problem}`);
    if (tokens[i] === 'Space') {
      assert.ok(looks[i].length > 2, 'the played art blinks and the cursor shows');
      const missing = await awaitEveryLook(page, looks[i], [1, 1], [140, 150]);
      assert.equal(missing, '', `at the prompt: ${missing}`);
    }
    if (i < tokens.length) await perform(page, tokens[i], [1, 1]);
  }
  await page.close();
});

test('packview: the picture is placed anew, at the scale the page then allows, whenever it changes size', async () => {
  const script = 'Esc';
  const looks = runHeadless('packview-sizes', packview, script, demoDir);
  const page = await openPage('packview.html', {width: 1600, height: 1250});
  // [viewport, scale across and down, top left] in the canvas's pixels.
  const layouts = [
    [{width: 1600, height: 1250}, [2, 3], [80, 25]],
    [{width: 1000, height: 700}, [1, 1], [140, 150]],
    [{width: 700, height: 300}, [1, 1], [-10, -50]],
    [{width: 2200, height: 1700}, [3, 4], [20, 50]],
  ];
  for (const [viewport, scale, at] of layouts) {
    await page.setViewport(viewport);
    const problem = await awaitLooks(page, looks[0], scale, at);
    assert.equal(problem, '', `${JSON.stringify(viewport)}: ${problem}`);
  }
  await page.close();
  // Two device pixels to a CSS pixel: the canvas has the device's pixels.
  const sharp = await openPage('packview.html', {width: 1000, height: 700, deviceScaleFactor: 2});
  const problem = await awaitLooks(sharp, looks[0], [2, 3], [280, 100]);
  assert.equal(problem, '', `two device pixels a pixel: ${problem}`);
  await sharp.close();
});

test('appgen: the artist form filled in; the file comes as a download, as the program writes it', async () => {
  const answers = ['Cinder', 'Ash Hollow', '555-0123', 'ANSi', 'Korvane', '', 'I draw', '', '', '', '',
                   'Fens', '', '3 hours'];
  const script = ['"1"', ...answers.flatMap((a) => (a ? [JSON.stringify(a), 'Enter'] : ['Enter'])), '"4"'].join(' ');
  const native = join(work, 'appgen-drive');
  spawnSync('mkdir', ['-p', native]);
  const looks = runHeadless('appgen', appgen, script, native);
  const downloads = join(work, 'downloads');
  const page = await openPage('appgen.html', {width: 1000, height: 700}, downloads);
  await playScript(page, script, looks, [1, 1], [140, 150]);
  const file = join(downloads, 'ARTIST.APP');
  const end = Date.now() + patience;
  while (!existsSync(file) && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 50));
  assert.ok(existsSync(file), 'ARTIST.APP downloaded');
  assert.deepEqual(readFileSync(file), readFileSync(join(native, 'ARTIST.APP')));
  await page.close();
});

// A pack of the group's files, some stored and some deflated, in a
// directory of its own and as a zip archive served beside the looks. The
// files of the directory are read-only, as every file of an archive is.
function makePack() {
  const files = [
    {path: 'NEON.KRV', bytes: readFileSync(join(demoDir, 'NEON.KRV')), stamp: [1996, 9, 1, 12, 30, 10], deflate: true},
    {path: 'ART/NIGHTSKY.KRV', bytes: readFileSync(join(demoDir, 'NIGHTSKY.KRV')), stamp: [1997, 1, 2, 3, 4, 6], deflate: true},
    {path: 'readme.txt', bytes: Buffer.from('Korvane pack\r\nthe readme\r\n'), stamp: [2001, 12, 24, 23, 59, 58], deflate: false},
  ];
  const dir = join(work, 'pack-files');
  rmSync(dir, {recursive: true, force: true});
  for (const file of files) {
    const path = join(dir, file.path);
    mkdirSync(dirname(path), {recursive: true});
    writeFileSync(path, file.bytes);
    chmodSync(path, 0o444);
    const [year, month, day, hour, minute, second] = file.stamp;
    const when = new Date(year, month - 1, day, hour, minute, second);
    utimesSync(path, when, when);
  }
  // A directory bears the stamp of the file that made it, the root the
  // newest of all.
  utimesSync(join(dir, 'ART'), new Date(1997, 0, 2, 3, 4, 6), new Date(1997, 0, 2, 3, 4, 6));
  utimesSync(dir, new Date(2001, 11, 24, 23, 59, 58), new Date(2001, 11, 24, 23, 59, 58));
  writeFileSync(join(work, 'pack.zip'), zipOf(files));
  return dir;
}

test('packview: a zip archive named by ?pack= is drive C: in art mode, as a directory is natively', async () => {
  const script = 'Space Enter Down Enter Space Up Enter Down Down Enter Space Esc';
  const looks = runHeadless('pack', packview, script, work, [makePack()]);
  const page = await openPage('packview.html?pack=/looks/pack.zip', {width: 1000, height: 700});
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

test('packview: the page\'s title names the piece shown in art mode and comes back at the end', async () => {
  makePack();
  const page = await openPage('packview.html?pack=/looks/pack.zip', {width: 1000, height: 700});
  const own = await page.evaluate(() => document.querySelector('title').textContent);
  const titled = (title) => page.waitForFunction((t) => document.title === t, {timeout: patience}, title);
  await titled('packview');
  // The list: ART, NEON.KRV, readme.txt.
  for (const token of ['Down', 'Down', 'Enter']) await perform(page, token, [1, 1]);
  await titled('readme.txt - packview');
  await perform(page, 'Space', [1, 1]);
  await titled('packview');
  await perform(page, 'Esc', [1, 1]);
  await page.waitForFunction(() => Module.krv.ended !== null, {timeout: patience});
  assert.equal(await page.title(), own);
  await page.close();
});

test('packview: the wheel scrolls back through a tall piece at the prompt, as natively', async () => {
  const lines = Array.from({length: 60}, (_, i) => `\x1b[1;3${i % 7 + 1}mline ${i + 1}\r\n`).join('');
  const file = {path: 'TALL.ANS', bytes: Buffer.from(lines), stamp: [1996, 5, 3, 20, 15, 0], deflate: true};
  const dir = join(work, 'tall-files');
  mkdirSync(dir, {recursive: true});
  writeFileSync(join(dir, file.path), file.bytes);
  const when = new Date(1996, 4, 3, 20, 15, 0);
  utimesSync(join(dir, file.path), when, when);
  utimesSync(dir, when, when);
  writeFileSync(join(work, 'tall.zip'), zipOf([file]));
  const script = 'Enter mouse:wheelup mouse:wheelup mouse:wheeldown Space Esc';
  const looks = runHeadless('tall', packview, script, work, [dir]);
  const page = await openPage('packview.html?pack=/looks/tall.zip', {width: 1000, height: 700});
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

test('packview: a wide piece is viewed across with the keys and the horizontal wheel, as natively', async () => {
  const lines = Array.from({length: 30}, (_, i) =>
    Array.from({length: 150}, (_, c) => String.fromCharCode(c % 10 ? 48 + i % 10 : 65 + c / 10)).join('')).join('\r\n');
  const record = Buffer.alloc(128);
  record.write('SAUCE00', 0, 'latin1');
  record[94] = 1;  // character art
  record[95] = 1;
  record.writeUInt16LE(160, 96);  // its width
  const file = {path: 'WIDE.ANS', bytes: Buffer.concat([Buffer.from(lines + '\x1a', 'latin1'), record]),
                stamp: [1996, 5, 3, 20, 15, 0], deflate: true};
  const dir = join(work, 'wide-files');
  mkdirSync(dir, {recursive: true});
  writeFileSync(join(dir, file.path), file.bytes);
  const when = new Date(1996, 4, 3, 20, 15, 0);
  utimesSync(join(dir, file.path), when, when);
  utimesSync(dir, when, when);
  writeFileSync(join(work, 'wide.zip'), zipOf([file]));
  const script = 'Enter Ctrl+Left Left mouse:wheelright mouse:wheelright Ctrl+Right mouse:wheelleft Space Esc';
  const looks = runHeadless('wide', packview, script, work, [dir]);
  const page = await openPage('packview.html?pack=/looks/wide.zip', {width: 1000, height: 700});
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

// A PNG's header, palette, texts and rows as they decode.
function pngParts(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'a PNG signature');
  const parts = {texts: [], data: []};
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') parts.header = [...data];
    if (type === 'PLTE') parts.palette = [...data];
    if (type === 'tEXt') parts.texts.push(data.toString('latin1'));
    if (type === 'IDAT') parts.data.push(data);
    at += 12 + length;
  }
  parts.rows = inflateSync(Buffer.concat(parts.data));
  delete parts.data;
  return parts;
}

test('packview: "save picture" and S at the prompt download the whole piece, as --png draws it', async () => {
  const lines = Array.from({length: 70}, (_, i) => `\x1b[3${i % 7 + 1};4${i % 3}mrow ${i + 1}\r\n`).join('');
  const record = Buffer.alloc(128, 0x20);
  record.write('SAUCE00Tall and wide', 0, 'latin1');
  record.write('Nightjar', 42, 'latin1');
  record[94] = 1;
  record[95] = 1;
  const bytes = Buffer.concat([Buffer.from(lines + '\x1a'), record]);
  const file = {path: 'TALL.ANS', bytes, stamp: [1996, 5, 3, 20, 15, 0], deflate: true};
  const dir = join(work, 'save-files');
  mkdirSync(dir, {recursive: true});
  writeFileSync(join(dir, file.path), file.bytes);
  writeFileSync(join(work, 'save.zip'), zipOf([file]));
  const native = join(work, 'save-native.png');
  const drawn = spawnSync(packview, ['-o', native, join(dir, file.path)]);
  assert.equal(drawn.status, 0, `packview -o: ${drawn.stderr}`);

  const looks = runHeadless('save', packview, 'Enter Esc Esc', work, [dir]);
  const downloads = join(work, 'save-downloads');
  const page = await openPage('packview.html?pack=/looks/save.zip', {width: 1000, height: 700}, downloads);
  assert.equal(await awaitLooks(page, looks[0], [1, 1], [140, 150]), '', 'the list');
  assert.equal(await page.evaluate(() => document.getElementById('save').hidden), true, 'no button at the list');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#save', {visible: true, timeout: patience});
  await page.click('#save');
  const saved = join(downloads, 'TALL.ANS.png');
  for (const end = Date.now() + patience; !existsSync(saved) && Date.now() < end;) await new Promise((r) => setTimeout(r, 50));
  assert.ok(existsSync(saved), 'the picture downloaded');
  const expected = pngParts(readFileSync(native));
  assert.deepEqual(pngParts(readFileSync(saved)), expected);
  assert.deepEqual(expected.texts, ['Title\0Tall and wide', 'Author\0Nightjar']);

  // S does the same and the prompt stays; any other key goes on. The
  // browser lets a page start one download on its own: the second is
  // taken where the page hands it over.
  await page.evaluate(() => {
    window.handed = null;
    Module.krv.download = async (name, blob) => { window.handed = [name, [...new Uint8Array(await blob.arrayBuffer())]]; };
  });
  await page.keyboard.press('S');
  const handed = await (await page.waitForFunction(() => window.handed, {timeout: patience})).jsonValue();
  assert.equal(handed[0], 'TALL.ANS.png');
  assert.deepEqual(pngParts(Buffer.from(handed[1])), expected);
  assert.equal(await awaitLooks(page, looks[1], [1, 1], [140, 150]), '', 'the prompt stays');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.getElementById('save').hidden, {timeout: patience});
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A SAUCE record of character art naming `font`, with these flags.
function recordOf(title, font, flags) {
  const record = Buffer.alloc(128, 0x20);
  record.write('SAUCE00' + title, 0, 'latin1');
  record[94] = 1;
  record[95] = 1;
  record[105] = flags;
  record.write(font, 106, 'latin1');
  return record;
}

// The picture the page saves of the piece at its prompt, as S hands it over.
async function savedPicture(page) {
  await page.waitForSelector('#save', {visible: true, timeout: patience});
  await page.evaluate(() => {
    window.handed = null;
    Module.krv.download = async (name, blob) => { window.handed = [...new Uint8Array(await blob.arrayBuffer())]; };
  });
  await page.keyboard.press('S');
  return pngParts(Buffer.from(await (await page.waitForFunction(() => window.handed, {timeout: patience})).jsonValue()));
}

// Waits until the canvas shows the picture's rows of 4-bit pixels, each of
// its lines the screen's line `from / to` of the way down, the screen at
// `at` and scale 1. Empty when it does, else how many pixels differ.
async function awaitShowing(page, parts, at, from, to) {
  const width = parts.header[3] | parts.header[2] << 8, height = parts.header[7] | parts.header[6] << 8;
  const stride = 1 + Math.ceil(width / 2);
  const indices = [];
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) indices.push(parts.rows[y * stride + 1 + (x >> 1)] >> (x & 1 ? 0 : 4) & 15);
  return page.evaluate(async (indices, palette, width, height, at, from, to, patience) => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const end = performance.now() + patience;
    let count;
    do {
      const shown = context.getImageData(0, 0, canvas.width, canvas.height).data;
      count = 0;
      for (let y = 0; y < height; ++y) {
        const line = at[1] + Math.floor(y * from / to);
        for (let x = 0; x < width; ++x) {
          const colour = indices[y * width + x] * 3, dot = (line * canvas.width + at[0] + x) * 4;
          for (let c = 0; c < 3; ++c) if (shown[dot + c] !== palette[colour + c]) { ++count; break; }
        }
      }
      if (count === 0) return '';
      await new Promise((resolve) => setTimeout(resolve, 20));
    } while (performance.now() < end);
    return `${count} pixels of the picture differ from the screen`;
  }, indices, parts.palette, width, height, at, from, to, patience);
}

test('packview: the saved picture is in the piece\'s font, spacing, palette and shape, as the page shows it', async () => {
  const word = (v) => [v & 0xFF, v >> 8];
  const font = Buffer.alloc(256 * 8);
  for (let code = 0; code < 256; ++code)
    for (let line = 0; line < 8; ++line) font[code * 8 + line] = code ^ (0x11 << (line & 3));
  const palette = Buffer.from(Array.from({length: 48}, (_, i) => (i * 21 + 7) % 64));
  const cells = Buffer.from([0x41, 0x1F, 0x42, 0x2E, 0xDB, 0x07, 0xB1, 0x4C, 0x78, 0x07, 0x79, 0x70, 0x20, 0x07, 0x01, 0x0A]);
  const rows = (count) => Array.from({length: count}, (_, i) => `\x1b[1;3${i % 7 + 1};4${i % 3}m\xb0\xb1\xb2\xdb row ${i + 1}\x1b[0m\r\n`).join('');
  const cases = [
    // Its own 8-line font and palette in 8-dot cells: 640 x 400 on the page.
    {name: 'FONT.XB', bytes: Buffer.concat([Buffer.from('XBIN\x1a', 'latin1'), Buffer.from([...word(4), ...word(2), 8, 0x03]), palette, font, cells]),
     at: [180, 150], from: 1, to: 1, native: true},
    // The 14-line font of its record in 8-dot cells: 640 x 350.
    {name: 'EGA.ANS', bytes: Buffer.concat([Buffer.from(rows(6) + '\x1a', 'latin1'), recordOf('EGA', 'IBM EGA', 0x02)]),
     at: [180, 175], from: 1, to: 1, native: false},
    // The legacy aspect: each of 400 lines drawn as 540 / 400 of them.
    {name: 'SHAPE.ANS', bytes: Buffer.concat([Buffer.from(rows(9) + '\x1a', 'latin1'), recordOf('Shape', 'IBM VGA', 0x08)]),
     at: [140, 150], from: 400, to: 540, native: true},
  ];
  for (const c of cases) {
    const dir = join(work, 'look-files', c.name);
    mkdirSync(dir, {recursive: true});
    writeFileSync(join(dir, c.name), c.bytes);
    writeFileSync(join(work, `look-${c.name}.zip`), zipOf([{path: c.name, bytes: c.bytes, stamp: [1996, 5, 3, 20, 15, 0], deflate: true}]));
    const page = await openPage(`packview.html?pack=/looks/look-${c.name}.zip`, {width: 1000, height: 700});
    await page.waitForFunction(() => Module.krv.firstLight !== null, {timeout: patience});
    await page.keyboard.press('Enter');
    const saved = await savedPicture(page);
    assert.equal(await awaitShowing(page, saved, c.at, c.from, c.to), '', c.name);
    // Where the page has the font the native viewer draws in, its picture
    // is the native one.
    if (c.native) {
      const native = join(dir, 'native.png');
      const drawn = spawnSync(packview, ['-o', native, join(dir, c.name)]);
      assert.equal(drawn.status, 0, `packview -o: ${drawn.stderr}`);
      assert.deepEqual(saved, pngParts(readFileSync(native)), c.name);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('packview: a zip archive dropped on the page is browsed as the one it names', async () => {
  const script = 'Down Down Enter Space Esc';
  const looks = runHeadless('dropped', packview, script, work, [makePack()]);
  const page = await openPage('packview.html', {width: 1000, height: 700});
  const reloaded = page.waitForNavigation();
  await page.evaluate(async () => {
    const bytes = await (await fetch('/looks/pack.zip')).arrayBuffer();
    const files = new DataTransfer();
    files.items.add(new File([bytes], 'pack.zip', {type: 'application/zip'}));
    document.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
  });
  await reloaded;
  assert.match(page.url(), /\?dropped$/);
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

// A pack with a file over the size limit and a damaged one: both are listed
// at their sizes and say why in their place, as natively, and the rest of
// the pack plays. The native viewer is given a directory whose files hold
// those lines, each followed by end-of-file bytes up to the file's size,
// read-only as every file of an archive is.
test('packview: a file too large or damaged is listed and not played, the rest of the pack is', async () => {
  const files = [
    {path: 'BIG.ANS', bytes: Buffer.alloc(17 << 20, 'z'), stamp: [1996, 9, 1, 12, 30, 10], deflate: true},
    {path: 'DAMAGED.ANS', bytes: Buffer.alloc(200, 'd'), stamp: [1996, 9, 2, 8, 0, 0], deflate: false},
    {path: 'SMALL.ANS', bytes: Buffer.from('\x1b[1;32msmall piece'), stamp: [1996, 9, 3, 9, 15, 20], deflate: true},
  ];
  const zip = zipOf(files);
  zip[zip.indexOf('ddddd')] ^= 0x20;  // its check sum no longer holds
  writeFileSync(join(work, 'refusals.zip'), zip);

  const shown = {
    'BIG.ANS': 'Not played: it unpacks to more than 16777216 bytes, the most a file may.',
    'DAMAGED.ANS': 'Not played: the archive is damaged here: its check sum is wrong.',
  };
  const dir = join(work, 'refusals-files');
  mkdirSync(dir, {recursive: true});
  const at = (stamp) => new Date(stamp[0], stamp[1] - 1, stamp[2], stamp[3], stamp[4], stamp[5]);
  for (const file of files) {
    const line = shown[file.path];
    const bytes = line ? Buffer.concat([Buffer.from(line), Buffer.alloc(file.bytes.length - line.length, 0x1A)]) : file.bytes;
    writeFileSync(join(dir, file.path), bytes);
    chmodSync(join(dir, file.path), 0o444);
    utimesSync(join(dir, file.path), at(file.stamp), at(file.stamp));
  }
  utimesSync(dir, at(files[2].stamp), at(files[2].stamp));
  const script = 'Space Space Enter Space Down Enter Space Down Enter Space Esc';
  const looks = runHeadless('refusals', packview, script, work, [dir]);
  const page = await openPage('packview.html?pack=/looks/refusals.zip', {width: 1000, height: 700});
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

// The page reads a pack with the native viewer's own rules: names that
// meet in any case, that climb out of a folder, listed as natively, where
// the native viewer reads the same zip through its archive library.
test('packview: names that meet in a pack are listed and played as the native viewer does', async () => {
  const stamp = [1996, 9, 1, 12, 30, 10];
  writeFileSync(join(work, 'meeting.zip'), zipOf([
    {path: 'ART/ONE.ANS', bytes: Buffer.from('\x1b[1;31mone'), stamp, deflate: true},
    {path: 'art/one.ans', bytes: Buffer.from('\x1b[1;32mone again'), stamp, deflate: true},
    {path: 'sub/../TWO.ANS', bytes: Buffer.from('two'), stamp, deflate: false},
    {path: 'THREE.ANS', bytes: Buffer.from('\x1b[1;33mthree'), stamp, deflate: true},
  ]));
  const script = 'Enter Down Enter Space Up Enter Down Down Enter Space Esc';
  const looks = runHeadless('meeting', packview, script, work, [join(work, 'meeting.zip')]);
  const page = await openPage('packview.html?pack=/looks/meeting.zip', {width: 1000, height: 700});
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

// Names hundreds of folders deep, which once filled the page's memory until
// it stopped: left out, with the note that says so, as natively.
test('packview: names too deep are left out of a pack with a note, as natively', async () => {
  const deep = 'a/'.repeat(2040) + 'x.ans';
  const files = Array.from({length: 600}, (_, i) => ({path: deep + i, bytes: Buffer.from('deep'), stamp: [1996, 9, 1, 12, 30, 10]}));
  files.push({path: 'OK.ANS', bytes: Buffer.from('ok'), stamp: [1996, 9, 2, 8, 0, 0], deflate: true});
  writeFileSync(join(work, 'deep.zip'), zipOf(files));
  const script = 'Enter Space Down Enter Space Esc';
  const looks = runHeadless('deep', packview, script, work, [join(work, 'deep.zip')]);
  const page = await openPage('packview.html?pack=/looks/deep.zip', {width: 1000, height: 700});
  await playScript(page, script, looks, [1, 1], [140, 150]);
  await page.close();
});

// A fault that stops the program's module (here the browser giving it no
// more memory) leaves a line on the page, not a black canvas alone.
test('packview: a fault that stops the program says so on the page', async () => {
  writeFileSync(join(work, 'heavy.zip'), zipOf([
    {path: 'HEAVY.ANS', bytes: Buffer.alloc(40 << 20, 'h'), stamp: [1996, 9, 1, 12, 30, 10], deflate: false},
  ]));
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    WebAssembly.Memory.prototype.grow = function () { throw new RangeError('no more memory'); };
  });
  await page.goto(`${server.url}/packview.html?pack=/looks/heavy.zip`);
  await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: patience});
  assert.match(await page.$eval('#ended', (note) => note.textContent), /^The program has stopped on a fault/);
  assert.equal(await page.evaluate(() => Module.krv.ended), null);
  await page.close();
});

test('packview: a pack that cannot be read is refused in the page, and nothing runs', async () => {
  writeFileSync(join(work, 'broken.zip'), zipOf([
    {path: 'NEON.KRV', bytes: Buffer.from('neon'), stamp: [1996, 9, 1, 12, 30, 10], deflate: false},
  ]).subarray(0, 40));
  const cases = [
    ['/looks/broken.zip', /not a zip archive/],
    ['/looks/missing.zip', /answers 404/],
    ['http://localhost:1/pack.zip', /not on this site/],
  ];
  for (const [pack, reason] of cases) {
    const page = await openPage(`packview.html?pack=${encodeURIComponent(pack)}`, {width: 1000, height: 700});
    await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: patience});
    assert.match(await page.$eval('#ended', (note) => note.textContent), reason, pack);
    assert.equal(await page.evaluate(() => Module.krv.firstLight), null, `${pack}: nothing drawn`);
    await page.close();
  }
});

// What the page sets on Web Audio, in order: each value given to an audio
// parameter (the speaker's frequency, its gain: 0.125 on, 0 off).
async function listenToSound(page) {
  await page.evaluateOnNewDocument(() => {
    window.soundLog = [];
    const set = AudioParam.prototype.setValueAtTime;
    AudioParam.prototype.setValueAtTime = function (value, time) {
      window.soundLog.push(value);
      return set.call(this, value, time);
    };
  });
}

// Waits until the values set since `from` hold 2000 Hz, then the gain on,
// then off again.
async function awaitTone(page, from) {
  await page.waitForFunction((from) => {
    const log = window.soundLog.slice(from);
    const at = log.indexOf(2000);
    const on = log.indexOf(0.125, at);
    return at >= 0 && on > at && log.indexOf(0, on) > on;
  }, {timeout: patience}, from);
}

test('the console\'s beep sounds as 2000 Hz through Web Audio; a pack\'s bell is drawn, not sounded', async () => {
  const page = await browser.newPage();
  await listenToSound(page);
  await page.goto(`${server.url}/appgen.html`);
  await page.waitForFunction(() => Module.krv.firstLight !== null, {timeout: patience});
  await page.keyboard.type('1');  // the first key lets the page sound
  const typed = await page.evaluate(() => window.soundLog.length);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyG');
  await page.keyboard.up('Control');
  await awaitTone(page, typed);
  await page.close();

  writeFileSync(join(work, 'bell.zip'), zipOf([
    {path: 'BELL.KRV', bytes: Buffer.concat([Buffer.from('KKKKKK\x07'), Buffer.alloc(129)]), stamp: [1996, 9, 1, 12, 30, 10]},
  ]));
  const viewer = await browser.newPage();
  await listenToSound(viewer);
  await viewer.goto(`${server.url}/packview.html?pack=/looks/bell.zip`);
  await viewer.waitForFunction(() => Module.krv.firstLight !== null, {timeout: patience});
  await viewer.keyboard.press('Enter');
  // A pack is art mode, where the bell is its glyph, as the art's editors
  // show it: whatever time passes, no tone is set.
  await new Promise((resolve) => setTimeout(resolve, 2000));
  assert.ok(!(await viewer.evaluate(() => window.soundLog.includes(2000))), 'no tone for a bell in a pack');
  await viewer.close();
});
