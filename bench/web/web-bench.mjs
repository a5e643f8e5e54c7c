// The web program measured in Debian's headless Chromium, against a static
// server on 127.0.0.1 that sends gzip-compressed files as a static host does.
// Medians throughout.
//
//   size       bytes a first visit fetches, compressed as sent: until the
//              window shows with its start values (the page, and the font
//              where the page brings it), and until the program has started
//              too; with the device's own Japanese font, and on a device
//              without one, where the page brings its font (goal: 64 KiB)
//   start-up   navigation to the window shown with its start values (its
//              first contentful paint), against the same page with the same
//              24 controls and no script (goal: 1.1 times)
//   Calculate  a click on 計算 until both payment texts are written (goal: 1 ms)
//   Lighthouse its performance score, as a phone and as a desktop see the page
//              (goal: 100; its other scores are tests/web/lighthouse.test.mjs)
//
// Usage (after scripts/dev web): node bench/web/web-bench.mjs [ROUNDS]
// Exit code 1 when a goal is missed.
import lighthouse from 'lighthouse';
import desktop from 'lighthouse/core/config/desktop-config.js';
import { launch, serve } from '../../tests/web/harness.mjs';

const kRounds = Number(process.argv[2] ?? 21);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const server = await serve(undefined, { '/static.html': 'bench/static.html' });
const results = [];
let missed = false;
// A goal is a most, or with atLeast a least.
function report(name, value, unit, goal, { atLeast = false } = {}) {
  const met = goal === undefined || (atLeast ? value >= goal : value <= goal);
  missed ||= !met;
  results.push([name, `${value.toFixed(unit === 'ms' ? 3 : unit === '×' ? 2 : unit === 'points' ? 0 : 1)} ${unit}`,
                goal === undefined ? '' : `${atLeast ? 'at least ' : ''}${goal} ${unit}${met ? '' : ' (missed)'}`]);
}

// Bytes a first visit fetches, as the page's own timings count them: the
// service worker's copies, which it fetches after the page has loaded, are
// not the visit's. Until the window shows: the page, and the font where the
// page brings one; until the program has started: everything.
async function firstVisitBytes(browser) {
  const [window, program] = [[], []];
  for (let round = 0; round < 3; ++round) {
    const page = await browser.newPage();
    await page.page.setBypassServiceWorker(true);
    await page.goto(server.url());
    await page.started();
    const [shown, all] = await page.evaluate(async () => {
      await document.fonts.ready;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const bytes = (list) => list.reduce((sum, entry) => sum + entry.encodedBodySize, 0);
      return [bytes(entries.filter((entry) => /\.(html|woff2)$/.test(entry.name))), bytes(entries)];
    });
    window.push(shown);
    program.push(all);
    await page.close();
  }
  return [median(window), median(program)];
}

// Navigation to the first contentful paint: the window with its start
// values, which the page holds.
async function firstPaint(browser, url, ready) {
  const page = await browser.newPage();
  await page.page.setBypassServiceWorker(true);
  await page.goto(url);
  await page.waitForSelector(ready);
  const paint = await page.evaluate(() => new Promise((done) => {
    new PerformanceObserver((list, observer) => {
      const entry = list.getEntriesByName('first-contentful-paint')[0];
      if (entry) { observer.disconnect(); done(entry.startTime); }
    }).observe({ type: 'paint', buffered: true });
  }));
  await page.close();
  return paint;
}

try {
  const browser = await launch({ engine: 'chromium' });
  const bare = await launch({ engine: 'chromium', withoutJapaneseFonts: true });

  for (const [device, on] of [['the device has a Japanese font', browser], ['the page brings its font', bare]]) {
    const [window, program] = await firstVisitBytes(on);
    report(`size until the window shows, ${device}`, window / 1024, 'KiB', 64);
    report(`size until the program has started, ${device}`, program / 1024, 'KiB', 64);
  }

  // Start-up: the two pages in turn, in alternating order; each round's
  // ratio, then the median of the ratios, which drifting load disturbs least.
  const program = [];
  const yardstick = [];
  const ratios = [];
  await firstPaint(browser, server.url(), '#Form1.started'); // a first run to warm up
  for (let round = 0; round < kRounds; ++round) {
    const measure = [() => firstPaint(browser, server.url(), '#Form1.started'),
                     () => firstPaint(browser, server.url('static.html'), '#Form1')];
    const [a, b] = round % 2 ? [await measure[1](), await measure[0]()].reverse()
                             : [await measure[0](), await measure[1]()];
    program.push(a);
    yardstick.push(b);
    ratios.push(a / b);
  }
  report('start-up, rilo_mj.html', median(program), 'ms');
  report('start-up, the same controls without a script', median(yardstick), 'ms');
  report('start-up, rilo_mj.html against it (median of the ratios)', median(ratios), '×', 1.1);

  // Calculate: batches of clicks in the page, timed by the page's clock.
  const page = await browser.newPage();
  await page.page.setBypassServiceWorker(true);
  await page.goto(server.url());
  await page.started();
  const perClick = await page.evaluate((rounds) => {
    for (const [id, text] of [['Edit1', '45000'], ['Edit2', '35000'], ['Edit3', '15000'], ['Edit4', '5000'],
                              ['Edit5', '300'], ['Edit6', '500']]) {
      document.getElementById(id).value = text;
    }
    const button = document.getElementById('Button1');
    const batches = [];
    for (let round = 0; round < rounds; ++round) {
      const clicks = 200;
      const start = performance.now();
      for (let i = 0; i < clicks; ++i) {
        document.getElementById('Edit7').value = '';
        button.click();
      }
      batches.push((performance.now() - start) / clicks);
    }
    if (Edit7.value !== ' 40,500z' || Edit8.value !== ' 20,300z') throw new Error('wrong payments');
    return batches;
  }, kRounds);
  report('Calculate, click to both payments written', median(perClick), 'ms', 1);

  for (const [device, config] of [['a phone', undefined], ['a desktop', desktop]]) {
    const scores = [];
    for (let round = 0; round < 3; ++round) {
      const tab = await browser.browser.newPage();
      const { lhr } = await lighthouse(server.url(), {
        output: 'json', logLevel: 'error', onlyCategories: ['performance'],
      }, config, tab);
      scores.push(lhr.categories.performance.score * 100);
      await tab.close();
    }
    report(`Lighthouse performance, as ${device} sees it`, median(scores), 'points', 100, { atLeast: true });
  }

  await browser.close();
  await bare.close();
} finally {
  await server.close();
}

const widths = [0, 1, 2].map((i) => Math.max(...results.map((r) => r[i].length)));
for (const row of results) console.log(row.map((cell, i) => cell.padEnd(widths[i])).join('  '));
process.exit(missed ? 1 : 0);
