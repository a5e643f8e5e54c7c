// The calculator window on the page: laid out from the window description,
// named for screen readers, with the keyboard and mouse of a desktop window,
// and drawn to the width of a phone.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { after, afterEach, describe, test } from 'node:test';
import { keyCases, launch, openPage, pasteCases, serve } from './harness.mjs';

const kDescription = await readFile(new URL('../../ui/TForm1.ui', import.meta.url), 'utf8');
// The window's tables of keys and pastes; read before any test is declared,
// which node:test may start running at the next await.
const kKeys = await keyCases();
const kPastes = await pasteCases();

// Each component of the description with its rectangle, relative to its
// parent, and its accessible name where it has one, as an XML parser reads
// it: the page's own.
const describedComponents = (page) => page.evaluate((xml) => {
  const ui = new DOMParser().parseFromString(xml, 'application/xml');
  const property = (widget, name) => [...widget.children].find((p) => p.localName === 'property' &&
                                                                    p.getAttribute('name') === name);
  return [...ui.querySelectorAll('widget')].map((widget) => {
    const rect = property(widget, 'geometry').querySelector('rect');
    return {
      kind: widget.getAttribute('class'),
      name: widget.getAttribute('name'),
      rect: ['x', 'y', 'width', 'height'].map((k) => Number(rect.querySelector(k).textContent)),
      accessibleName: property(widget, 'accessibleName')?.textContent.trim(),
    };
  });
}, kDescription);

const server = await serve();
const browser = await launch();

after(async () => {
  await browser.close();
  await server.close();
});

// Each test's pages close with it.
const pages = [];
async function newPage(options) {
  const page = await openPage(browser, server.url(), options);
  pages.push(page);
  return page;
}
afterEach(async () => {
  for (const page of pages.splice(0)) await page.close();
});

const selection = (page) => page.evaluate(() => {
  const field = document.activeElement;
  return [field.selectionStart, field.selectionEnd];
});

describe('layout', { concurrency: false }, () => {
  test('every component at its place and size, the client area 325 × 308', async () => {
    const page = await newPage();
    const components = await describedComponents(page);
    assert.equal(components.length, 25, 'the window and its 24 components');
    const [window, ...children] = components;
    const client = await page.rect('#Form1 .client');
    assert.deepEqual([client.width, client.height], window.rect.slice(2));
    for (const { name, rect } of children) {
      const placed = await page.evaluate((id) => {
        const element = document.getElementById(id);
        const own = element.getBoundingClientRect();
        const parent = element.parentElement.getBoundingClientRect();
        return [own.left - parent.left, own.top - parent.top, own.width, own.height];
      }, name);
      assert.deepEqual(placed, rect, name);
    }
  });

  test('the caption, the captions and the start values', async () => {
    const page = await newPage();
    const texts = await page.evaluate(() => ['#Form1 .caption', '#Button1', '#GroupBox2Caption']
        .map((selector) => document.querySelector(selector).textContent));
    assert.deepEqual(texts, ["雀荘Rilo店簡易計算機('A`)", '計算', 'サシウマ・レート']);
    const values = await page.evaluate(() =>
      ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9']
          .map((id) => document.getElementById(id).value));
    assert.deepEqual(values, ['0', '0', '0', '0', '0', '0', '', '', '1000']);
  });

  // The share of a screenshot's area that text covers, from white (0) to
  // black (1), by ImageMagick.
  const ink = (png, { x, y, width, height }) => 1 - Number(execFileSync('convert', [
    'png:-', '-crop', `${width}x${height}+${x}+${y}`, '-colorspace', 'gray', '-format', '%[fx:mean]', 'info:',
  ], { input: png }));

  test('the payments are bold, as clearly in every engine', async () => {
    const page = await newPage();
    await page.evaluate(() => {
      for (const field of [Edit1, Edit7]) field.value = ' 1,995,500z';
      document.activeElement.blur(); // no focus ring around Edit1
    });
    const [regular, bold] = [await page.rect('#Edit1'), await page.rect('#Edit7')];
    // The same area of each field, inside its frame, from the left.
    const area = (rect) => ({ x: Math.ceil(rect.x) + 2, y: Math.ceil(rect.y) + 2,
                              width: Math.floor(regular.width) - 4, height: Math.floor(regular.height) - 4 });
    const png = await page.screenshot();
    const ratio = ink(png, area(bold)) / ink(png, area(regular));
    assert.ok(ratio > 1.4, `bold text has ${ratio.toFixed(2)} times the ink of regular`);
  });

  test('the fields are named by their accessible names, which no label overrides', async () => {
    const page = await newPage();
    for (const { name, accessibleName } of (await describedComponents(page)).filter((c) => c.accessibleName)) {
      const named = await page.evaluate((id) => {
        const field = document.getElementById(id);
        return field.getAttribute('aria-labelledby') === null && field.getAttribute('aria-label');
      }, name);
      assert.equal(named, accessibleName, name);
    }
  });

  test('axe-core finds no violation, with and without a box open', async () => {
    const axe = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const page = await newPage();
    await page.addScript(axe);
    const run = () => page.evaluate(async () =>
      (await window.axe.run()).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
    assert.deepEqual(await run(), []);
    await page.fill('#Edit1', '12a');
    await page.click('#Button1');
    assert.deepEqual(await run(), []);
  });

  test('without a Japanese font on the device, the page draws with the font it brings', async () => {
    const bare = await launch({ withoutJapaneseFonts: true });
    try {
      const page = await openPage(bare, server.url());
      const fonts = await page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].map((f) => [f.family.replace(/"/g, ''), f.status]);
      });
      assert.deepEqual(fonts, [['Rilo Gothic', 'loaded']]);
      await page.close();
    } finally {
      await bare.close();
    }
  });
});

describe('before the program has arrived', { concurrency: false }, () => {
  // The program's loader and module held back by the server.
  const kProgram = /^\/rilo_mj\.[0-9a-f]{12}\.(js|wasm)$/;

  for (const [button, fields] of [
    ['Button1', { Edit7: ' 40,000z', Edit8: ' 0z' }],
    ['Button2', { Edit1: '0', Edit4: '0', Edit7: '' }],
  ]) {
    test(`the window shows with its start values, keeps what is typed, and a click on ${button} is carried out once the program is there`, async () => {
      const own = await serve();
      const release = own.hold(kProgram);
      try {
        const page = await browser.newPage();
        pages.push(page);
        await page.open(own.url());
        // The page's own script has come; the program has not.
        await page.waitFor(() => window.RiloPage && document.activeElement.id === 'Edit1');
        const shown = await page.evaluate(() => {
          const window = document.getElementById('Form1').getBoundingClientRect();
          return {
            started: RiloPage.started,
            visible: getComputedStyle(Form1).visibility === 'visible' && window.width > 300 && window.height > 300,
            values: [...document.querySelectorAll('#Form1 input')].map((field) => field.value),
          };
        });
        assert.deepEqual(shown, { started: false, visible: true,
                                  values: ['0', '0', '0', '0', '0', '0', '1000', '', ''] });
        await page.type('45000');
        await page.click('#Edit4');
        await page.press('Backspace');
        await page.type('5000');
        await page.click(`#${button}`);
        assert.equal(await page.evaluate(() => RiloPage.started), false, 'still without the program');
        release();
        await page.started();
        assert.deepEqual(await page.evaluate((names) => names.map((name) => document.getElementById(name).value),
                                             Object.keys(fields)), Object.values(fields));
      } finally {
        release();
        await own.close();
      }
    });
  }
});

describe('keyboard and mouse', { concurrency: false }, () => {
  test('the opening focus is on Edit1 with its "0" selected', async () => {
    const page = await newPage();
    assert.equal(await page.focused(), 'Edit1');
    assert.deepEqual(await selection(page), [0, 1]);
  });

  test('a click into a field selects nothing', async () => {
    const page = await newPage();
    await page.fill('#Edit9', '12345');
    await page.click('#Edit2');
    const [start, end] = await selection(page);
    assert.equal(start, end);
  });

  test('the fields take text of any length', async () => {
    const page = await newPage();
    const long = '1'.repeat(100000);
    await page.fill('#Edit4', long);
    assert.equal((await page.value('#Edit4')).length, long.length);
  });
});

// The window's tables of keys and pastes, which every program runs, on one
// page whose fields go back to their start values before each case.
describe('keys and pastes', { concurrency: false }, () => {
  let page;
  const reset = () => page.evaluate(() => {
    for (const field of document.querySelectorAll('#Form1 input')) field.value = field.defaultValue;
  });

  // A key as the table writes it, as the drivers press it.
  const kKeyNames = { 'Esc': 'Escape', 'keypad Enter': 'NumpadEnter', 'Ctrl': 'Control' };
  const keyOf = (written) => written.split('+').map((part) => kKeyNames[part] ?? part).join('+');

  for (const key of kKeys) {
    test(`key: ${key.name}`, async () => {
      page ??= await openPage(browser, server.url());
      await reset();
      await page.evaluate((focus) => {
        Edit1.value = '5000';
        Edit7.value = 'old';
        document.getElementById(focus).focus();
        window.keysHandled = [];
        window.onkeydown = (event) => keysHandled.push(event.defaultPrevented);
      }, key.focus);
      await page.press(keyOf(key.key));
      const after = await page.evaluate(() => ({
        focus: document.activeElement.id,
        selection: [document.activeElement.selectionStart, document.activeElement.selectionEnd],
        length: document.activeElement.value?.length,
        edit1: Edit1.value,
        edit7: Edit7.value,
        box: MessageBox.open,
        handled: keysHandled,
      }));
      const ran = { '': ['5000', 'old'], Calculate: ['5000', ' 5,000z'], Clear: ['0', ''] }[key.command];
      assert.deepEqual([after.edit1, after.edit7], ran, `${key.command || 'no command'}`);
      assert.equal(after.box, false, 'no box');
      assert.equal(after.focus, key.after);
      if (/Tab$/.test(key.key)) {
        assert.deepEqual(after.handled.slice(-1), [true], 'the window walked the stops, not the browser');
        if (key.after.startsWith('Edit')) assert.deepEqual(after.selection, [0, after.length], 'selected whole');
      }
    });
  }

  for (const paste of kPastes) {
    const skip = paste.except.includes('web') && 'the page\'s fields do otherwise';
    test(`paste: ${paste.name}`, { skip }, async () => {
      page ??= await openPage(browser, server.url());
      await reset();
      await page.setClipboard(paste.pasted);
      await page.evaluate((field) => {
        Edit2.value = field.replace('|', '');
        Edit2.focus();
        Edit2.setSelectionRange(field.indexOf('|'), field.indexOf('|'));
      }, paste.field);
      await page.press('Control+V');
      const result = await page.evaluate(() =>
        Edit2.value.slice(0, Edit2.selectionStart) + '|' + Edit2.value.slice(Edit2.selectionEnd));
      assert.equal(result, paste.result);
    });
  }

  after(() => page?.close());
});

describe('a phone', { concurrency: false }, () => {
  // Where Edit9 stands in the window, as fractions of its width and height.
  const place = async (page) => {
    const [form, edit9] = [await page.rect('#Form1'), await page.rect('#Edit9')];
    return [(edit9.x - form.x) / form.width, (edit9.y - form.y) / form.height];
  };

  for (const width of [360, 320]) {
    const skip = width < browser.minimumWidth && `${browser.engine}'s window is never ${width} px wide`;
    test(`at ${width} px the whole window is drawn to the width, in its layout`, { skip }, async () => {
      const page = await newPage({ width, height: 640, scale: 3 });
      const window = await page.rect('#Form1');
      assert.ok(Math.abs(window.x) < 0.5 && Math.abs(window.width - width) < 0.5,
                `the width of the screen: ${JSON.stringify(window)}`);
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width, 'no sideways scrolling');
      const [phone, wide] = [await place(page), await place(await newPage())];
      assert.ok(Math.abs(phone[0] - wide[0]) < 0.005 && Math.abs(phone[1] - wide[1]) < 0.005,
                `the same layout: ${phone} against ${wide}`);
      });
  }

  test('the fields ask for the full keyboard, so that "-", "$", "x" and A to F can be typed', async () => {
    const page = await newPage({ width: 360, height: 640 });
    const keyboards = await page.evaluate(() =>
      [...document.querySelectorAll('input')].map((f) => [f.type, f.inputMode, f.pattern].join()));
    assert.deepEqual(new Set(keyboards), new Set(['text,,']));
  });
});
