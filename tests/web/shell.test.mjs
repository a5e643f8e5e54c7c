// The application shell on the page: the notice box and the error box, the
// application title from the page's file name, what a screen reader is told,
// the tooltips' timing, and the service worker that keeps the page offline.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, openPage, serve } from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await serve(undefined, { '/RILO_MJ.HTML': 'rilo_mj.html', '/Calc.Tool.html': 'rilo_mj.html' });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function newPage(name, options = {}) {
  const context = await browser.newContext(options);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  return openPage(context, server.url(name));
}

// The box as the user sees it.
const box = (page) => page.evaluate(() => {
  const dialog = document.getElementById('MessageBox');
  const visible = (selector) => {
    const element = dialog.querySelector(selector);
    return element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible';
  };
  return dialog.open && {
    title: document.getElementById('MessageBoxTitle').textContent,
    text: document.getElementById('MessageBoxText').textContent,
    role: dialog.getAttribute('role'),
    stopIcon: visible('.stop-icon'),
    buttons: [...dialog.querySelectorAll('button')].filter((b) => b.tabIndex >= 0).map((b) => b.textContent),
    focus: document.activeElement.textContent,
  };
});

describe('the boxes', () => {
  test('an error: its message with ".", the title, the stop icon, one OK button', async () => {
    const page = await newPage();
    await page.fill('#Edit3', '12a');
    await page.click('#Button1');
    assert.deepEqual(await box(page), {
      title: 'rilo_mj', text: "'12a' は整数ではありません.", role: 'alertdialog', stopIcon: true,
      buttons: ['OK'], focus: 'OK',
    });
  });

  test('a notice: the title, no icon, one OK button, its text whole', async () => {
    const page = await newPage();
    await page.fill('#Edit1', '2000000');
    await page.click('#Button1');
    const notice = await box(page);
    assert.equal(notice.title, 'rilo_mj');
    assert.equal(notice.stopIcon, false);
    assert.deepEqual(notice.buttons, ['OK']);
    const lines = notice.text.split('\r\n');
    assert.equal(lines.length, 10, 'nine lines, each ending with CR LF');
    assert.equal(lines[8], '>>４位　2,0Mはさすがに痛いよ･･･');
  });

  for (const [way, close] of [
    ['Enter', (page) => page.keyboard.press('Enter')],
    ['Esc', (page) => page.keyboard.press('Escape')],
    ['OK', (page) => page.click('#MessageBox .ok')],
    ['the close button', (page) => page.click('#MessageBox .close')],
  ]) {
    test(`${way} closes the box, and the focus returns where it was`, async () => {
      const page = await newPage();
      await page.fill('#Edit9', 'x');
      await page.click('#Button1');
      await close(page);
      assert.equal(await box(page), false);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');
    });
  }

  test('while a box is open the window takes no input', async () => {
    const page = await newPage();
    await page.fill('#Edit1', '12a');
    await page.click('#Button1');
    await page.mouse.click(...await centre(page, '#Button2'));
    await page.mouse.click(...await centre(page, '#Edit2'));
    await page.keyboard.type('7');
    assert.equal(await page.inputValue('#Edit1'), '12a', 'Clear did not run');
    assert.equal(await page.inputValue('#Edit2'), '0');
    assert.equal((await box(page)).focus, 'OK');
    await page.keyboard.press('Tab');
    assert.equal((await box(page)).focus, 'OK', 'Tab stays in the box');
  });

  test('Ctrl+C copies the whole text', async () => {
    const page = await newPage();
    await page.fill('#Edit1', '12345678');
    await page.click('#Button1');
    const { text } = await box(page);
    await page.keyboard.press('Control+C');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied.replace(/\r\n/g, '\n'), text.replace(/\r\n/g, '\n'));
  });

  test('the text wraps at half the width of the screen, and the box is centred', async () => {
    const page = await newPage(undefined, { viewport: { width: 800, height: 600 } });
    await page.fill('#Edit2', 'あ'.repeat(200));
    await page.click('#Button1');
    const text = await page.locator('#MessageBoxText').boundingBox();
    const dialog = await page.locator('#MessageBox').boundingBox();
    assert.ok(text.width <= 400 && text.width > 300, `wraps at 400 px: ${text.width}`);
    assert.ok(text.height > 40, 'on several lines');
    assert.ok(Math.abs(dialog.x + dialog.width / 2 - 400) <= 1, 'centred across');
    assert.ok(Math.abs(dialog.y + dialog.height / 2 - 300) <= 1, 'centred down');
  });

  test('a 1 MB paste, then Calculate: the page answers, the box shows what is wrong', async () => {
    const page = await newPage(undefined, { viewport: { width: 800, height: 600 } });
    const huge = '9'.repeat(1 << 20) + 'a';
    await page.evaluate((text) => navigator.clipboard.writeText(text), huge);
    await page.focus('#Edit1');
    await page.keyboard.press('Control+V');
    assert.equal((await page.inputValue('#Edit1')).length, huge.length);
    const started = Date.now();
    await page.click('#Button1');
    const error = await box(page);
    assert.ok(Date.now() - started < 5000, `answered in ${Date.now() - started} ms`);
    assert.ok(error.text.endsWith("9a' は整数ではありません."), 'the end of the message is shown');
    assert.ok(error.text.startsWith("'999"), 'and its beginning');
    const [dialog, ok] = [await page.locator('#MessageBox').boundingBox(),
                          await page.locator('#MessageBox .ok').boundingBox()];
    assert.ok(dialog.y >= 0 && dialog.y + dialog.height <= 600, 'the box fits the screen');
    assert.ok(ok.y + ok.height <= 600, 'its OK button on the screen');
    await page.keyboard.press('Control+C');
    assert.equal((await page.evaluate(() => navigator.clipboard.readText())).length,
                 `'${huge}' は整数ではありません.`.length, 'Ctrl+C copies all of it');
    await page.keyboard.press('Enter');
    await page.click('#Button2');
    assert.equal(await page.inputValue('#Edit1'), '0', 'and the window goes on');
  });

  for (const [failure, answer] of [['not found', (route) => route.fulfill({ status: 404 })],
                                   ['no network', (route) => route.abort()]]) {
    test(`a program that cannot be fetched (${failure}) is reported in the error box`, async () => {
      const context = await browser.newContext();
      await context.route('**/rilo_mj.wasm', answer);
      const page = await context.newPage();
      await page.goto(server.url());
      await page.waitForSelector('#MessageBox[open]');
      const error = await box(page);
      assert.equal(error.title, 'rilo_mj');
      assert.notEqual(error.text, '');
    });
  }
});

describe('the application title', () => {
  for (const [file, title] of [['rilo_mj.html', 'rilo_mj'], ['RILO_MJ.HTML', 'Rilo_mj'], ['Calc.Tool.html', 'Calc']]) {
    test(`${file} is titled ${title}, and so are its boxes`, async () => {
      const page = await newPage(file);
      assert.equal(await page.title(), title);
      await page.fill('#Edit1', '-');
      await page.click('#Button1');
      assert.equal((await box(page)).title, title);
    });
  }
});

describe('a screen reader', () => {
  // The next text the page tells, once it differs from before.
  const toldOn = (page, before = '') =>
    page.waitForFunction((old) => Announcer.textContent !== old && Announcer.textContent, before)
      .then((h) => h.jsonValue());

  test('is told both payments after Calculate, and after the notice once it has closed', async () => {
    const page = await newPage();
    const told = (before) => toldOn(page, before);
    await page.fill('#Edit1', '45000');
    await page.fill('#Edit4', '5000');
    await page.click('#Button1');
    const payments = await told();
    assert.match(payments, /40,000z.*0z/);
    assert.equal(await page.getAttribute('#Announcer', 'aria-live'), 'polite');

    await page.fill('#Edit1', '2000000');
    await page.click('#Button1');
    await page.waitForTimeout(200);
    assert.equal(await page.textContent('#Announcer'), '', 'nothing while the notice is open, nor what was told before');
    await page.keyboard.press('Enter');
    assert.match(await told(), /1,995,000z/);
  });

  test('is told the payment a stopped Calculate wrote once the error box has closed, and what Clear did', async () => {
    const page = await newPage();
    const told = (before) => toldOn(page, before);
    await page.fill('#Edit1', '45000');
    await page.fill('#Edit3', '2x');
    await page.fill('#Edit4', '5000');
    await page.click('#Button1');
    await page.waitForTimeout(200);
    assert.equal(await page.textContent('#Announcer'), '', 'nothing while the error box is open');
    await page.keyboard.press('Enter');
    const payment = await told();
    assert.equal(payment, '支払い: ４位から１位へ 40,000z');

    await page.click('#Button2');
    assert.equal(await told(payment), 'クリア: 点数を0に、支払いを空にしました');
  });
});

async function centre(page, selector) {
  const { x, y, width, height } = await page.locator(selector).boundingBox();
  return [x + width / 2, y + height / 2];
}

describe('tooltips', () => {
  // The page's clock stands still but when the test moves it on.
  async function pageWithClock() {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.clock.install();
    await page.goto(server.url());
    await page.waitForSelector('#Form1.started');
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    return page;
  }
  const tooltip = (page) => page.evaluate(() => !Tooltip.hidden && Tooltip.textContent);

  test('shows after 500 ms at rest, hides after 2500 ms, and not again on the same button', async () => {
    const page = await pageWithClock();
    await page.mouse.move(...await centre(page, '#Button1'));
    await page.clock.runFor(499);
    assert.equal(await tooltip(page), false);
    await page.clock.runFor(1);
    assert.equal(await tooltip(page), '支払いZenyを計算します');
    const { y } = await page.locator('#Tooltip').boundingBox();
    assert.ok(y > (await centre(page, '#Button1'))[1], 'below the pointer');
    await page.clock.runFor(2499);
    assert.equal(await tooltip(page), '支払いZenyを計算します');
    await page.clock.runFor(1);
    assert.equal(await tooltip(page), false);
    await page.mouse.move(...(await centre(page, '#Button1')).map((v) => v + 2));
    await page.clock.runFor(5000);
    assert.equal(await tooltip(page), false);
  });

  test('moving straight to the other button switches at once', async () => {
    const page = await pageWithClock();
    await page.mouse.move(...await centre(page, '#Button1'));
    await page.clock.runFor(500);
    await page.mouse.move(...await centre(page, '#Button2'), { steps: 4 });
    await page.clock.runFor(0);
    assert.equal(await tooltip(page), 'サシウマ・レートの設定以外をクリアします');
  });

  test('a key, a click, the wheel or a field cancels it, and the show delay applies again', async () => {
    const page = await pageWithClock();
    for (const cancel of [() => page.keyboard.press('Shift'), () => page.mouse.down().then(() => page.mouse.up()),
      // The browser hands the page a wheel event after scrolling, not at once.
      () => page.mouse.wheel(0, 40).then(() => page.waitForFunction(() => Tooltip.hidden, null, { polling: 50 }))]) {
      await page.mouse.move(...await centre(page, '#Button2'));
      await page.clock.runFor(500);
      assert.ok(await tooltip(page));
      await cancel();
      assert.equal(await tooltip(page), false);
      await page.mouse.move(...await centre(page, '#Edit7'));
      await page.clock.runFor(3000);
      assert.equal(await tooltip(page), false, 'a field shows none');
      await page.mouse.move(...await centre(page, '#Button2'));
      await page.clock.runFor(499);
      assert.equal(await tooltip(page), false);
      await page.clock.runFor(1);
      assert.ok(await tooltip(page));
      await page.mouse.move(...await centre(page, '#Edit7'));
    }
  });
});

describe('installing', () => {
  test('the manifest names MAINICON at 192 and 512 px, the page its favicon, enlarged pixel by pixel', async () => {
    const page = await newPage();
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const sizes = async (href) => {
        const image = new Image();
        image.src = href;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        // Each pixel of the 32 × 32 picture is a square of one colour.
        const cell = image.width / 32;
        const data = context.getImageData(0, 0, image.width, image.height).data;
        let blocky = true;
        for (let y = 0; y < image.height; ++y) {
          for (let x = 0; x < image.width; ++x) {
            const corner = ((y - (y % cell)) * image.width + (x - (x % cell))) * 4;
            const here = (y * image.width + x) * 4;
            blocky &&= data[here] === data[corner] && data[here + 1] === data[corner + 1] &&
                       data[here + 2] === data[corner + 2] && data[here + 3] === 255;
          }
        }
        return [image.width, image.height, blocky];
      };
      return {
        start: manifest.start_url,
        declared: manifest.icons.map((icon) => icon.sizes),
        drawn: await Promise.all(manifest.icons.map((icon) => sizes(new URL(icon.src, location.href).href))),
        favicon: await sizes(document.querySelector('link[rel=icon]').href),
      };
    });
    assert.deepEqual(icons, {
      start: 'rilo_mj.html',
      declared: ['192x192', '512x512'],
      drawn: [[192, 192, true], [512, 512, true]],
      favicon: [32, 32, true],
    });
  });
});

describe('offline', () => {
  test('after one visit the page loads with the server stopped', async () => {
    const own = await serve();
    const context = await browser.newContext();
    const page = await openPage(context, own.url());
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
    await own.close();
    await page.fill('#Edit1', '45000');
    await page.reload();
    await page.waitForSelector('#Form1.started');
    assert.equal(await page.inputValue('#Edit1'), '0', 'with its start values');
    await page.click('#Button1');
    assert.equal(await page.inputValue('#Edit7'), ' 0z');
  });
});
