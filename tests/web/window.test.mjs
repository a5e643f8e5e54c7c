// The calculator window on the page: laid out from the window description,
// named for screen readers, with the keyboard and mouse of a desktop window,
// and drawn to the width of a phone.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { launch, openPage, serve } from './harness.mjs';

const kDescription = await readFile(new URL('../../ui/TForm1.ui', import.meta.url), 'utf8');

// Each component of the description with its rectangle, relative to its
// parent, and its accessible name where it has one.
function describedComponents() {
  const components = [];
  const pattern = /<widget class="(\w+)" name="(\w+)">\s*<property name="geometry"><rect><x>(\d+)<\/x><y>(\d+)<\/y><width>(\d+)<\/width><height>(\d+)<\/height>/g;
  for (const match of kDescription.matchAll(pattern)) {
    const [, kind, name, x, y, width, height] = match;
    const rest = kDescription.slice(match.index + match[0].length).split('</widget>')[0];
    const accessible = /name="accessibleName"><string>([^<]*)</.exec(rest);
    components.push({ kind, name, rect: [+x, +y, +width, +height], accessibleName: accessible?.[1] });
  }
  return components;
}

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function newPage(options = {}) {
  const context = await browser.newContext(options);
  return openPage(context, server.url());
}

const focused = (page) => page.evaluate(() => document.activeElement.id);
const selection = (page) => page.evaluate(() => {
  const field = document.activeElement;
  return [field.selectionStart, field.selectionEnd];
});

describe('layout', () => {
  test('every component at its place and size, the client area 325 × 308', async () => {
    const page = await newPage();
    const components = describedComponents();
    assert.equal(components.length, 25, 'the window and its 24 components');
    const [window, ...children] = components;
    const client = await page.locator('#Form1 .client').boundingBox();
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
    assert.equal(await page.textContent('#Form1 .caption'), "雀荘Rilo店簡易計算機('A`)");
    assert.equal(await page.textContent('#Button1'), '計算');
    assert.equal(await page.textContent('#GroupBox2Caption'), 'サシウマ・レート');
    const values = await page.evaluate(() =>
      ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9']
          .map((id) => document.getElementById(id).value));
    assert.deepEqual(values, ['0', '0', '0', '0', '0', '0', '', '', '1000']);
  });

  test('the fields are named by their accessible names', async () => {
    const page = await newPage();
    for (const { name, accessibleName } of describedComponents().filter((c) => c.accessibleName)) {
      const field = page.getByRole('textbox', { name: accessibleName, exact: true });
      assert.equal(await field.getAttribute('id'), name);
    }
  });

  test('axe-core finds no violation, with and without a box open', async () => {
    const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
    const page = await newPage();
    await page.addScriptTag({ path: axe });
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
      const page = await openPage(await bare.newContext(), server.url());
      await page.evaluate(() => document.fonts.ready);
      const fonts = await page.evaluate(() => [...document.fonts].map((f) => [f.family, f.status]));
      assert.deepEqual(fonts, [['Rilo Gothic', 'loaded']]);
    } finally {
      await bare.close();
    }
  });
});

describe('keyboard and mouse', () => {
  test('the opening focus is on Edit1 with its "0" selected', async () => {
    const page = await newPage();
    assert.equal(await focused(page), 'Edit1');
    assert.deepEqual(await selection(page), [0, 1]);
  });

  test('Tab walks the stops and wraps, Shift+Tab walks back, each field selected whole', async () => {
    const page = await newPage();
    const order = ['Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit9', 'Edit7', 'Edit8',
                   'Button1', 'Button2', 'Edit1'];
    for (const name of order) {
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), name);
    }
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), 'Button2');
    for (const name of ['Button1', 'Edit8', 'Edit7', 'Edit9']) {
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focused(page), name);
    }
    assert.deepEqual(await selection(page), [0, 4], 'the rate "1000" selected');
  });

  test('a click into a field selects nothing', async () => {
    const page = await newPage();
    await page.fill('#Edit9', '12345');
    await page.click('#Edit2');
    const [start, end] = await selection(page);
    assert.equal(start, end);
  });

  test('Enter in a field and Esc run nothing; Enter on a button presses it', async () => {
    const page = await newPage();
    await page.fill('#Edit1', '45000');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    assert.equal(await page.inputValue('#Edit7'), '');
    await page.click('#Button1');
    assert.equal(await focused(page), 'Button1', 'a click gives the button the focus');
    assert.equal(await page.inputValue('#Edit7'), ' 45,000z');
    await page.$eval('#Edit1', (field) => { field.value = '60000'; });
    await page.keyboard.press('Escape');
    assert.equal(await page.inputValue('#Edit7'), ' 45,000z');
    await page.keyboard.press('Enter');
    assert.equal(await page.inputValue('#Edit7'), ' 60,000z');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.evaluate(() => [Edit1.value, Edit7.value, Edit9.value]), ['0', '', '1000'],
                     'Enter on Clear');
  });

  test('the fields take text of any length, a pasted text its first line only', async () => {
    const page = await newPage();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    const long = '1'.repeat(100000);
    await page.fill('#Edit4', long);
    assert.equal((await page.inputValue('#Edit4')).length, long.length);
    for (const [pasted, kept] of [['12\n34', '12'], ['56\r\n78\r\n', '56'], ['\nabc', ''], ['9\t0', '9\t0']]) {
      await page.fill('#Edit2', '');
      await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
      await page.focus('#Edit2');
      await page.keyboard.press('Control+V');
      assert.equal(await page.inputValue('#Edit2'), kept, JSON.stringify(pasted));
    }
  });
});

describe('a phone', () => {
  for (const width of [360, 320]) {
    test(`at ${width} px the whole window is drawn to the width, in its layout`, async () => {
      const page = await newPage({ viewport: { width, height: 640 }, isMobile: true, hasTouch: true,
                                   deviceScaleFactor: 3 });
      const window = await page.locator('#Form1').boundingBox();
      assert.ok(Math.abs(window.x) < 0.5 && Math.abs(window.width - width) < 0.5,
                `the width of the screen: ${JSON.stringify(window)}`);
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width, 'no sideways scrolling');
      const desktop = await newPage();
    const ratio = async (p) => {
      const [form, edit9] = [await p.locator('#Form1').boundingBox(), await p.locator('#Edit9').boundingBox()];
      return [(edit9.x - form.x) / form.width, (edit9.y - form.y) / form.height];
    };
      const [phone, wide] = [await ratio(page), await ratio(desktop)];
      assert.ok(Math.abs(phone[0] - wide[0]) < 0.005 && Math.abs(phone[1] - wide[1]) < 0.005,
                `the same layout: ${phone} against ${wide}`);
    });
  }

  test('the fields ask for the full keyboard, so that "-", "$", "x" and A to F can be typed', async () => {
    const page = await newPage({ viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true });
    const keyboards = await page.$$eval('input', (fields) => fields.map((f) => [f.type, f.inputMode, f.pattern]));
    assert.deepEqual(new Set(keyboards.map(String)), new Set(['text,,']));
  });
});
