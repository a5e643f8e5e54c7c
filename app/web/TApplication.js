// The application shell on the page: the page's path, from which the program
// makes the application title, the tooltips of the two buttons, and the
// service worker that keeps the program working offline.
'use strict';

var RiloApplication = {
  // The page's path, which stands for the program file's: the program
  // (main.cpp) makes the application title from it.
  path() {
    try {
      return decodeURIComponent(location.pathname);
    } catch (malformed) {
      return location.pathname;
    }
  },
};

(function () {
  // Tooltips. The browser's own (the title attribute) keep their own timing,
  // so the page draws them when the program (main.cpp), which has the
  // application's timing, says so. The page tells it where the pointer is and
  // what the user does, and runs its timers. Until the program has started,
  // there are none.
  const tooltip = document.getElementById('Tooltip');
  const form = document.getElementById('Form1');
  const buttons = Array.from(form.querySelectorAll('[data-hint]'));
  const timers = [];
  let pointerX = 0;
  let pointerY = 0;

  RiloApplication.startTimer = (timer, delay) => {
    clearTimeout(timers[timer]);
    timers[timer] = setTimeout(() => Module['_TooltipElapsed'](timer), delay);
  };
  RiloApplication.stopTimer = (timer) => clearTimeout(timers[timer]);
  // The program places the tooltip (main.cpp): just below the pointer,
  // inside the page.
  RiloApplication.showTooltip = (number) => {
    tooltip.textContent = buttons[number - 1].dataset.hint;
    tooltip.hidden = false;
  };
  RiloApplication.tooltipGeometry = () => [
    Math.round(pointerX),
    Math.round(pointerY),
    tooltip.offsetWidth,
    tooltip.offsetHeight,
    document.documentElement.clientWidth,
    document.documentElement.clientHeight,
  ];
  RiloApplication.placeTooltip = (x, y) => {
    tooltip.style.left = x + 'px';
    tooltip.style.top = y + 'px';
  };
  RiloApplication.hideTooltip = () => {
    tooltip.hidden = true;
  };

  const started = () => RiloPage.started;
  const cancel = () => {
    if (started()) Module['_TooltipCancel']();
  };
  form.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'mouse' || !started()) return;
    pointerX = event.clientX;
    pointerY = event.clientY;
    const button = event.target.closest('[data-hint]');
    const bare = event.target.classList.contains('client') || event.target === form;
    Module['_TooltipPointerOn'](button ? buttons.indexOf(button) + 1 : bare ? 0 : -1);
    Module['_TooltipPointerMoved']();
  });
  form.addEventListener('pointerleave', () => {
    if (started()) Module['_TooltipPointerLeftWindow']();
  });
  for (const type of ['keydown', 'pointerdown', 'wheel']) {
    window.addEventListener(type, cancel, { capture: true, passive: true });
  }
  window.addEventListener('blur', cancel);
  window.addEventListener('focus', cancel);

  // Where the program cannot start (its file cannot be fetched, as from a
  // page opened as a file, or not compiled) or stops, the error box says why
  // instead of an empty page.
  Module['onAbort'] = (what) => RiloPage.showBox(true, String(what), String(what));
  // Emscripten's loader leaves a failed download of the program unanswered.
  window.addEventListener('unhandledrejection', (event) => {
    if (!RiloPage.started) Module['onAbort'](event.reason);
  });

  // The program is fetched once the window has been drawn: asked for
  // earlier, even as a preload, it holds up the first paint. The loader and
  // the module are fetched side by side, and the loader, once it has run,
  // takes the module from the preload. This script names both (data-loader,
  // data-module).
  const { loader, module } = document.currentScript.dataset;
  const startProgram = () => {
    const preload = Object.assign(document.createElement('link'),
                                  { rel: 'preload', href: module, as: 'fetch', type: 'application/wasm',
                                    crossOrigin: 'anonymous' });
    const script = Object.assign(document.createElement('script'), { src: loader });
    script.onerror = () => Module['onAbort'](`failed to load ${loader}`);
    document.head.append(preload, script);
  };
  requestAnimationFrame(() => setTimeout(startProgram));

  // After one visit the page loads from the service worker's cache, with or
  // without a network.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
