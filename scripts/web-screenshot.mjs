#!/usr/bin/env node
// Screenshots of the web program, as docs/web.md shows them: the page at
// desktop size after 計算, with a notice, and on a phone, with a notice too.
// Run after scripts/dev web, in any of the three engines (RILO_WEB_ENGINE:
// chromium, the default, firefox or webkit):
//
//   node scripts/web-screenshot.mjs docs/screenshots
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { launch, openPage, serve } from '../tests/web/harness.mjs';

const out = process.argv[2] ?? 'build-web/screenshots';
const server = await serve();
const browser = await launch();
try {
  const game = { Edit1: '45000', Edit2: '35000', Edit3: '15000', Edit4: '5000', Edit5: '300', Edit6: '500' };
  const play = async (page, fields) => {
    for (const [id, text] of Object.entries(fields)) await page.fill(`#${id}`, text);
    await page.click('#Button1');
  };
  const shoot = async (page, name) => writeFile(join(out, name), await page.screenshot());

  const desktop = await openPage(browser, server.url(), { width: 1024, height: 600 });
  await play(desktop, game);
  await desktop.mouse.move(0, 0);
  await shoot(desktop, 'web.png');
  await play(desktop, { Edit1: '2000000' });
  await shoot(desktop, 'web-notice.png');
  await desktop.close();

  const phone = await openPage(browser, server.url(), { width: 360, height: 640, scale: 2 });
  await play(phone, game);
  await shoot(phone, 'web-phone.png');
  await play(phone, { Edit1: '2000000' });
  await shoot(phone, 'web-phone-notice.png');
  await phone.close();
} finally {
  await browser.close();
  await server.close();
}
