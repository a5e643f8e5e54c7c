// What the web tests and benchmarks share: a static server on 127.0.0.1 for
// build-web/, as any static host would serve it, which a test can make slow
// or fail; the page opened in one of the three engines (browsers.mjs); and
// the table of behaviour cases.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';
import { kEngine, launch } from './browsers.mjs';

export { kEngine, launch };
export const kWebDir = process.env.RILO_WEB_DIR ?? new URL('../../build-web', import.meta.url).pathname;

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.ui': 'application/xml',
};

// Serves the files of a folder, gzip-compressed where the browser takes it,
// as a static host does. `aliases` maps further paths onto files, such as a
// copy of the page under another name. Counts the bytes it sends.
//
// A test can hold files back (hold), answer for them with an error or not at
// all (fail), serve another folder from now on (serveFrom), and stop.
//
// Each page goes out with its own content policy (its meta element) in a
// report-only header too, whose reports of violations the server keeps
// (violations): the page's policy itself can report nowhere.
export async function serve(dir = kWebDir, aliases = {}) {
  const state = { dir, sent: 0, held: [], failing: [], violations: [] };
  const compressed = new Map(); // compressed once, as a host keeps .gz files
  const matches = (rules, path) => rules.find((rule) => rule.pattern.test(path));
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (request.method === 'POST' && path === '/csp-violation') {
      let report = '';
      for await (const chunk of request) report += chunk;
      state.violations.push(JSON.parse(report)['csp-report']);
      response.writeHead(204).end();
      return;
    }
    const held = matches(state.held, path);
    if (held) await held.released;
    const failing = matches(state.failing, path);
    if (failing) {
      if (failing.status) response.writeHead(failing.status).end();
      else request.socket.destroy();
      return;
    }
    const file = join(state.dir, normalize(aliases[path] ?? path));
    try {
      let body = await readFile(file);
      const headers = { 'Content-Type': kTypes[extname(file).toLowerCase()] ?? 'application/octet-stream',
                        'Cache-Control': 'no-cache' };
      const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(body.toString('utf8'));
      if (extname(file) === '.html' && policy) {
        headers['Content-Security-Policy-Report-Only'] =
            `${policy[1]}; report-uri /csp-violation`;
      }
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && !file.endsWith('.png')) {
        const key = `${file} ${body.length}`;
        if (!compressed.has(key)) compressed.set(key, gzipSync(body, { level: 9 }));
        body = compressed.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      state.sent += body.length;
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.keepAliveTimeout = 1000;
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    url: (name = 'rilo_mj.html') => `${origin}/${name}`,
    sent: () => state.sent,
    violations: () => state.violations,
    reset: () => { state.sent = 0; },
    // Requests for paths matching the pattern wait until release() is called.
    hold(pattern) {
      let release;
      const rule = { pattern, released: new Promise((done) => { release = done; }) };
      state.held.push(rule);
      return () => {
        state.held.splice(state.held.indexOf(rule), 1);
        release();
      };
    },
    // Requests for paths matching the pattern get the status, or with none
    // their connection is dropped, as with no network.
    fail(pattern, status) {
      state.failing.push({ pattern, status });
    },
    serveFrom(folder) {
      state.dir = folder;
    },
    close: () => new Promise((done) => {
      for (const rule of state.held) rule.released = Promise.resolve();
      server.close(done);
      server.closeAllConnections();
    }),
  };
}

// A new page of the browser, opened at the URL with the program started:
// the window with its start values and its focus.
export async function openPage(browser, url, options = {}) {
  const page = await browser.newPage(options);
  await page.goto(url);
  await page.started();
  return page;
}

// The seven input fields in the order of a behaviour case's columns 2 to 8.
export const kInputs = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit6', 'Edit9'];

// A table of cases of the window's rules, tests/cases/<name>, which every
// program runs, read by the same rules as the C++ suites read it
// (tests/CaseTables.h): every line that is neither empty nor begins with "#",
// its columns separated by one TAB, "\t", "\r" and "\n" standing for a TAB,
// a CR and an LF, "\\" for one backslash. A case has `required` to `columns`
// columns, those missing at the end empty; any other number refuses the
// table.
export async function caseTable(name, required, columns) {
  const table = await readFile(new URL(`../cases/${name}`, import.meta.url), 'utf8');
  const escapes = { t: '\t', r: '\r', n: '\n' };
  const unescape = (column) => column.replace(/\\(.)/g, (_, c) => escapes[c] ?? c);
  return table.split('\n')
      .map((line) => line.replace(/\r$/, ''))
      .filter((line) => line !== '' && !line.startsWith('#'))
      .map((line) => {
        const row = line.split('\t').map(unescape);
        if (row.length < required || row.length > columns) {
          throw new Error(`${name}: case with ${row.length} columns, not ${required} to ${columns}: ${line}`);
        }
        while (row.length < columns) row.push('');
        return row;
      });
}

// behaviour.tsv: what is typed into the seven input fields and what the
// window shows after 計算.
export async function behaviourCases() {
  return (await caseTable('behaviour.tsv', 9, 12)).map((row) => ({
    name: row[0],
    inputs: row.slice(1, 8),
    edit7: row[8],
    edit8: row[9],
    error: row[10],
    notice: row[11],
  }));
}

// pastes.tsv: a text pasted into a field and what the field then holds, "|"
// where the caret is; the programs whose own edit box does otherwise.
export async function pasteCases() {
  return (await caseTable('pastes.tsv', 4, 5)).map(([name, field, pasted, result, except]) => ({
    name, field, pasted, result, except: except.split(' ').filter(Boolean),
  }));
}

// keys.tsv: a key pressed where the focus is, the command it runs and where
// the focus goes.
export async function keyCases() {
  return (await caseTable('keys.tsv', 5, 5)).map(([name, focus, key, command, after]) => ({
    name, focus, key, command, after,
  }));
}
