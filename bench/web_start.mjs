// How soon packview's page shows the title screen's fade: the time from
// the start of the page's load to the first picture that is not all black,
// over fresh loads (no cache) in headless Chromium from a server on
// 127.0.0.1, with the sizes of what the page loads. Run after
// tools/build_web and npm ci --prefix tests/web:
//   node bench/web_start.mjs [PAGES [LOADS]]
import {createRequire} from 'node:module';
import {readFileSync} from 'node:fs';
import {gzipSync} from 'node:zlib';
import {fileURLToPath} from 'node:url';
import {dirname, join} from 'node:path';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(root, 'tests', 'web', 'package.json'));
const puppeteer = require('puppeteer-core');
const {servePages} = await import(join(root, 'tests', 'web', 'page_server.mjs'));

const pages = process.argv[2] || join(root, 'build', 'web');
const loads = Number(process.argv[3] || 10);

let raw = 0, packed = 0;
for (const file of ['packview.html', 'packview.js', 'packview.wasm']) {
  const bytes = readFileSync(join(pages, file));
  raw += bytes.length;
  packed += gzipSync(bytes, {level: 9}).length;
  console.log(`${file.padEnd(14)} ${String(bytes.length).padStart(8)} bytes, ${String(gzipSync(bytes, {level: 9}).length).padStart(7)} gzipped`);
}
console.log(`${'together'.padEnd(14)} ${String(raw).padStart(8)} bytes, ${String(packed).padStart(7)} gzipped`);

const server = await servePages({'/': pages});
const browser = await puppeteer.launch({
  executablePath: process.env.KRV_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
});
const times = [];
try {
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.goto(`${server.url}/packview.html`);
    const shown = await page.waitForFunction(() => Module.krv.firstLight, {timeout: 20000});
    times.push(await shown.jsonValue());
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const ms = (t) => `${t.toFixed(1)} ms`;
console.log(`the fade began after ${ms(times[0])} at best, ${ms(times[times.length >> 1])} in the middle, ` +
            `${ms(times[times.length - 1])} at worst, over ${loads} loads`);
