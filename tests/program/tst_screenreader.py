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
# Orca 48 on Debian 13's AT-SPI names a push button's role "button". It also names a radio item's
# group from the panel around it, as it enters the group and at every arrow key within it, unless
# the items tell which group they are members of, which Qt has no relation for: the group is
# heard twice on entering it and once at each arrow key. Orca 43 says it once, on entering.
ORCA_VERSION = tuple(int(n) for n in re.search(
    r"(\d+)\.(\d+)", subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
).groups())
BUTTON = "button" if ORCA_VERSION >= (48, 0) else "push button"
GROUP_ON_ENTRY, GROUP_AT_ARROW = (2, 1) if ORCA_VERSION >= (48, 0) else (1, 0)
# What Orca says of a key itself, which never counts as announcing anything.
KEY_ECHO = re.compile(r"^((left |right )?(tab|return|space|up|down|alt|shift|control|escape)|[a-z])$", re.I)
# Orca marks no utterance's end in its debug output, but the beginning and the end of its work on
# each event: "vvvvv" and "^^^^^" lines. An event from the program, not from the keyboard, begins
# "vvvvv PROCESS OBJECT EVENT" on Orca 43 and "vvvvv START PRIORITY-1 OBJECT EVENT" on Orca 48.
MARK = re.compile(r"^(vvvvv|\^\^\^\^\^) ", re.M)
OBJECT_EVENT = re.compile(r"^vvvvv (PROCESS|START PRIORITY-\d+) OBJECT EVENT", re.M)
# Another application that holds a text on the clipboard for as long as it runs; it says "ready"
# once it holds it.
CLIPBOARD_OWNER = """
import sys
import gi
gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk
Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(sys.argv[1], -1)
print("ready", flush=True)
Gtk.main()
"""
# How long Orca took, after each key, to hear from the program: a busy machine stretches that, and
# with it the pauses between the events a key brings.
REACTIONS = []


def log_since(start):
    with open(LOG, encoding="utf-8", errors="replace") as log:
        log.seek(start)
        return log.read()


def utterances(start):
    said = [m.group(1) for m in SPOKEN.finditer(log_since(start))]
    said = [s.strip() for s in said]
    return [s for s in said if s and not KEY_ECHO.match(s)]


def settle_time():
    """How long Orca's log stays still before a key has brought all it brings: 0.8 s, or where the
    machine is slow four times Orca's slowest of its last ten reactions, up to 4 s."""
    return min(max(0.8, 4 * max(REACTIONS[-10:], default=0.0)), 4.0)


def quiet(start, pressed=None, limit=15.0):
    """Waits until Orca has ended its work on every event it began (the log's last mark ends one)
    and has begun no other and said nothing for the settle time, and returns what was said since
    start. Orca 48 also logs while idle, every two seconds. Given the time a key was pressed,
    notes how long Orca took to hear from the program after it."""
    deadline = time.monotonic() + limit
    size, since = os.path.getsize(LOG), time.monotonic()
    busy, reacted, seen = False, pressed is None, 0
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = os.path.getsize(LOG)
        if now != size:
            size = now
            text = log_since(start)
            marks = MARK.findall(text)
            busy = bool(marks) and marks[-1] == "vvvvv"
            work = len(marks) + len(SPOKEN.findall(text))
            if work != seen:
                seen, since = work, time.monotonic()
            if not reacted and OBJECT_EVENT.search(text):
                REACTIONS.append(time.monotonic() - pressed)
                reacted = True
        if not busy and time.monotonic() - since >= settle_time():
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

        def step(what, keys, *expected, whole=(), once=(), never=(), times=None):
            """Presses the keys one by one, each once Orca has gone quiet, and checks that what
            Orca said after them holds every expected phrase; that each text in whole came whole
            in the first utterance that began to say it, each text in once came once, each text
            in times as often as it gives, and none in never came."""
            nonlocal start
            said = []
            for key in keys or [None]:
                if key is None:
                    pass
                elif key.startswith("type:"):
                    xdotool("type", "--delay", "60", key[5:])
                elif key.startswith("hold:"):
                    # A command key as a person presses it: the modifier stays down until the
                    # command has done its work. Orca takes a text that arrives for the last key
                    # it heard, and Qt hands the program a key only once Orca has heard it: the
                    # modifier let go at once would come to Orca before the text.
                    modifier, letter = key[5:].split("+")
                    xdotool("keydown", modifier)
                    xdotool("key", letter)
                    said += quiet(start, time.monotonic())
                    start = os.path.getsize(LOG)
                    xdotool("keyup", modifier)
                else:
                    xdotool("key", key)
                said += quiet(start, None if key is None else time.monotonic())
                start = os.path.getsize(LOG)
            # On a loaded machine Orca may not yet have heard of a key when its log has been still
            # for the settle time: what is expected and not heard yet is waited for a while more.
            deadline = time.monotonic() + 10.0
            while (any(not any(phrase in s for s in said) for phrase in expected)
                   and time.monotonic() < deadline):
                said += quiet(start)
                start = os.path.getsize(LOG)
            heard = " | ".join(said)
            transcript.append(f"{what}: {heard}")
            for phrase in expected:
                if not any(phrase in s for s in said):
                    failures.append(f"{what}: {phrase!r} not heard; heard: {heard or 'nothing'}")
            for text in whole:
                # The first utterance that is the text or a beginning of it.
                begun = [s for s in said if s.rstrip(".") and text.startswith(s.rstrip("."))]
                if not begun or begun[0].rstrip(".") != text:
                    failures.append(f"{what}: {text!r} not heard whole first; heard: {heard}")
            for text, wanted in [(t, 1) for t in once] + list((times or {}).items()):
                count = sum(s.count(text) for s in said)
                if count != wanted:
                    failures.append(f"{what}: {text!r} heard {count} times, not {wanted}; "
                                    f"heard: {heard}")
            for text in never:
                if any(text in s for s in said):
                    failures.append(f"{what}: {text!r} heard; heard: {heard}")
            return said

        def result_language():
            """Which language Orca was told for the last text it read from a field."""
            with open(LOG, encoding="utf-8", errors="replace") as log:
                asked = re.findall(r"voice requested with language='([^']*)'", log.read())
            return [a for a in asked if a != "None"][-1:]

        # Every control of the start view, as the focus reaches it.
        step("start", [], TITLE, "Plaintext")
        step("Tab", ["Tab"], "Chiffrieren", BUTTON)
        step("Tab", ["Tab"], "Wiederholen", BUTTON)
        step("Tab", ["Tab"], "Schließen", BUTTON)
        # A radio group is named as the focus enters it, once where Orca can tell.
        step("Tab", ["Tab"], "Chiffrieren", "radio button",
             times={"Arbeitsrichtung": GROUP_ON_ENTRY})
        step("Tab", ["Tab"], "den Textchreibe ich selbst ein", "radio button",
             times={"Textquelle": GROUP_ON_ENTRY})
        step("Tab", ["Tab"], "Zeilenzahl", "spin button", "2")
        step("Up", ["Up"], "3")
        step("Tab", ["Tab"], "Plaintext")
        step("typing", ["type:geheimnachricht"])
        step("Tab", ["Tab"], "Chiffrieren", BUTTON)
        step("Shift+Tab into the filled field", ["shift+Tab"], "Plaintext",
             whole=["GEHEIMNACHRICHT"])
        # A field the focus leaves drops its selection without a word.
        step("Tab", ["Tab"], "Chiffrieren", BUTTON, never=["unselected"])
        # The run's answer, whole the first time and once, with the counts.
        step("Enter", ["Return"], "Ergebnis", "Anzahl der Zeichen 15", "Blocklänge 5",
             whole=["GENHCEIARHHMCIT"], once=["GENHCEIARHHMCIT"])
        if result_language() != ["de"]:
            failures.append(f"the result was read in {result_language() or 'no language'}, "
                            "not in German")

        # The block tables: their toggle says the new state from wherever it is pressed.
        step("Alt+B from the result", ["alt+b"], "Blocktabellen ausblenden", BUTTON)
        step("Tab to the first row", ["Tab", "Tab", "Tab"], "Blocktabelle Zeile 1",
             whole=["GENHC"], never=["unselected"])
        step("Tab", ["Tab"], "Zeile 2", whole=["EIARH"], never=["unselected"])
        step("Alt+B from a row", ["alt+b"], "Blocktabellen einblenden", BUTTON,
             never=["unselected"])
        step("Space", ["space"], "Blocktabellen ausblenden")
        # Flat review, from the top of the window line by line, reaches every filled row.
        reviewed = step("flat review", ["Insert+KP_Home"] + ["KP_Page_Up"] * 14)
        for row in ["GENHC", "EIARH", "HMCIT"]:
            if not any(row in s for s in reviewed):
                failures.append(f"flat review: row {row} not reached; heard: {reviewed}")
        step("Escape", ["Escape"])
        # A row the run left empty says so.
        step("Tab to the fourth row", ["Tab"] * 6, "Blocktabelle Zeile 4", "leer")

        # A reset, and the message a run without a text brings.
        step("Alt+W", ["alt+w"], "Plaintext")
        step("Tab", ["Tab"], "Chiffrieren", BUTTON)
        step("Enter without a text", ["Return"], "Die Eigabebox ist leer - bitte korrigieren Sie!")
        step("Enter on the message", ["Return"], "Wiederholen", BUTTON)
        step("Enter on Wiederholen", ["Return"], "Plaintext")

        # Deciphering, over three rows.
        step("Shift+Tab to the direction", ["shift+Tab"] * 4, "Arbeitsrichtung")
        step("Down", ["Down"], "Dechiffrieren", times={"Arbeitsrichtung": GROUP_AT_ARROW})
        step("Tab to the rows", ["Tab"] * 3, "Zeilenzahl")
        step("Up", ["Up"], "3")
        step("Tab", ["Tab"], "Ciphertext")
        step("typing", ["type:genhceiarhhmcit"])
        step("Tab", ["Tab"], "Dechiffrieren", BUTTON)
        step("Enter", ["Return"], "Ergebnis", whole=["GEHEIMNACHRICHT"],
             once=["GEHEIMNACHRICHT"])
        # The reset selects the first direction again while the focus is elsewhere: Tab comes
        # into the group at it.
        step("Alt+W", ["alt+w"], "Plaintext")
        step("Tab to the direction", ["Tab"] * 4, "Chiffrieren", "radio button",
             never=["not selected", "Dechiffrieren"])

        # The shortest answer: two characters.
        step("Alt+W", ["alt+w"], "Plaintext")
        step("typing", ["type:abc"])
        step("Tab and Enter", ["Tab", "Return"], "Ergebnis", "Anzahl der Zeichen 3", whole=["AB"])

        # The pasted text, which keeps every character: the answer ends in one that is no letter.
        step("Alt+W", ["alt+w"], "Plaintext")
        step("Shift+Tab to the source", ["shift+Tab"] * 2, "Textquelle")
        step("Down", ["Down"], "bereinigt einkopieren")
        # Orca 43 says no step to the value it said last of a spin button, 3 from before the
        # reset: the stepper tells its new position as the focus comes, and the first Up is heard.
        step("Tab to the rows", ["Tab"], "Zeilenzahl")
        step("Up thrice", ["Up", "Up", "Up"], "3", "4", "5")
        step("Tab", ["Tab"], "Plaintext")
        pasted = "Treffen 12 Uhr!"
        owner = subprocess.Popen(["/usr/bin/python3", "-c", CLIPBOARD_OWNER, pasted],
                                 stdout=subprocess.PIPE, text=True)
        # Orca 48.1 now and then tells the paste only with the next key, Ctrl held or not: there
        # it is taken from the next key too, and noted.
        told = "Pasted contents from clipboard."
        late = ORCA_VERSION >= (48, 0)
        try:
            owner.stdout.readline()
            pasting = step("Ctrl+V", ["hold:ctrl+v"], *([] if late else [told]))
        finally:
            owner.terminate()
            owner.wait(10)
        answer = "".join(pasted[c * 5 + r] for r in range(5) for c in range(3))
        running = step("Tab and Enter", ["Tab", "Return"], "Ergebnis", whole=[answer],
                       once=[answer])
        if late and not any(told in s for s in pasting):
            if any(told in s for s in running):
                transcript.append("Ctrl+V: Orca told the paste only with the next key")
            else:
                failures.append(f"Ctrl+V: {told!r} not heard, nor with the next key")
        # The same for the source, after a run from the pasted text.
        step("Alt+W", ["alt+w"], "Plaintext")
        step("Tab to the source", ["Tab"] * 6, "den Textchreibe ich selbst ein", "radio button",
             never=["not selected", "bereinigt einkopieren"])
    finally:
        print("\n".join(transcript))
        if REACTIONS:
            print(f"Orca heard from the program within {max(REACTIONS):.1f} s of a key; the last "
                  f"quiet taken for the end of what a key brought: {settle_time():.1f} s")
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
