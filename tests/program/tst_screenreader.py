"""What a blind user hears: the real program under the real Orca screen reader, walked through by
real keys as a person walks it, and what Orca says after each key.

Run inside a11y-session.sh --orca, which gives the session, Orca and its log ($ORCA_LOG).
Usage: python3 tst_screenreader.py PROGRAM
"""
import os
import re
import subprocess
import sys
import time

TITLE = "Gartenzaun-und Sägezahn-Chiffre"
LOG = os.environ["ORCA_LOG"]
# An utterance as Orca's debug output gives it: SPEECH OUTPUT: 'text' and its voice settings.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\[?\{|$)", re.M)
# What Orca says of a key itself, which never counts as announcing anything.
KEY_ECHO = re.compile(r"^((left |right )?(tab|return|space|up|down|alt|shift|control|escape)|[a-z])$", re.I)


def utterances(start):
    with open(LOG, encoding="utf-8", errors="replace") as log:
        log.seek(start)
        text = log.read()
    said = [m.group(1) for m in SPOKEN.finditer(text)]
    said = [s.strip() for s in said]
    return [s for s in said if s and not KEY_ECHO.match(s)]


def quiet(start, settle=0.8, limit=15.0):
    """Waits until Orca's log has stopped growing, and returns what was said since start."""
    deadline = time.monotonic() + limit
    size, since = os.path.getsize(LOG), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = os.path.getsize(LOG)
        if now != size:
            size, since = now, time.monotonic()
        elif time.monotonic() - since >= settle:
            break
    return utterances(start)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    start = os.path.getsize(LOG)
    app = subprocess.Popen([program], env=env)
    failures = []
    transcript = []
    try:
        window = subprocess.run(
            ["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name",
             "^Gartenzaun-und S.*gezahn-Chiffre$"],
            check=True, capture_output=True, text=True).stdout.split()[0]
        xdotool("windowactivate", "--sync", window)

        def step(what, keys, *expected):
            """Presses the keys one by one, each once Orca has gone quiet, and checks that what
            Orca said after them holds every expected phrase."""
            nonlocal start
            said = []
            for key in keys or [None]:
                if key is None:
                    pass
                elif key.startswith("type:"):
                    xdotool("type", "--delay", "60", key[5:])
                else:
                    xdotool("key", key)
                said += quiet(start)
                start = os.path.getsize(LOG)
            heard = " | ".join(said)
            transcript.append(f"{what}: {heard}")
            for phrase in expected:
                if not any(phrase in s for s in said):
                    failures.append(f"{what}: {phrase!r} not heard; heard: {heard or 'nothing'}")

        step("start", [], TITLE, "Plaintext")
        step("Tab", ["Tab"], "Chiffrieren", "push button")
        step("Tab", ["Tab"], "Wiederholen", "push button")
        step("Tab", ["Tab"], "Schließen", "push button")
        step("Tab", ["Tab"], "Chiffrieren", "radio button")
        step("Tab", ["Tab"], "den Textchreibe ich selbst ein", "radio button")
        step("Tab", ["Tab"], "Zeilenzahl", "spin button", "2")
        step("Up", ["Up"], "3")
        step("Tab", ["Tab"], "Plaintext")
        step("typing", ["type:geheimnachricht"])
        step("Tab", ["Tab"], "Chiffrieren", "push button")
        # Orca 43 drops the last letter of a focused line edit's text, from the attribute runs
        # Qt 6.4 reports for it; the inserted text comes whole.
        step("Enter", ["Return"], "Ergebnis", "GENHCEIARHHMCI", "Anzahl der Zeichen 15",
             "Blocklänge 5")
        step("Alt+B", ["alt+b"])
        step("Tab", ["Tab"], "Blocktabelle Zeile 1", "GENH")
        step("Shift+Tab thrice", ["shift+Tab", "shift+Tab", "shift+Tab"],
             "Blocktabellen ausblenden", "push button")
        step("Space", ["space"], "Blocktabellen einblenden")
        step("Alt+W", ["alt+w"], "Plaintext")
    finally:
        print("\n".join(transcript))
        app.terminate()
        try:
            app.wait(10)
        except subprocess.TimeoutExpired:
            app.kill()
    if failures:
        print("\n".join(["FAILED:"] + failures))
        return 1
    print("every step heard")
    return 0


if __name__ == "__main__":
    sys.exit(main())
