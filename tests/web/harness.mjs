// What the web tests and benchmarks share: a static server on 127.0.0.1 for
// build-web/, as any static host would serve it, and Debian's own Chromium,
// headless, driven by playwright-core. No browser is ever downloaded.
import { createServer } from 'node:http';
import { mkdtemp, readFile, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

export const kWebDir = process.env.RILO_WEB_DIR ?? new URL('../../build-web', import.meta.url).pathname;
export const kChromium = process.env.RILO_CHROMIUM ?? '/usr/bin/chromium';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.ui': 'application/xml',
};

// Serves the files of a folder, gzip-compressed where the browser takes it,
// as a static host does. `aliases` maps further paths onto files, such as a
// copy of the page under another name. Counts the bytes it sends.
export async function serve(dir = kWebDir, aliases = {}) {
  const state = { sent: 0 };
  const compressed = new Map(); // compressed once, as a host keeps .gz files
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = join(dir, normalize(aliases[path] ?? path));
    try {
      let body = await readFile(file);
      const headers = { 'Content-Type': kTypes[extname(file).toLowerCase()] ?? 'application/octet-stream',
                        'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && !file.endsWith('.png')) {
        if (!compressed.has(file)) compressed.set(file, gzipSync(body, { level: 9 }));
        body = compressed.get(file);
        headers['Content-Encoding'] = 'gzip';
      }
      state.sent += body.length;
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    url: (name = 'rilo_mj.html') => `${origin}/${name}`,
    sent: () => state.sent,
    reset: () => { state.sent = 0; },
    close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
  };
}

// Debian's Chromium as root in a container: no sandbox, no GPU, nothing
// reaching out to the network but the tests' own server. `withoutJapaneseFonts`
// lets it see only DejaVu, as on a device that has no Japanese font.
export async function launch({ withoutJapaneseFonts = false } = {}) {
  const env = { ...process.env };
  if (withoutJapaneseFonts) {
    const dir = await mkdtemp(join(tmpdir(), 'rilo_mj-fonts-'));
    env.FONTCONFIG_FILE = join(dir, 'fonts.conf');
    await writeFile(env.FONTCONFIG_FILE, `<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${dir}</cachedir></fontconfig>
`);
  }
  return chromium.launch({
    executablePath: kChromium,
    headless: true,
    env,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// The page opened with its start values shown.
export async function openPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('#Form1.started');
  return page;
}

// The seven input fields in the order of a behaviour case's columns 2 to 8.
export const kInputs = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit9'];

// The behaviour cases that every program runs: tests/cases/behaviour.tsv.
export async function behaviourCases() {
  const table = await readFile(new URL('../cases/behaviour.tsv', import.meta.url), 'utf8');
  const unescape = (column) => column.replace(/\\(.)/g, (_, c) => (c === 't' ? '\t' : c));
  return table.split('\n')
      .filter((line) => line !== '' && !line.startsWith('#'))
      .map((line) => {
        const columns = line.split('\t').map(unescape);
        while (columns.length < 12) columns.push('');
        return {
          name: columns[0],
          inputs: columns.slice(1, 8),
          edit7: columns[8],
          edit8: columns[9],
          error: columns[10],
          notice: columns[11],
        };
      });
}
