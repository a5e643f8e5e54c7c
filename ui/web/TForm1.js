// The calculator window on the page. The program (TForm1.cpp) reads and
// writes the fields and runs the commands; this puts them on the screen and
// gives the page the keyboard and mouse of a desktop window.
'use strict';

var RiloPage = {
  form: document.getElementById('Form1'),

  field(name) {
    return document.getElementById(name);
  },

  // A text handed to the program, which frees it.
  newUTF8(text) {
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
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

  // Called by the program once the start values are in: the window shows,
  // with the focus on its first stop.
  showWindow() {
    RiloPage.form.classList.add('started');
    RiloPage.fitToScreen();
    RiloPage.focusFromKeyboard(RiloPage.stops()[0]);
  },

  // On a screen that has no room for the window and its margins, as on a
  // phone, the whole window is drawn to the screen's width and keeps its
  // layout.
  fitToScreen() {
    const form = RiloPage.form;
    const width = document.documentElement.clientWidth;
    const fit = width < form.offsetWidth + 32;
    const scale = fit ? width / form.offsetWidth : 1;
    form.style.setProperty('--scale', scale);
    const screen = document.getElementById('Screen');
    screen.classList.toggle('scaled', fit);
    screen.style.height = fit ? form.offsetHeight * scale + 'px' : '';
  },
};

(function () {
  const form = RiloPage.form;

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
      Module['_' + button.id + 'Click']();
    });
  }

  window.addEventListener('resize', RiloPage.fitToScreen);
})();
