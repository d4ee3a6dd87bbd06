// Makes the README's picture of packview's page: the page in headless
// Chromium at 1000 x 700, the title screen and the list once the fade is
// over. Run after tools/build_web:
//   node tests/web/page_picture.mjs [PAGES [PICTURE]]
// (build/web and docs/web/packview-page.png by default).
import puppeteer from 'puppeteer-core';
import {fileURLToPath} from 'node:url';
import {dirname, join} from 'node:path';
import {servePages} from './page_server.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const pages = process.argv[2] || join(root, 'build', 'web');
const picture = process.argv[3] || join(root, 'docs', 'web', 'packview-page.png');
const server = await servePages({'/': pages});
const browser = await puppeteer.launch({
  executablePath: process.env.KRV_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1000, height: 700});
  await page.goto(`${server.url}/packview.html`);
  await page.waitForFunction(() => Module.krv.firstLight !== null);
  // The title's fade lasts well under two seconds.
  await new Promise((resolve) => setTimeout(resolve, 3000));
  await page.screenshot({path: picture});
  console.log(`picture written to ${picture}`);
} finally {
  await browser.close();
  await server.close();
}
