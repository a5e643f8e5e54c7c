#!/usr/bin/env node
// Screenshots of the web program in Debian's headless Chromium, as docs/web.md
// shows them: the page at desktop size after 計算, with a notice, and on a
// phone. Run after scripts/dev web:
//
//   node scripts/web-screenshot.mjs docs/screenshots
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

  const desktop = await openPage(await browser.newContext({ viewport: { width: 1024, height: 600 } }), server.url());
  await play(desktop, game);
  await desktop.mouse.move(0, 0);
  await desktop.screenshot({ path: join(out, 'web.png') });
  await play(desktop, { Edit1: '2000000' });
  await desktop.screenshot({ path: join(out, 'web-notice.png') });

  const phone = await openPage(await browser.newContext({
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  }), server.url());
  await play(phone, game);
  await phone.screenshot({ path: join(out, 'web-phone.png') });
} finally {
  await browser.close();
  await server.close();
}
