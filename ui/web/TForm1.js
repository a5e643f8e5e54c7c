// The calculator window on the page. The page shows it whole, with its start
// values, before the program has arrived; this script, which comes first,
// gives it the keyboard and mouse of a desktop window, and the program
// (TForm1.cpp) reads and writes the fields and runs the commands once it has
// started.
'use strict';

// The program's runtime takes its settings from here when it arrives.
var Module = Module || {};

var RiloPage = {
  form: document.getElementById('Form1'),
  started: false,
  // Commands asked for before the program had started, in order.
  waiting: [],

  field(name) {
    return document.getElementById(name);
  },

  // The window's stops in its tab order.
  stops() {
    return Array.from(RiloPage.form.querySelectorAll('[data-tab]'))
        .sort((a, b) => a.dataset.tab - b.dataset.tab);
  },

  // The Tab key, with or without Shift. WebKitGTK names Shift+Tab's key
  // "Unidentified" (the X key ISO_Left_Tab), but not its code.
  isTab(event) {
    return event.key === 'Tab' || event.code === 'Tab';
  },

  // Focus given from the keyboard selects the whole text, so that typing
  // replaces it.
  focusFromKeyboard(control) {
    control.focus();
    if (control.select) control.select();
  },

  // A button's command: carried out at once where the program has started,
  // else as soon as it has.
  command(button) {
    if (RiloPage.started) Module['_' + button.id + 'Click']();
    else RiloPage.waiting.push(button);
  },

  // Called by the program once it has started: the commands asked for
  // meanwhile are carried out in order, up to the first that opens a box,
  // which would have held the rest off.
  programStarted() {
    RiloPage.started = true;
    RiloPage.form.classList.add('started');
    const waiting = RiloPage.waiting.splice(0);
    for (const button of waiting) {
      if (RiloPage.boxOpen()) break;
      Module['_' + button.id + 'Click']();
    }
  },
};

(function () {
  const form = RiloPage.form;

  // The opening focus, unless the user has already put it somewhere.
  if (document.activeElement === document.body || document.activeElement === null) {
    RiloPage.focusFromKeyboard(RiloPage.stops()[0]);
  }

  // Tab and Shift+Tab walk the stops and wrap around, as in a desktop window,
  // instead of leaving for the browser's own controls.
  form.addEventListener('keydown', (event) => {
    if (!RiloPage.isTab(event) || event.ctrlKey || event.altKey || event.metaKey) return;
    const stops = RiloPage.stops();
    const here = stops.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    event.preventDefault();
    RiloPage.focusFromKeyboard(stops[(here + step + stops.length) % stops.length]);
  });

  // A pasted text keeps only its first line, as a single-line edit box of
  // the desktop does; typing stays as it is.
  form.addEventListener('paste', (event) => {
    if (!(event.target instanceof HTMLInputElement)) return;
    const text = event.clipboardData.getData('text/plain');
    const line = text.split(/[\r\n]/, 1)[0];
    if (line === text) return;
    event.preventDefault();
    if (!document.execCommand('insertText', false, line)) {
      const input = event.target;
      input.setRangeText(line, input.selectionStart, input.selectionEnd, 'end');
    }
  });

  // A button takes the focus when clicked, on every browser, so that Enter
  // then presses it again.
  for (const button of form.querySelectorAll('button')) {
    button.addEventListener('click', () => {
      button.focus();
      RiloPage.command(button);
    });
  }
})();
