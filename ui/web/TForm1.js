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
  // else as soon as it has. The program (TForm1.cpp) knows the buttons by
  // their numbers: 1 for Button1.
  command(button) {
    if (RiloPage.started) Module['_FormButtonClicked'](Number(button.id.slice('Button'.length)));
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
      RiloPage.command(button);
    }
  },
};

(function () {
  const form = RiloPage.form;

  // The opening focus, unless the user has already put it somewhere.
  if (document.activeElement === document.body || document.activeElement === null) {
    RiloPage.focusFromKeyboard(RiloPage.stops()[0]);
  }

  // What a key does is the window's rule (KeyRule.h), which the program
  // gives: the page does it. The numbers are those of KeyPress::Key and
  // KeyAction. Tab and Shift+Tab walk the stops and wrap around, as in a
  // desktop window, instead of leaving for the browser's own controls. Until
  // the program has started, the browser's own keys serve.
  const kKeys = { Enter: 0, Escape: 1 };
  const [kNothing, kPressButton, kNextStop, kPreviousStop] = [1, 2, 3, 4];
  form.addEventListener('keydown', (event) => {
    if (!RiloPage.started) return;
    const key = RiloPage.isTab(event) ? 2 : kKeys[event.key] ?? 3;
    const focus = document.activeElement;
    const action = Module['_FormKeyAction'](key, event.shiftKey, event.ctrlKey, event.altKey, event.repeat,
                                            focus instanceof HTMLButtonElement);
    if (action === kNothing || action === kPressButton || action === kNextStop || action === kPreviousStop) {
      event.preventDefault();
    }
    if (action === kPressButton) RiloPage.command(focus);
    if (action === kNextStop || action === kPreviousStop) {
      const stops = RiloPage.stops();
      const step = action === kNextStop ? 1 : -1;
      RiloPage.focusFromKeyboard(stops[(stops.indexOf(focus) + step + stops.length) % stops.length]);
    }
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
