// The behaviour cases that every program runs, through the page's real
// fields, buttons and boxes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { behaviourCases, kInputs, launch, openPage, serve } from './harness.mjs';

// Read before any test is declared, which node:test may start running at the
// next await.
const kCases = await behaviourCases();

let server;
let browser;
let page;

before(async () => {
  server = await serve();
  browser = await launch();
  page = await openPage(browser, server.url());
});

after(async () => {
  await page?.close();
  await browser?.close();
  await server?.close();
});

// What the box shows, or null while no box is open.
const openBox = () => page.evaluate(() => {
  const box = document.getElementById('MessageBox');
  if (!box.open) return null;
  return { notice: box.classList.contains('notice'),
           text: document.getElementById('MessageBoxText').textContent };
});

for (const example of kCases) {
  test(example.name, async () => {
    await page.reload();
    await page.started();
    for (const [index, name] of kInputs.entries()) await page.fill(`#${name}`, example.inputs[index]);
    await page.fill('#Edit7', 'previous');
    await page.fill('#Edit8', 'previous');
    await page.click('#Button1');

    const box = await openBox();
    if (example.error) {
      assert.deepEqual(box, { notice: false, text: example.error });
    } else if (example.notice) {
      assert.equal(box?.notice, true, 'a notice box is open');
      assert.equal(box.text.split('\r\n').find((line) => line.startsWith('>>')), example.notice);
    } else {
      assert.equal(box, null, 'no box is open');
    }
    if (box) await page.press('Enter');
    assert.equal(await openBox(), null, 'the box has closed');
    assert.equal(await page.value('#Edit7'), example.edit7);
    assert.equal(await page.value('#Edit8'), example.edit8);
  });
}
