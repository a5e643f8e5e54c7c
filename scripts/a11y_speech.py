"""What Orca said, read from its debug file, and the steps of a check that
compare it with what it should have said. scripts/a11y_drive.py (the Linux
program) and scripts/a11y_web_drive.py (the web page) share it.
"""

import os
import re
import subprocess
import time

failures = []


class Speech:
    """What Orca said since the last mark, read from its debug file."""

    ENTRY = re.compile(rb"^\d\d:\d\d:\d\d\.\d+ - ", re.M)
    UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?:\{.*\})?\s*$", re.S)

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def mark(self):
        self.offset = os.path.getsize(self.path)

    def said(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            text = log.read()
        result = []
        for entry in self.ENTRY.split(text):
            match = self.UTTERANCE.match(entry.decode("utf-8", "replace"))
            if match:
                # Orca indents the further lines of an utterance in its log.
                result.append(match.group(1).replace("\n" + " " * 18, "\n"))
        return result

    def wait_for(self, words, timeout=10.0, settle=0.7):
        """Waits until Orca has said every one of the words, then for the rest
        of what it says, until it has been quiet for settle seconds; returns
        all it said."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if all(w in " ".join(self.said()) for w in words):
                break
            time.sleep(0.1)
        said = self.said()
        while time.monotonic() < deadline + settle:
            time.sleep(settle)
            if len(self.said()) == len(said):
                break
            said = self.said()
        return said


speech = None
# How each text the program tells a screen reader begins (CalculatorForm).
TOLD = ("支払い:", "クリア:")


def listen(orca_log):
    """Reads Orca's speech from its debug file from now on."""
    global speech
    speech = Speech(orca_log)
    return speech


def told_in(utterance):
    """The text the program told that Orca speaks in the utterance, if any,
    without the full stop Orca may add to it."""
    starts = [utterance.find(t) for t in TOLD if t in utterance]
    return utterance[min(starts):].strip().removesuffix(".") if starts else None


def step(title, words, action, timeout=10.0, last=None, told=None, settle=0.7):
    """Runs the action and checks that Orca then says every one of the words,
    and, if given, that the last thing it says holds the words of last: Orca
    cuts off what it is saying for what comes next.

    told is the text the program tells a screen reader in this step, if any:
    Orca must speak no other such text, so that nothing stale is heard."""
    speech.mark()
    action()
    said = speech.wait_for(words, timeout, settle)
    print(f"== {title}")
    for utterance in said:
        print("   Orca: " + utterance.replace("\n", "\n         "))
    missing = [w for w in words if w not in " ".join(said)]
    stale = [u for u in said if told_in(u) not in (None, told)]
    faults = []
    if missing:
        faults.append(f"never said {missing}")
    elif last and not (said and all(w in said[-1] for w in last)):
        faults.append(f"{last} not said last")
    if stale:
        faults.append(f"said {stale}, which this step did not tell")
    for fault in faults:
        print(f"   FAIL: {fault}")
    if faults:
        failures.append(title)
    else:
        print("   ok")
    return said


def check(title, ok, detail=""):
    print(f"== {title}: {'ok' if ok else 'FAIL'} {detail}".rstrip())
    if not ok:
        failures.append(title)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "20", *names], check=True)


def report(name):
    """Prints the outcome and returns the exit status."""
    if failures:
        print(f"a11y-check: {name}: FAILED: {', '.join(failures)}")
        return 1
    print(f"a11y-check: {name}: every step passed")
    return 0
