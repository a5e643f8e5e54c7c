// The application shell on the page: the page's path, from which the program
// makes the application title, the tooltips of the two buttons with the
// application's timing, and the service worker that keeps the program working
// offline.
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
  // Tooltips. The browser's own (the title attribute) keeps its own timing,
  // so the page draws them: shown after the pointer has rested on a button
  // for 500 ms, at once when it comes straight from the other button's
  // tooltip, hidden after 2500 ms and not again while the pointer stays on
  // that button. A key, a click, another control, leaving the window and the
  // window losing or taking the focus cancel it.
  const kShowDelay = 500;
  const kSwitchDelay = 0;
  const kHideDelay = 2500;
  const tooltip = document.getElementById('Tooltip');
  const form = document.getElementById('Form1');
  let timer = 0;
  let shownFor = null;   // the button whose tooltip is showing
  let switching = false; // the pointer left a shown tooltip for the bare window
  let spentOn = null;    // the button whose tooltip has timed out

  function wait(delay, then) {
    clearTimeout(timer);
    timer = setTimeout(then, delay);
  }

  function hide() {
    clearTimeout(timer);
    tooltip.hidden = true;
    shownFor = null;
  }

  function cancel() {
    hide();
    switching = false;
    spentOn = null;
  }

  function show(button, x, y) {
    if (!document.hasFocus()) return;
    tooltip.textContent = button.dataset.hint;
    tooltip.hidden = false;
    const left = Math.min(x, document.documentElement.clientWidth - tooltip.offsetWidth);
    tooltip.style.left = Math.max(0, left) + 'px';
    tooltip.style.top = y + 20 + 'px';
    shownFor = button;
    switching = false;
    wait(kHideDelay, () => {
      hide();
      spentOn = button;
    });
  }

  form.addEventListener('pointermove', (event) => {
    if (event.pointerType !== 'mouse') return;
    const button = event.target.closest('[data-hint]');
    const bare = event.target.classList.contains('client') || event.target === form;
    if (!button) {
      spentOn = null;
      if (shownFor) {
        hide();
        switching = bare;
      } else if (bare) {
        clearTimeout(timer);
      } else {
        cancel();
      }
      return;
    }
    if (button === shownFor || button === spentOn) return;
    spentOn = null;
    const x = event.clientX;
    const y = event.clientY;
    wait(shownFor || switching ? kSwitchDelay : kShowDelay, () => show(button, x, y));
  });
  form.addEventListener('pointerleave', cancel);
  for (const type of ['keydown', 'pointerdown']) window.addEventListener(type, cancel, true);
  window.addEventListener('blur', cancel);
  window.addEventListener('focus', cancel);

  // Where the program cannot start (its file cannot be fetched, as from a
  // page opened as a file, or not compiled) or stops, the error box says why
  // instead of an empty page.
  Module['onAbort'] = (what) => RiloPage.showBox(true, String(what), String(what));
  // Emscripten's loader leaves a failed download of the program unanswered.
  window.addEventListener('unhandledrejection', (event) => {
    if (!RiloPage.form.classList.contains('started')) Module['onAbort'](event.reason);
  });

  // After one visit the page loads from the service worker's cache, with or
  // without a network.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
