// The notice box and the error box: one modal dialog under the application
// title, with one OK button, closed by OK, Enter, Esc or its close button.
// While it is open the window behind takes no input; when it closes, the
// focus goes back where it was.
'use strict';

(function () {
  const box = document.getElementById('MessageBox');
  const message = document.getElementById('MessageBoxText');
  const ok = box.querySelector('.ok');
  const announcer = document.getElementById('Announcer');
  let wholeText = '';
  let focusBefore = null;
  let pendingAnnouncement = null;
  let told = '';
  let telling = 0;

  // Orca in Firefox hears only "OK push button" of a box that opens:
  // showModal() takes the window out of the accessibility tree, Orca moves
  // into the box, and when OK takes the focus the box is nothing new to it.
  // OK carries the box's text as its description, read with the button.
  ok.setAttribute('aria-describedby', message.id);

  // What the box rules (MessageBoxRule.h) need of the page, in CSS pixels:
  // the screen, the box font's digit, full-width blank and line, and what
  // stands beside the text (the error box's stop icon, and its gap).
  const ruler = document.createElement('canvas').getContext('2d');
  RiloPage.boxMetrics = (error) => {
    const style = getComputedStyle(message);
    ruler.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const icon = parseFloat(getComputedStyle(box.querySelector('.stop-icon')).width);
    const gap = parseFloat(getComputedStyle(box.querySelector('.message')).columnGap) || 0;
    return [
      window.innerWidth,
      window.innerHeight,
      Math.ceil(ruler.measureText('0').width),
      Math.ceil(ruler.measureText('\u3000').width),
      Math.ceil(parseFloat(style.lineHeight) || parseFloat(style.fontSize) * 1.25),
      error ? Math.ceil(icon + gap) : 0,
    ];
  };

  // The box's font size; for a notice, drawn whole (its lines are never
  // broken), the box's width beside its text and the widest line at a size;
  // and the line width and font size the box rules decide.
  RiloPage.boxFontSize = () => parseFloat(getComputedStyle(box).fontSize);
  RiloPage.boxFrame = () => box.offsetWidth - message.offsetWidth;
  RiloPage.widestLine = (size) => {
    message.style.maxWidth = 'none';
    message.style.fontSize = `${size}px`;
    return message.scrollWidth;
  };
  RiloPage.layOutBox = (lineWidth, size) => {
    message.style.maxWidth = `${lineWidth}px`;
    message.style.fontSize = `${size}px`;
  };

  RiloPage.boxOpen = () => box.open;

  RiloPage.showBox = (error, shown, text) => {
    box.classList.toggle('notice', !error);
    document.getElementById('MessageBoxTitle').textContent = document.title;
    message.textContent = shown;
    wholeText = text;
    focusBefore = document.activeElement;
    // The window leaves the accessibility tree while the box is open, and
    // what it told a screen reader leaves with it: were it still there when
    // the window returns, it would be read again, stale.
    clearTimeout(telling);
    announcer.textContent = '';
    message.style.maxWidth = '';
    message.style.fontSize = '';
    box.showModal();
    ok.focus();
  };

  // What a screen reader is told waits for the box to close, so that it is
  // read after the box's own text.
  RiloPage.announce = (text) => {
    if (box.open) {
      pendingAnnouncement = text;
      return;
    }
    // Emptied first, so that the whole text is new to a screen reader. Orca
    // also passes over a text equal to the last one it was told, as a
    // second 計算 with the same result tells: the text differs from the last
    // by a no-break space at its end, which is not read.
    told = text === told ? text + '\u00a0' : text;
    announcer.textContent = '';
    clearTimeout(telling);
    telling = setTimeout(() => { announcer.textContent = told; }, 50);
  };

  // The error box opens just after the call, from the command's error.
  RiloPage.announceAfterBox = (text) => { pendingAnnouncement = text; };

  ok.addEventListener('click', () => box.close());
  box.querySelector('.close').addEventListener('click', () => box.close());
  box.addEventListener('close', () => {
    if (focusBefore && focusBefore.isConnected) focusBefore.focus();
    focusBefore = null;
    if (pendingAnnouncement !== null) {
      const text = pendingAnnouncement;
      pendingAnnouncement = null;
      RiloPage.announce(text);
    }
  });

  // The focus stays on OK, so that Enter closes the box: Tab cannot leave it
  // for the browser's controls, and a click beside the buttons, in the box or
  // on the window behind it, does not take it away.
  box.addEventListener('keydown', (event) => {
    if (RiloPage.isTab(event)) event.preventDefault();
  });
  box.addEventListener('mousedown', (event) => {
    if (!event.target.closest('button')) event.preventDefault();
  });

  // Ctrl+C copies the box's whole text, a cut one too.
  document.addEventListener('copy', (event) => {
    if (!box.open) return;
    event.clipboardData.setData('text/plain', wholeText);
    event.preventDefault();
  });
})();
