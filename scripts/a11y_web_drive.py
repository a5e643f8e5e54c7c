#!/usr/bin/python3
"""Drives the web page in a browser with the keyboard while Orca listens, and
checks what Orca says at each step. scripts/a11y-check runs it inside a D-Bus
session and an X display of its own, with Orca's debug output going to a file.
The page is served from WEB_DIR on 127.0.0.1, as a static host serves it.

    a11y_web_drive.py firefox|chromium WEB_DIR ORCA_DEBUG_FILE

One list of steps for every browser: only how a browser is started differs.
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading

from a11y_speech import key, listen, report, step

BROWSER, WEB_DIR, ORCA_LOG = sys.argv[1], sys.argv[2], sys.argv[3]
speech = listen(ORCA_LOG)

# A fresh profile with nothing to say before the page: no first-run pages,
# no default-browser question, no preloaded new tab.
FIREFOX_PREFS = """\
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.newtab.preload", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
"""


def firefox(profile, url):
    with open(os.path.join(profile, "user.js"), "w") as prefs:
        prefs.write(FIREFOX_PREFS)
    return ["firefox-esr", "--profile", profile, "--no-remote", "--new-instance", url]


def chromium(profile, url):
    # Translate would offer itself for a page in Japanese, in a bubble that
    # Orca reads.
    os.mkdir(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as prefs:
        prefs.write('{"translate": {"enabled": false}}')
    return ["chromium", "--force-renderer-accessibility", f"--user-data-dir={profile}",
            "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", url]


class Files(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Files, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def typed(*texts):
    """Types each text into a field and Tab after it: focus from the keyboard
    selects a field's whole text, so typing replaces it."""
    subprocess.run(["xdotool", "type", "--delay", "10", "".join(t + "\t" for t in texts)],
                   check=True)


def enter_inputs(texts):
    """From 計算, Tab goes to Clear and round to the first field; the seven
    input fields come first in the tab order, then the two payments, then 計算.
    Typing waits for Orca to hear of the field, as a user does: until then
    Orca is in browse mode, where it takes letters and digits as its own
    commands."""
    step("Tab to the first field", ["１位の点数"], lambda: key("Tab", "Tab"), settle=0.3)
    type_inputs(texts)


def type_inputs(texts):
    def action():
        typed(*texts)
        key("Tab", "Tab")
    step(f"inputs {' '.join(texts)}, Tab to 計算", ["計算"], action, settle=0.3)


server = serve(WEB_DIR)
profile = tempfile.mkdtemp(prefix=f"a11y-{BROWSER}-")
url = f"http://127.0.0.1:{server.server_port}/rilo_mj.html"
command = {"firefox": firefox, "chromium": chromium}[BROWSER](profile, url)
browser = None
try:
    def start():
        global browser
        browser = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # The window opens with the focus in the first field.
    step("the page opens", ["１位の点数"], start, timeout=60)

    # Tab walks the window, each field saying its name and unit, and wraps
    # round from Clear to the first field.
    for words in (["２位の点数"], ["３位の点数"], ["４位の点数"],
                  ["サシウマ ３位が２位に払うZeny"], ["サシウマ ４位が１位に払うZeny"],
                  ["レート １０００点あたりのZeny"],
                  ["支払い ４位が１位に払うZeny"], ["支払い ３位が２位に払うZeny"],
                  ["計算", "支払いZenyを計算します"],
                  ["Clear", "サシウマ・レートの設定以外をクリアします"], ["１位の点数"]):
        step(f"Tab to {words[0]}", words, lambda: key("Tab"), settle=0.2)

    # The payments after every 計算, the same result twice included.
    type_inputs(["40000", "30000", "20000", "10000", "500", "1000", "1000"])
    payments = "支払い: ４位から１位へ 31,000z、３位から２位へ 10,500z"
    step("計算 with no notice", ["31,000z", "10,500z"], lambda: key("Return"),
         last=["31,000z", "10,500z"], told=payments)
    step("計算 again, same result", ["31,000z", "10,500z"], lambda: key("Return"),
         last=["31,000z", "10,500z"], told=payments)

    # A typing mistake in the first field: the error box reads its message,
    # and once it is closed nothing more is told, the old payments least of all.
    enter_inputs(["12a", "30000", "20000", "10000", "500", "1000", "1000"])
    step("計算 with '12a' in １位", ["'12a' は整数ではありません.", "OK"], lambda: key("Return"))
    step("error box closed with Enter", ["計算"], lambda: key("Return"), settle=1.5)

    # A mistake after the first payment was written: once the error box is
    # closed, the payment that changed, and nothing stale.
    enter_inputs(["45000", "30000", "2x", "5000", "500", "0", "1000"])
    step("計算 with '2x' in ３位", ["'2x' は整数ではありません.", "OK"], lambda: key("Return"))
    step("error box closed, the changed payment heard", ["計算", "４位から１位へ 40,000z"],
         lambda: key("Return"), last=["４位から１位へ 40,000z"],
         told="支払い: ４位から１位へ 40,000z", settle=1.5)

    # A large loss: the notice reads itself, and after it the payments; the
    # same again through a second notice.
    enter_inputs(["2000000", "30000", "20000", "0", "0", "0", "1000"])
    notice = ["2,0Mはさすがに痛いよ", "OK"]
    payments = "支払い: ４位から１位へ 2,000,000z、３位から２位へ 10,000z"
    for again in ("", " again"):
        step(f"計算 with a notice{again}", notice, lambda: key("Return"))
        step(f"notice closed with Enter{again}", ["2,000,000z", "10,000z"], lambda: key("Return"),
             last=["2,000,000z", "10,000z"], told=payments, settle=1.5)

    # Clear changes six fields, none with the focus: what it did is heard,
    # the second time too.
    cleared = "クリア: 点数を0に、支払いを空にしました"
    step("Tab to Clear", ["Clear"], lambda: key("Tab"), settle=0.3)
    for again in ("", " again"):
        step(f"Clear{again}", [cleared], lambda: key("Return"), last=["クリア"], told=cleared)
finally:
    if browser:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
    server.shutdown()
    shutil.rmtree(profile, ignore_errors=True)

sys.exit(report({"firefox": "Firefox ESR", "chromium": "Chromium"}[BROWSER]))
