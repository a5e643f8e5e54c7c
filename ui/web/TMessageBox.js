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

  // How much text the box can show: lines as wide as half the screen, in
  // columns as wide as a digit (a wide character takes two, each at most
  // half the font's size), and as many lines as leave the box's caption and
  // button on the screen. A notice's lines are never broken (fitNotice), so
  // each takes one line whatever its width.
  const ruler = document.createElement('canvas').getContext('2d');
  RiloPage.boxCapacity = (error) => {
    const style = getComputedStyle(message);
    const em = parseFloat(style.fontSize);
    ruler.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const column = Math.max(em / 2, ruler.measureText('0').width);
    const lineHeight = parseFloat(style.lineHeight) || em * 1.25;
    const frame = box.open ? box.offsetHeight - message.offsetHeight : 100;
    return {
      columns: error ? Math.max(1, Math.floor(window.innerWidth / 2 / column)) : 0x7fffffff,
      rows: Math.max(1, Math.floor((window.innerHeight - Math.max(frame, 100)) / lineHeight)),
    };
  };

  // A notice's text art is drawn whole, every line unbroken and all of it on
  // the screen. It takes half the screen's width, as any box does, where its
  // widest line fits; else the screen's width less a margin; and where even
  // that is too narrow, as on a phone, its text is drawn smaller until the
  // widest line fits.
  const kScreenMargin = 8;
  function fitNotice() {
    message.style.maxWidth = 'none';
    message.style.fontSize = '';
    const widest = message.scrollWidth;
    if (widest <= window.innerWidth / 2) {
      message.style.maxWidth = '';
      return;
    }
    const room = window.innerWidth - (box.offsetWidth - message.offsetWidth) - 2 * kScreenMargin;
    message.style.maxWidth = `${room}px`;
    let size = parseFloat(getComputedStyle(message).fontSize) * Math.min(1, room / widest);
    message.style.fontSize = `${size}px`;
    // Text does not shrink quite in step with its font: a little more, until
    // the widest line fits.
    while (message.scrollWidth > message.clientWidth && size > 1) {
      size -= 0.25;
      message.style.fontSize = `${size}px`;
    }
  }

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
    box.showModal();
    if (error) {
      message.style.maxWidth = '';
      message.style.fontSize = '';
    } else {
      fitNotice();
    }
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
