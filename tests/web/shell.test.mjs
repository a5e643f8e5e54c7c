// The application shell on the page: the notice box and the error box, the
// application title from the page's file name, what a screen reader is told,
// the tooltips' timing, and the service worker that keeps the page offline.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, afterEach, describe, test } from 'node:test';
import { kWebDir, launch, openPage, serve } from './harness.mjs';

const server = await serve(undefined, { '/RILO_MJ.HTML': 'rilo_mj.html', '/Calc.Tool.html': 'rilo_mj.html' });
const browser = await launch();

after(async () => {
  await browser.close();
  await server.close();
});

// Each test's pages close with it.
const pages = [];
async function newPage(name, options) {
  const page = await openPage(browser, server.url(name), options);
  pages.push(page);
  return page;
}
afterEach(async () => {
  for (const page of pages.splice(0)) await page.close();
});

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

// What the clipboard holds, as a paste into a plain text area shows it. A
// large copy reaches the clipboard a little after the key: pasted again until
// something comes.
async function clipboard(page) {
  await page.evaluate(() => {
    const area = document.createElement('textarea');
    area.id = 'Pasted';
    document.body.append(area);
  });
  for (let tries = 0; ; ++tries) {
    await page.evaluate(() => {
      Pasted.value = '';
      Pasted.focus();
    });
    await page.press('Control+V');
    const pasted = await page.evaluate(() => Pasted.value);
    if (pasted !== '' || tries === 20) {
      await page.evaluate(() => Pasted.remove());
      return pasted;
    }
    await new Promise((done) => setTimeout(done, 100));
  }
}

describe('the boxes', { concurrency: false }, () => {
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
    ['Enter', (page) => page.press('Enter')],
    ['Esc', (page) => page.press('Escape')],
    ['OK', (page) => page.click('#MessageBox .ok')],
    ['the close button', (page) => page.click('#MessageBox .close')],
  ]) {
    test(`${way} closes the box, and the focus returns where it was`, async () => {
      const page = await newPage();
      await page.fill('#Edit9', 'x');
      await page.click('#Button1');
      await close(page);
      assert.equal(await box(page), false);
      assert.equal(await page.focused(), 'Button1');
    });
  }

  test('while a box is open the window takes no input, and the focus stays on OK', async () => {
    const page = await newPage();
    await page.fill('#Edit1', '12a');
    await page.click('#Button1');
    await page.click('#Button2');
    await page.click('#Edit2');
    await page.type('7');
    assert.equal(await page.value('#Edit1'), '12a', 'Clear did not run');
    assert.equal(await page.value('#Edit2'), '0');
    assert.equal((await box(page)).focus, 'OK');
    for (const key of ['Tab', 'Shift+Tab']) {
      await page.press(key);
      assert.equal((await box(page)).focus, 'OK', `${key} stays on OK`);
    }
    await page.press('Enter');
    assert.equal(await box(page), false, 'and Enter closes it');
  });

  test('Ctrl+C copies the whole text', async () => {
    const page = await newPage();
    await page.fill('#Edit1', '12345678');
    await page.click('#Button1');
    const { text } = await box(page);
    await page.press('Control+C');
    await page.press('Enter');
    assert.equal((await clipboard(page)).replace(/\r\n/g, '\n'), text.replace(/\r\n/g, '\n'));
  });

  test('the text wraps at half the width of the screen, and the box is centred', async () => {
    const page = await newPage(undefined, { width: 800, height: 600 });
    await page.fill('#Edit2', 'あ'.repeat(200));
    await page.click('#Button1');
    const text = await page.rect('#MessageBoxText');
    const dialog = await page.rect('#MessageBox');
    assert.ok(text.width <= 400 && text.width > 300, `wraps at 400 px: ${text.width}`);
    assert.ok(text.height > 40, 'on several lines');
    assert.ok(Math.abs(dialog.x + dialog.width / 2 - 400) <= 1, 'centred across');
    assert.ok(Math.abs(dialog.y + dialog.height / 2 - 300) <= 1, 'centred down');
  });

  // Half a megabyte: WebKit's fields keep at most 524,288 characters typed
  // or pasted.
  test('a 500 KB paste, then Calculate: the page answers, the box shows what is wrong', async () => {
    const page = await newPage(undefined, { width: 800, height: 600 });
    const huge = '9'.repeat(500000) + 'a';
    await page.setClipboard(huge);
    await page.focus('#Edit1');
    await page.press('Control+V');
    assert.equal((await page.value('#Edit1')).length, huge.length);
    await page.click('#Button1');
    const error = await box(page);
    assert.ok(error.text.endsWith("9a' は整数ではありません."), 'the end of the message is shown');
    assert.ok(error.text.startsWith("'999"), 'and its beginning');
    const [dialog, ok] = [await page.rect('#MessageBox'), await page.rect('#MessageBox .ok')];
    assert.ok(dialog.y >= 0 && dialog.y + dialog.height <= 600, 'the box fits the screen');
    assert.ok(ok.y + ok.height <= 600, 'its OK button on the screen');
    await page.press('Control+C');
    await page.press('Enter');
    assert.equal((await clipboard(page)).length, `'${huge}' は整数ではありません.`.length, 'Ctrl+C copies all of it');
    await page.click('#Button2');
    assert.equal(await page.value('#Edit1'), '0', 'and the window goes on');
  });

  for (const [part, path] of [['module', /\.wasm$/], ['loader', /^\/rilo_mj\.[0-9a-f]{12}\.js$/]]) {
    for (const [failure, status] of [['not found', 404], ['no network', undefined]]) {
      test(`a program whose ${part} cannot be fetched (${failure}) is reported in the error box`, async () => {
        const own = await serve();
        own.fail(path, status);
        const page = await browser.newPage();
        pages.push(page);
        await page.goto(own.url());
        await page.waitForSelector('#MessageBox[open]');
        const error = await box(page);
        assert.equal(error.title, 'rilo_mj');
        assert.notEqual(error.text, '');
        await own.close();
      });
    }
  }
});

describe('the notices on any screen', { concurrency: false }, () => {
  // How many lines each line of the text is drawn on, whether all of it is
  // inside the box and the screen, and the font it is drawn in.
  const drawn = (page) => page.evaluate(() => {
    const text = document.getElementById('MessageBoxText');
    const inside = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 &&
                                     inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
    const screen = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    const area = text.getBoundingClientRect();
    let start = 0;
    const lines = text.textContent.split('\r\n').slice(0, -1).map((line) => {
      const range = document.createRange();
      range.setStart(text.firstChild, start);
      range.setEnd(text.firstChild, start + line.length);
      start += line.length + 2;
      if (line === '') return null;
      // Pieces of one drawn line overlap vertically; a new drawn line starts
      // below the last. WebKit adds an empty piece where the line break
      // before it stands.
      const rows = [];
      const pieces = [...range.getClientRects()].filter((rect) => rect.width > 0);
      for (const rect of pieces.sort((a, b) => a.top - b.top)) {
        if (!(inside(rect, area) && inside(rect, screen))) return 'cut off';
        if (rows.length === 0 || rect.top >= rows[rows.length - 1] - 1) rows.push(rect.bottom);
      }
      return rows.length;
    });
    return { lines, scrolls: text.scrollWidth > text.clientWidth,
             ok: inside(document.querySelector('#MessageBox .ok').getBoundingClientRect(), screen),
             font: parseFloat(getComputedStyle(text).fontSize), width: area.width };
  });

  for (const [width, height] of [[360, 640], [1024, 768]]) {
    for (const [notice, score] of [['1,2M', '1200000'], ['400k', '400000']]) {
      test(`at ${width} × ${height} the ${notice} notice draws every line of its art whole`, async () => {
        const page = await newPage(undefined, { width, height, scale: 2 });
        await page.fill('#Edit1', score);
        await page.click('#Button1');
        const { lines, scrolls, ok, font, width: textWidth } = await drawn(page);
        assert.deepEqual(lines.filter((rows) => rows !== null), Array(8).fill(1), JSON.stringify(lines));
        assert.equal(scrolls, false, 'nothing to scroll sideways');
        assert.ok(ok, 'the OK button on the screen');
        if (width === 1024) {
          assert.ok(font === 12 && textWidth <= width / 2, `within half the screen, at full size: ${font}px`);
        }
      });
    }
  }
});

describe('the application title', { concurrency: false }, () => {
  for (const [file, title] of [['rilo_mj.html', 'rilo_mj'], ['RILO_MJ.HTML', 'Rilo_mj'], ['Calc.Tool.html', 'Calc']]) {
    test(`${file} is titled ${title}, and so are its boxes`, async () => {
      const page = await newPage(file);
      assert.equal(await page.evaluate(() => document.title), title);
      await page.fill('#Edit1', '-');
      await page.click('#Button1');
      assert.equal((await box(page)).title, title);
    });
  }
});

describe('a screen reader', { concurrency: false }, () => {
  // The next text the page tells, once it differs from before.
  const toldOn = (page, before = '') =>
    page.waitFor((old) => Announcer.textContent !== old && Announcer.textContent, before);
  const pause = (ms) => new Promise((done) => setTimeout(done, ms));

  test('is told both payments after Calculate, and after the notice once it has closed', async () => {
    const page = await newPage();
    await page.fill('#Edit1', '45000');
    await page.fill('#Edit4', '5000');
    await page.click('#Button1');
    const payments = await toldOn(page);
    assert.match(payments, /40,000z.*0z/);
    assert.equal(await page.evaluate(() => Announcer.getAttribute('aria-live')), 'polite');

    await page.fill('#Edit1', '2000000');
    await page.click('#Button1');
    await pause(200);
    assert.equal(await page.evaluate(() => Announcer.textContent), '',
                 'nothing while the notice is open, nor what was told before');
    await page.press('Enter');
    assert.match(await toldOn(page), /1,995,000z/);
  });

  test('is told the payment a stopped Calculate wrote once the error box has closed, and what Clear did', async () => {
    const page = await newPage();
    await page.fill('#Edit1', '45000');
    await page.fill('#Edit3', '2x');
    await page.fill('#Edit4', '5000');
    await page.click('#Button1');
    await pause(200);
    assert.equal(await page.evaluate(() => Announcer.textContent), '', 'nothing while the error box is open');
    await page.press('Enter');
    const payment = await toldOn(page);
    assert.equal(payment, '支払い: ４位から１位へ 40,000z');

    await page.click('#Button2');
    assert.equal(await toldOn(page, payment), 'クリア: 点数を0に、支払いを空にしました');
  });
});

describe('tooltips', { concurrency: false }, () => {
  // The page's timers stand still but when the test moves them on.
  async function pageWithClock() {
    const page = await newPage();
    await page.evaluate(() => {
      const timers = new Map();
      let now = 0;
      let last = 0;
      window.setTimeout = (run, delay = 0, ...args) => {
        timers.set(++last, { at: now + Math.max(0, delay), run, args });
        return last;
      };
      window.clearTimeout = (id) => timers.delete(id);
      window.runClockFor = (ms) => {
        const end = now + ms;
        for (;;) {
          const due = [...timers].filter(([, t]) => t.at <= end).sort(([, a], [, b]) => a.at - b.at)[0];
          if (!due) break;
          timers.delete(due[0]);
          now = due[1].at;
          due[1].run(...due[1].args);
        }
        now = end;
      };
    });
    page.runFor = (ms) => page.evaluate((m) => runClockFor(m), ms);
    return page;
  }
  const tooltip = (page) => page.evaluate(() => !Tooltip.hidden && Tooltip.textContent);

  test('shows after 500 ms at rest, hides after 2500 ms, and not again on the same button', async () => {
    const page = await pageWithClock();
    await page.mouse.move(...await page.centre('#Button1'));
    await page.runFor(499);
    assert.equal(await tooltip(page), false);
    await page.runFor(1);
    assert.equal(await tooltip(page), '支払いZenyを計算します');
    const { y } = await page.rect('#Tooltip');
    assert.ok(y > (await page.centre('#Button1'))[1], 'below the pointer');
    await page.runFor(2499);
    assert.equal(await tooltip(page), '支払いZenyを計算します');
    await page.runFor(1);
    assert.equal(await tooltip(page), false);
    await page.mouse.move(...(await page.centre('#Button1')).map((v) => v + 2));
    await page.runFor(5000);
    assert.equal(await tooltip(page), false);
  });

  test('moving straight to the other button switches at once', async () => {
    const page = await pageWithClock();
    await page.mouse.move(...await page.centre('#Button1'));
    await page.runFor(500);
    await page.mouse.move(...await page.centre('#Button2'), { steps: 4 });
    await page.runFor(0);
    assert.equal(await tooltip(page), 'サシウマ・レートの設定以外をクリアします');
  });

  test('a key, a click, the wheel or a field cancels it, and the show delay applies again', async () => {
    const page = await pageWithClock();
    const cancels = {
      key: () => page.press('Shift'),
      click: async () => { await page.mouse.down(); await page.mouse.up(); },
      // The browser hands the page a wheel event after scrolling, not at once.
      wheel: async () => { await page.mouse.wheel(0, 40); await page.waitFor(() => Tooltip.hidden); },
    };
    for (const [name, cancel] of Object.entries(cancels)) {
      await page.mouse.move(...await page.centre('#Button2'));
      await page.runFor(500);
      assert.ok(await tooltip(page), name);
      await cancel();
      assert.equal(await tooltip(page), false, name);
      await page.mouse.move(...await page.centre('#Edit7'));
      await page.runFor(3000);
      assert.equal(await tooltip(page), false, 'a field shows none');
      await page.mouse.move(...await page.centre('#Button2'));
      await page.runFor(499);
      assert.equal(await tooltip(page), false, name);
      await page.runFor(1);
      assert.ok(await tooltip(page), name);
      await page.mouse.move(...await page.centre('#Edit7'));
    }
  });
});

describe('installing', { concurrency: false }, () => {
  test('the manifest names MAINICON at 192 and 512 px, the page its favicon, enlarged pixel by pixel', async () => {
    const page = await newPage();
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const sizes = async (href) => {
        const image = new Image();
        image.src = href;
        await image.decode();
        const canvas = document.createElement('canvas');
        [canvas.width, canvas.height] = [image.width, image.height];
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

// The page of the server, visited once and loaded again, now from the
// service worker.
async function pageFromTheWorker(server) {
  const page = await openPage(browser, server.url());
  pages.push(page);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.reload();
  await page.started();
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
  return page;
}

describe('offline', { concurrency: false }, () => {
  test('after one visit the page loads with the server stopped', async () => {
    const own = await serve();
    const page = await pageFromTheWorker(own);
    await own.close();
    await page.fill('#Edit1', '45000');
    await page.reload();
    await page.started();
    assert.equal(await page.value('#Edit1'), '0', 'with its start values');
    await page.click('#Button1');
    assert.equal(await page.value('#Edit7'), ' 0z');
  });
});

describe('the content policy', { concurrency: false }, () => {
  test('the page does all it does with no violation of its policy, which holds', async () => {
    const own = await serve();
    let bare;
    try {
      const page = await openPage(browser, own.url());
      pages.push(page);
      await page.fill('#Edit1', '2000000');
      await page.click('#Button1');
      await page.press('Control+C');
      await page.press('Enter');
      await page.fill('#Edit3', '12a');
      await page.click('#Button1');
      await page.press('Escape');
      await page.click('#Button2');
      await page.mouse.move(...await page.centre('#Button1'));
      await page.waitFor(() => !Tooltip.hidden);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.reload();
      await page.started();
      // On a device without a Japanese font, the page's own font.
      bare = await launch({ withoutJapaneseFonts: true });
      const plain = await openPage(bare, own.url());
      await plain.evaluate(() => document.fonts.ready.then(() => true));
      await plain.close();

      // An inline script is refused, and reported.
      await page.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = 'window.inlineScriptRan = true;';
        document.head.append(script);
      });
      assert.equal(await page.evaluate(() => window.inlineScriptRan === true), false, 'an inline script is refused');
      for (let tries = 0; own.violations().length === 0 && tries < 100; ++tries) {
        await new Promise((done) => setTimeout(done, 50));
      }
      assert.deepEqual(own.violations().map((report) => report['blocked-uri']), ['inline'],
                       JSON.stringify(own.violations(), null, 1));
    } finally {
      await bare?.close();
      await own.close();
    }
  });
});

describe('updates', { concurrency: false }, () => {
  // The files of a build that carry a hash in their names.
  const hashed = async (dir) => (await readFile(join(dir, 'rilo_mj-files.txt'), 'utf8'))
      .split('\n').filter((name) => /\.[0-9a-f]{12}\./.test(name));
  const kVersionB = process.env.RILO_WEB_VERSION_B ?? join(kWebDir, 'tests/web/version-b');

  test('a new build on the host replaces the old one whole, from the next visit on', async () => {
    const [a, b] = [await hashed(kWebDir), await hashed(kVersionB)];
    assert.equal(a.filter((name) => b.includes(name)).length, 1, 'the two builds share only the page\'s script');
    const versionB = /const kCache = '([^']*)'/.exec(await readFile(join(kVersionB, 'sw.js'), 'utf8'))[1];
    const own = await serve();
    try {
      const page = await pageFromTheWorker(own);

      own.serveFrom(kVersionB);
      const builds = [];
      for (let visit = 0; visit < 3; ++visit) {
        await page.reload();
        await page.started();
        // The hashed files this visit ran: the page's script, loader and module.
        const ran = await page.evaluate(() => [...new Set(performance.getEntriesByType('resource')
            .map((entry) => new URL(entry.name).pathname.slice(1)).filter((name) => /\.[0-9a-f]{12}\./.test(name)))]);
        const build = ran.every((name) => a.includes(name)) ? 'A' : ran.every((name) => b.includes(name)) ? 'B' : 'mixed';
        assert.equal(ran.length, 3, JSON.stringify(ran));
        assert.notEqual(build, 'mixed', JSON.stringify(ran));
        builds.push(build);
        await page.fill('#Edit1', '45000');
        await page.click('#Button1');
        assert.equal(await page.value('#Edit7'), ' 45,000z', `visit ${visit} calculates`);
        // The browser has looked for a new build on the visit; it takes over
        // once it has been kept whole.
        await page.waitFor(async (version) => {
          const registration = await navigator.serviceWorker.getRegistration();
          return registration && !registration.installing && !registration.waiting &&
                 (await caches.keys()).includes(version);
        }, versionB);
      }
      assert.match(builds.join(''), /^[AB]BB$/, `the builds of the visits: ${builds}`);
    } finally {
      await own.close();
    }
  });
});
