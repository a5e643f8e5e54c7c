// The three browser engines the page's users have, behind one small page
// interface, so that every check is written once and run in each engine:
//
//   chromium  Debian's Chromium, headless, through puppeteer-core (CDP)
//   firefox   Firefox ESR, headless, through puppeteer-core (WebDriver BiDi;
//             no geckodriver)
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver (WebDriver), on
//             an Xvfb display of its own
//
// No browser is ever downloaded. RILO_WEB_ENGINE names the engine a test run
// uses; CTest runs every suite once per engine.
import { execFile, spawn } from 'node:child_process';
import { mkdtemp, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';

export const kEngines = ['chromium', 'firefox', 'webkit'];
export const kEngine = process.env.RILO_WEB_ENGINE ?? 'chromium';
if (!kEngines.includes(kEngine)) throw new Error(`RILO_WEB_ENGINE: no engine ${kEngine}`);

const kChromium = process.env.RILO_CHROMIUM ?? '/usr/bin/chromium';
const kFirefox = process.env.RILO_FIREFOX ?? '/usr/bin/firefox-esr';
const kMiniBrowser = process.env.RILO_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// A font configuration that sees only DejaVu, as on a device without a
// Japanese font.
async function bareFonts() {
  const dir = await mkdtemp(join(tmpdir(), 'rilo_mj-fonts-'));
  const file = join(dir, 'fonts.conf');
  await writeFile(file, `<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${dir}</cachedir></fontconfig>
`);
  return { FONTCONFIG_FILE: file };
}

// Starts a browser of the engine. `withoutJapaneseFonts` lets it see only
// DejaVu.
export async function launch({ engine = kEngine, withoutJapaneseFonts = false } = {}) {
  const env = { ...process.env, ...(withoutJapaneseFonts ? await bareFonts() : {}) };
  return engine === 'webkit' ? WebKit.launch(env) : Puppeteer.launch(engine, env);
}

// The page as the checks see it; `options` of newPage: width, height (the
// viewport, CSS pixels) and scale (device pixels per CSS pixel).
class Page {
  // Runs fn(...args) in the page and returns its (awaited) result.
  async evaluate(fn, ...args) { throw new Error(`evaluate ${fn} ${args}`); }

  // Waits until fn(...args) in the page returns something truthy; returns it.
  // A page that is still being navigated to is waited for too.
  async waitFor(fn, ...args) {
    const deadline = Date.now() + 10000;
    for (;;) {
      const value = await this.evaluate(fn, ...args).catch((error) => {
        if (Date.now() > deadline) throw error;
      });
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${fn} (${JSON.stringify(args)})`);
      await new Promise((done) => setTimeout(done, 25));
    }
  }

  // Goes to the URL without waiting for anything of the page: its parts may
  // be held back. Nothing of the page can be asked before waitFor finds it.
  open(url) {
    return this.evaluate((u) => { setTimeout(() => { location.href = u; }); }, url);
  }

  waitForSelector(selector) {
    return this.waitFor((s) => document.querySelector(s) !== null, selector);
  }

  // The program has started: the window has its start values and its focus.
  started() {
    return this.waitForSelector('#Form1.started');
  }

  // The element's border box in the viewport, in CSS pixels.
  rect(selector) {
    return this.evaluate((s) => {
      const { x, y, width, height } = document.querySelector(s).getBoundingClientRect();
      return { x, y, width, height };
    }, selector);
  }

  async centre(selector) {
    const { x, y, width, height } = await this.rect(selector);
    return [x + width / 2, y + height / 2];
  }

  // A click of the mouse in the middle of the element.
  async click(selector) {
    await this.mouse.move(...await this.centre(selector));
    await this.mouse.down();
    await this.mouse.up();
  }

  // Replaces a field's text, as a script would; no key is pressed.
  fill(selector, text) {
    return this.evaluate((s, t) => {
      const field = document.querySelector(s);
      field.value = t;
      field.dispatchEvent(new Event('input', { bubbles: true }));
    }, selector, text);
  }

  value(selector) {
    return this.evaluate((s) => document.querySelector(s).value, selector);
  }

  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  focused() {
    return this.evaluate(() => document.activeElement.id || document.activeElement.textContent);
  }

  // Puts text on the clipboard the way a user does: a real Ctrl+C, whose copy
  // the page gives the exact text (line breaks as they are).
  async setClipboard(text) {
    await this.evaluate((t) => {
      const source = document.createElement('input');
      source.value = 'x';
      document.body.append(source);
      source.focus();
      source.select();
      document.addEventListener('copy', (event) => {
        event.clipboardData.setData('text/plain', t);
        event.preventDefault();
        event.stopImmediatePropagation();
        setTimeout(() => source.remove());
      }, { capture: true, once: true });
    }, text);
    await this.press('Control+C');
  }
}

// Chromium and Firefox through puppeteer-core.
class Puppeteer {
  static async launch(engine, env) {
    const browser = await puppeteer.launch(engine === 'firefox' ? {
      browser: 'firefox',
      executablePath: kFirefox,
      headless: true,
      env,
      // No updates, telemetry or first-run pages from a machine without a
      // network.
      extraPrefsFirefox: { 'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false },
    } : {
      browser: 'chrome',
      executablePath: kChromium,
      headless: true,
      env,
      // As root in a container: no sandbox, no GPU, nothing reaching out to
      // the network but the tests' own server.
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    return new Puppeteer(engine, browser);
  }

  constructor(engine, browser) {
    this.engine = engine;
    this.browser = browser;
  }

  // The narrowest viewport the engine gives.
  minimumWidth = 0;

  async newPage({ width = 1024, height = 768, scale = 1 } = {}) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: scale });
    return new PuppeteerPage(context, page, this.engine);
  }

  close() {
    return this.browser.close();
  }
}

class PuppeteerPage extends Page {
  constructor(context, page, engine) {
    super();
    this.context = context;
    this.page = page;
    // Keys puppeteer names for CDP only, in WebDriver BiDi's own values.
    this.keys = engine === 'firefox' ? { NumpadEnter: '\uE007' } : {};
    const mouse = page.mouse;
    this.mouse = {
      move: (x, y, { steps = 1 } = {}) => mouse.move(x, y, { steps }),
      down: () => mouse.down(),
      up: () => mouse.up(),
      wheel: (deltaX, deltaY) => mouse.wheel({ deltaX, deltaY }),
    };
  }

  goto(url) {
    return this.page.goto(url, { waitUntil: 'domcontentloaded' });
  }

  reload() {
    return this.page.reload({ waitUntil: 'domcontentloaded' });
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  // Runs a script's source in the page, as the test's own, outside the
  // page's content policy.
  addScript(source) {
    return this.page.evaluate(source);
  }

  // 'Shift+Tab', 'Control+C', 'Enter'.
  async press(combo) {
    const keys = combo.split('+').map((key) => this.keys[key] ?? key);
    const key = keys.pop();
    for (const modifier of keys) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of keys.reverse()) await this.page.keyboard.up(modifier);
  }

  type(text) {
    return this.page.keyboard.type(text);
  }

  screenshot() {
    return this.page.screenshot({ type: 'png' });
  }

  close() {
    return this.context.close();
  }
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, on an Xvfb of its own.
// A driver takes one session at a time, so each page has a driver of its
// own. Its pages are drawn without compositing
// (WEBKIT_DISABLE_COMPOSITING_MODE), whose screenshots through WebDriver wait
// for a paint that may never come: screenshots are taken from the X server
// instead.
class WebKit {
  static async launch(env) {
    return new WebKit(env, await startXvfb());
  }

  constructor(env, xvfb) {
    this.engine = 'webkit';
    this.env = { ...env, DISPLAY: xvfb.display, WEBKIT_DISABLE_COMPOSITING_MODE: '1', WAYLAND_DISPLAY: '' };
    this.xvfb = xvfb;
    // MiniBrowser's window is never narrower than this.
    this.minimumWidth = 334;
  }

  async newPage({ width = 1024, height = 768 } = {}) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env: this.env, stdio: 'ignore' });
    const url = `http://127.0.0.1:${port}`;
    for (let tries = 0; ; ++tries) {
      try {
        await fetch(`${url}/status`);
        break;
      } catch (error) {
        if (tries > 200) throw error;
        await new Promise((done) => setTimeout(done, 25));
      }
    }
    const { sessionId } = await webDriver(url, 'POST', '/session', {
      capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': {
          binary: kMiniBrowser,
          // Full screen hides the toolbar, which keeps the window at least
          // 447 pixels wide.
          args: ['--automation', '--full-screen'],
        },
        // No command waits for a page to load, whose parts a test may hold
        // back; goto and reload wait for what the other engines wait for.
        pageLoadStrategy: 'none',
      } },
    });
    const page = new WebKitPage(`${url}/session/${sessionId}`, driver, this.xvfb.display);
    await page.command('POST', '/window/rect', { x: 0, y: 0, width, height });
    return page;
  }

  close() {
    return this.xvfb.stop();
  }
}

async function webDriver(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const { value } = await response.json();
  if (value?.error) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
  return value;
}

const kWebDriverKeys = {
  Tab: '\uE004', Enter: '\uE006', NumpadEnter: '\uE007', Escape: '\uE00C', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Backspace: '\uE003', Delete: '\uE017', Home: '\uE011', End: '\uE010',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};
const keyOf = (name) => kWebDriverKeys[name] ?? (name.length === 1 ? name : undefined);

class WebKitPage extends Page {
  constructor(session, driver, display) {
    super();
    this.session = session;
    this.driver = driver;
    this.display = display;
    this.pointer = [0, 0];
    const pointer = (actions) => this.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
    this.mouse = {
      move: async (x, y, { steps = 1 } = {}) => {
        const [fromX, fromY] = this.pointer;
        const moves = [];
        for (let step = 1; step <= steps; ++step) {
          moves.push({ type: 'pointerMove', origin: 'viewport', duration: 0,
                       x: Math.round(fromX + ((x - fromX) * step) / steps),
                       y: Math.round(fromY + ((y - fromY) * step) / steps) });
        }
        this.pointer = [x, y];
        await pointer(moves);
      },
      down: () => pointer([{ type: 'pointerDown', button: 0 }]),
      up: () => pointer([{ type: 'pointerUp', button: 0 }]),
      wheel: (deltaX, deltaY) => this.actions([{ type: 'wheel', id: 'wheel', actions: [{
        type: 'scroll', origin: 'viewport', x: Math.round(this.pointer[0]), y: Math.round(this.pointer[1]),
        deltaX, deltaY, duration: 0 }] }]),
    };
  }

  command(method, path, body) {
    return webDriver(this.session, method, path, body);
  }

  actions(actions) {
    return this.command('POST', '/actions', { actions });
  }

  // Until the document is parsed, as puppeteer's goto and reload wait.
  async goto(url) {
    await this.command('POST', '/url', { url });
    await this.waitFor((u) => location.href === u && document.readyState !== 'loading', url);
  }

  async reload() {
    await this.evaluate(() => { window.riloReloaded = true; });
    await this.command('POST', '/refresh', {});
    await this.waitFor(() => !window.riloReloaded && document.readyState !== 'loading');
  }

  // Asynchronous in every case, so that a promise is awaited; a thrown error
  // comes back as one.
  async evaluate(fn, ...args) {
    const result = await this.command('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve().then(() => (${fn})(...Array.from(arguments).slice(0, -1)))
                 .then((value) => done({ value: value === undefined ? null : value }),
                       (error) => done({ error: String(error && error.stack || error) }));`,
      args,
    });
    if (result.error) throw new Error(result.error);
    return result.value;
  }

  addScript(source) {
    return this.command('POST', '/execute/sync', { script: source, args: [] });
  }

  // WebKit holds pointer actions until the page has loaded. While a part of
  // it is still on its way, WebDriver's own click, in the middle of the
  // element, clicks at once (it refuses an element that a box covers, which
  // the pointer clicks).
  async click(selector) {
    if (await this.evaluate(() => document.readyState === 'complete')) return super.click(selector);
    const element = await this.command('POST', '/element', { using: 'css selector', value: selector });
    this.pointer = await this.centre(selector);
    await this.command('POST', `/element/${Object.values(element)[0]}/click`, {});
  }

  async press(combo) {
    const keys = combo.split('+').map((name) => {
      const key = keyOf(name);
      if (!key) throw new Error(`no key ${name}`);
      return key;
    });
    const actions = [...keys.map((value) => ({ type: 'keyDown', value })),
                     ...keys.reverse().map((value) => ({ type: 'keyUp', value }))];
    await this.actions([{ type: 'key', id: 'keyboard', actions }]);
  }

  async type(text) {
    const actions = [...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
    await this.actions([{ type: 'key', id: 'keyboard', actions }]);
  }

  // The viewport as the X server shows it: the window is full screen at the
  // top left, with no toolbar.
  async screenshot() {
    const { width, height } = await this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    const { stdout } = await promisify(execFile)(
        'import', ['-display', this.display, '-window', 'root', '-crop', `${width}x${height}+0+0`, 'png:-'],
        { encoding: 'buffer', maxBuffer: 64 << 20 });
    return stdout;
  }

  async close() {
    await this.command('DELETE', '').catch(() => {});
    this.driver.kill();
  }
}

async function freePort() {
  const { createServer } = await import('node:net');
  const server = createServer();
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// An Xvfb that picks a free display itself.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-dpi', '96', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((done, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(text.trim());
    });
    xvfb.on('exit', () => fail(new Error('Xvfb did not start')));
  });
  return {
    display: `:${number}`,
    stop: () => new Promise((done) => {
      xvfb.on('exit', done);
      xvfb.kill();
    }),
  };
}

