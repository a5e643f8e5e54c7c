// Lighthouse's scores of the page, as a phone and as a desktop see it, in
// Debian's Chromium (the one engine Lighthouse drives): accessibility, best
// practices and SEO full. Its performance score is timed, and a test is not:
// bench/web/web-bench.mjs measures it.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import lighthouse from 'lighthouse';
import desktop from 'lighthouse/core/config/desktop-config.js';
import { launch, serve } from './harness.mjs';

const server = await serve();
const browser = await launch({ engine: 'chromium' });

after(async () => {
  await browser.close();
  await server.close();
});

for (const [device, config] of [['a phone', undefined], ['a desktop', desktop]]) {
  test(`on ${device}: accessibility, best practices and SEO at 100`, async () => {
    const page = await browser.browser.newPage();
    try {
      const { lhr } = await lighthouse(server.url(), {
        output: 'json', logLevel: 'error', onlyCategories: ['accessibility', 'best-practices', 'seo'],
      }, config, page);
      const scores = Object.fromEntries(Object.entries(lhr.categories).map(([name, { score }]) => [name, score]));
      // What keeps a category from its full score, to say why.
      const short = Object.values(lhr.audits)
          .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode === 'binary')
          .map((audit) => audit.id);
      assert.deepEqual(scores, { 'accessibility': 1, 'best-practices': 1, 'seo': 1 },
                       `short of full: ${short.join(', ')}`);
    } finally {
      await page.close();
    }
  });
}
